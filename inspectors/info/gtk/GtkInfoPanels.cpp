/*
 * Builds the GTK widgets of the Get Info panels and ties them to their controllers, with For()
 * choosing the panel class from the controller's dynamic type. In the panels with entry fields,
 * typing just stores the text in the controller's field, and activating the entry runs the
 * controller's action. refresh() goes the other way and copies the controller's values to the
 * widgets. Panels that also serve as a shell, web view, cover view or browser register for that at
 * the end of their constructor and withdraw in their destructor.
 */
#include "inspectors/info/gtk/GtkInfoPanels.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/contentprovider.h>
#include <gdkmm/pixbufloader.h>
#include <gdkmm/texture.h>
#include <giomm/appinfo.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringobject.h>
#include <libintl.h>

#include <algorithm>

#include "foundation/menus/PopupButton.h"
#include "foundation/graphics/DC.h"
#include "inspectors/info/KlxAgentInfoController.h"
#include "inspectors/info/KlxCommonWordsInfoController.h"
#include "inspectors/info/KlxNoteInfoController.h"
#include "inspectors/info/KlxSimilarInfoController.h"
#include "inspectors/info/KlxTextInfoController.h"
#include "platform/Log.h"
#include "textpane/gtk/GtkNoteTextView.h"

namespace weft {

namespace {

// Takes the untranslated text, as gettext() is applied here. Captions go in column 0; callers put
// the matching value in column 1.
void Caption(Gtk::Grid& grid, int row, char const* caption) {
    auto* label = Gtk::make_managed<Gtk::Label>(gettext(caption));
    label->set_halign(Gtk::Align::END);
    label->add_css_class("dim-label");
    grid.attach(*label, 0, row);
}

void ShowText(Gtk::Entry& field, TextControl const& control) {
    // Skipping equal text keeps the cursor in place, and avoids a changed signal whose handler
    // would write to the same control.
    if (field.get_text().raw() != control.text) field.set_text(control.text);
    field.set_sensitive(control.enabled);
}

}  // namespace

GtkInfoPanel::GtkInfoPanel(KlxInfoPanelController& core) : Gtk::Box(Gtk::Orientation::VERTICAL, 6), core_(core) {
    // The derived panel is not built yet at this point, so a refresh() made from within setView()
    // would reach the empty base version.
    core_.setView(this);
    set_hexpand(true);
    set_vexpand(true);
}

GtkInfoPanel::~GtkInfoPanel() {
    // Uses the controller after the derived panel's members are gone, so the controller has to
    // outlive its panel.
    core_.setView(nullptr);
}

std::unique_ptr<GtkInfoPanel> GtkInfoPanel::For(KlxInfoPanelController& core) {
    // The first cast that succeeds decides, so a controller class derived from another one in this
    // chain has to be tested before its base.
    if (auto* note = dynamic_cast<KlxNoteInfoController*>(&core)) return std::make_unique<GtkNoteInfoPanel>(*note);
    if (auto* attributes = dynamic_cast<KlxAttributeInfoController*>(&core))
        return std::make_unique<GtkAttributeInfoPanel>(*attributes);
    if (auto* agent = dynamic_cast<KlxAgentInfoController*>(&core)) return std::make_unique<GtkAgentInfoPanel>(*agent);
    if (auto* url = dynamic_cast<KlxURLInfoController*>(&core)) return std::make_unique<GtkURLInfoPanel>(*url);
    if (auto* map = dynamic_cast<KlxMapInfoController*>(&core)) return std::make_unique<GtkMapInfoPanel>(*map);
    if (auto* book = dynamic_cast<KlxBookInfoController*>(&core)) return std::make_unique<GtkBookInfoPanel>(*book);
    if (auto* text = dynamic_cast<KlxTextInfoController*>(&core)) return std::make_unique<GtkTextInfoPanel>(*text);
    if (auto* similar = dynamic_cast<KlxSimilarInfoController*>(&core))
        return std::make_unique<GtkSimilarInfoPanel>(*similar);
    if (auto* common = dynamic_cast<KlxCommonWordsInfoController*>(&core))
        return std::make_unique<GtkCommonWordsInfoPanel>(*common);
    // A controller of another type gets the plain panel, whose refresh() does nothing.
    return std::make_unique<GtkInfoPanel>(core);
}

GtkNoteInfoPanel::GtkNoteInfoPanel(KlxNoteInfoController& core) : GtkInfoPanel(core), note_(core) {
    // The order has to match the controls in refresh(): index 3, "Characters", is filled from
    // charCountField, and index 8, "Path", from pathField.
    static char const* const kCaptions[] = {"Creator",  "Created",     "Modified",
                                            "Characters", "Words",     "Children",
                                            "Descendants", "Words within", "Path"};
    grid_.set_row_spacing(4);
    grid_.set_column_spacing(8);
    // The count has to agree with kCaptions and fields_; at() throws if it runs past the labels.
    for (int row = 0; row < 9; ++row) {
        Caption(grid_, row, kCaptions[row]);
        Gtk::Label& field = fields_.at(static_cast<std::size_t>(row));
        field.set_halign(Gtk::Align::START);
        field.set_selectable(true);
        field.set_wrap(true);
        grid_.attach(field, 1, row);
    }
    append(grid_);
}

void GtkNoteInfoPanel::refresh() {
    // Pointers in caption order, so that one index serves the control and its label.
    TextControl const* controls[] = {&note_.creatorField,  &note_.createdField,         &note_.modifiedField,
                                     &note_.charCountField, &note_.wordCountField,      &note_.childCountField,
                                     &note_.descendantCountField, &note_.recursiveWordCountField, &note_.pathField};
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_.at(i).set_text(controls[i]->text);
}

GtkAttributeInfoPanel::GtkAttributeInfoPanel(KlxAttributeInfoController& core)
    : GtkInfoPanel(core),
      attributes_(core),
      search_([&core](std::string const& text) {
          // completions() wants a place for a suggested selection, which the search field does not
          // use.
          int selected = -1;
          return core.completions(text, &selected);
      }),
      categories_(core.categoryTableController),
      table_(core.attributeTable) {
    search_.set_placeholder_text(gettext("Search"));
    // The search runs on activation, not while typing.
    search_.signal_activate().connect([this] { attributes_.searchFor(search_.get_text()); });
    categories_.set_size_request(120, -1);
    table_.set_hexpand(true);
    tables_.append(categories_);
    tables_.append(table_);
    tables_.set_vexpand(true);
    append(search_);
    append(tables_);
    set_size_request(430, 320);
    attributes_.setShell(this);
}

GtkAttributeInfoPanel::~GtkAttributeInfoPanel() {
    // This body runs before the members are destroyed, so the controller lets go while table_,
    // which scrollToAttributeRow() uses, still exists.
    attributes_.setShell(nullptr);
}

GtkAgentInfoPanel::GtkAgentInfoPanel(KlxAgentInfoController& core)
    : GtkInfoPanel(core), agent_(core), priority_(core.agentPriorityButton, [this] { agent_.changePriority(); }) {
    grid_.set_row_spacing(4);
    grid_.set_column_spacing(8);
    Caption(grid_, 0, "Query");
    grid_.attach(query_, 1, 0);
    // Made by hand rather than with Caption() because its text comes from the controller and is
    // set in refresh().
    actionLabel_.set_halign(Gtk::Align::END);
    actionLabel_.add_css_class("dim-label");
    grid_.attach(actionLabel_, 0, 1);
    grid_.attach(action_, 1, 1);
    Caption(grid_, 2, "Priority");
    priority_.widget().set_halign(Gtk::Align::START);
    grid_.attach(priority_.widget(), 1, 2);
    info_.set_halign(Gtk::Align::START);
    grid_.attach(info_, 1, 3);
    query_.set_hexpand(true);
    // Typing changes just the stored text; changedQuery() and changedAction() run when a field is
    // activated.
    query_.signal_changed().connect([this] { agent_.queryField.text = query_.get_text(); });
    action_.signal_changed().connect([this] { agent_.actionField.text = action_.get_text(); });
    query_.signal_activate().connect([this] { agent_.changedQuery(); });
    action_.signal_activate().connect([this] { agent_.changedAction(); });
    append(grid_);
    set_size_request(400, -1);
}

void GtkAgentInfoPanel::refresh() {
    // The constructor sets no hypertext, so the code fields get the controller's here; passing it
    // at each refresh also picks up a change.
    query_.setHypertext(agent_.hypertext());
    action_.setHypertext(agent_.hypertext());
    ShowText(query_, agent_.queryField);
    ShowText(action_, agent_.actionField);
    query_.set_placeholder_text(gettext("query"));
    actionLabel_.set_text(agent_.actionLabel.text);
    info_.set_text(agent_.infoField.text);
    priority_.refresh();
}

GtkURLInfoPanel::GtkURLInfoPanel(KlxURLInfoController& core) : GtkInfoPanel(core), url_(core) {
    field_.signal_changed().connect([this] { url_.urlField.text = field_.get_text(); });
    field_.signal_activate().connect([this] { url_.setURL(); });
    append(field_);
    append(web_);
    set_size_request(480, 360);
    url_.setWebView(this);
}

GtkURLInfoPanel::~GtkURLInfoPanel() {
    url_.setWebView(nullptr);
}

void GtkURLInfoPanel::refresh() {
    // Shows just the address; pages arrive through load().
    ShowText(field_, url_.urlField);
}

GtkBookInfoPanel::GtkBookInfoPanel(KlxBookInfoController& core) : GtkInfoPanel(core), book_(core) {
    field_.signal_changed().connect([this] { book_.isbnField.text = field_.get_text(); });
    field_.signal_activate().connect([this] { book_.changedISBN(); });
    grid_.set_row_spacing(4);
    grid_.set_column_spacing(8);
    Caption(grid_, 0, "ISBN");
    grid_.attach(field_, 1, 0);
    int row = 1;
    for (char const* caption : {"ISBN-10", "ISBN-13", "Authors", "Publisher"}) {
        Caption(grid_, row, caption);
        // Row 0 holds the ISBN entry, so "ISBN-10" in row 1 takes values_[0] and "Publisher" in
        // row 4 takes values_[3], the order refresh() relies on.
        Gtk::Label& value = values_.at(static_cast<std::size_t>(row - 1));
        value.set_halign(Gtk::Align::START);
        value.set_selectable(true);
        grid_.attach(value, 1, row++);
    }
    // Lets a large cover be drawn smaller than its own size, so that the image does not dictate
    // the panel's minimum size.
    cover_.set_can_shrink(true);
    cover_.set_size_request(120, 160);
    cover_.set_vexpand(true);
    // Pairs a button's caption with the controller method it runs, so a further site needs one
    // more pair.
    for (auto [caption, visit] : {std::pair{"Amazon", &KlxBookInfoController::visitAmazon},
                                  std::pair{"Goodreads", &KlxBookInfoController::visitGoodreads},
                                  std::pair{"LibraryThing", &KlxBookInfoController::visitLibraryThing},
                                  std::pair{"WorldCat", &KlxBookInfoController::visitWorldCat}}) {
        auto* button = Gtk::make_managed<Gtk::Button>(caption);
        // The copy is needed because a structured binding cannot be captured by name before C++20.
        button->signal_clicked().connect([this, visit = visit] { (book_.*visit)(); });
        sites_.append(*button);
    }
    append(grid_);
    append(cover_);
    append(sites_);
    set_size_request(360, 360);
    book_.setCoverView(this);
    book_.setBrowser(this);
}

GtkBookInfoPanel::~GtkBookInfoPanel() {
    book_.setCoverView(nullptr);
    book_.setBrowser(nullptr);
}

void GtkBookInfoPanel::refresh() {
    ShowText(field_, book_.isbnField);
    values_[0].set_text(book_.isbn10Field.text);
    values_[1].set_text(book_.isbn13Field.text);
    values_[2].set_text(book_.authorField.text);
    values_[3].set_text(book_.publisherField.text);
    // The site buttons can be pressed just while the controller says it is active.
    sites_.set_sensitive(book_.isActive());
}

// Decoded in pieces, so an image whose header declares too many pixels is dropped before
// its pixels are.
void GtkBookInfoPanel::showCover(std::string const& data) {
    constexpr std::size_t kPiece = 16 * 1024;
    bool tooLarge = false;
    Glib::RefPtr<Gdk::Pixbuf> image;
    try {
        auto loader = Gdk::PixbufLoader::create();
        // The loader emits this once it has read the image's dimensions, during one of the write()
        // calls below; the loop then sees tooLarge before it sends another piece.
        loader->signal_size_prepared().connect([&tooLarge](int width, int height) {
            // Multiplied as long, since 70000 by 70000 is 4900000000, more than a 32-bit int
            // holds. The limit is 16777216 pixels: 4096 by 4096 passes, while 5000 by 4000, which
            // is 20000000, does not.
            tooLarge = width <= 0 || height <= 0 || static_cast<long>(width) * height > kCoverPixelLimit;
        });
        // The last piece may be short: 40000 bytes go in as 16384, 16384 and 7232.
        for (std::size_t at = 0; at < data.size() && !tooLarge; at += kPiece)
            loader->write(reinterpret_cast<guint8 const*>(data.data()) + at, std::min(kPiece, data.size() - at));
        // Closing ends the loader's input, also after an early stop. Incomplete data can raise an
        // error here, which the handler below turns into a plain return.
        loader->close();
        if (!tooLarge) image = loader->get_pixbuf();
    } catch (Glib::Error const&) {
        // Data that cannot be decoded leaves the cover already on show; clearCover() is what
        // removes it.
        return;
    }
    if (image) cover_.set_paintable(Gdk::Texture::create_for_pixbuf(image));
}

void GtkBookInfoPanel::open(std::string const& url) {
    try {
        Gio::AppInfo::launch_default_for_uri(url);
    } catch (Glib::Error const& error) {
        // A failed launch ends in the log, and the caller is not told.
        platform::Log(platform::LogLevel::Warning, "Cannot open " + url + ": " + error.what());
    }
}

GtkMapInfoPanel::GtkMapInfoPanel(KlxMapInfoController& core)
    : GtkInfoPanel(core), map_(core), scale_(Gtk::Adjustment::create(core.scaleControl.value, 1, 20, 1, 1)) {
    scale_.set_digits(0);
    // Rounds the value itself to whole numbers, where the digits setting governs how it is
    // displayed.
    scale_.set_round_digits(0);
    // Connected after the starting value and rounding are set, so building the panel does not call
    // changeScale().
    scale_.signal_value_changed().connect([this] {
        map_.scaleControl.value = scale_.get_value();
        map_.changeScale();
    });
    field_.signal_changed().connect([this] { map_.addressField.text = field_.get_text(); });
    field_.signal_activate().connect([this] { map_.changeAddress(); });
    append(field_);
    append(scale_);
    append(web_);
    set_size_request(480, 360);
    map_.setWebView(this);
}

GtkMapInfoPanel::~GtkMapInfoPanel() {
    map_.setWebView(nullptr);
}

void GtkMapInfoPanel::refresh() {
    // The slider is left alone here; it takes the controller's value at construction.
    ShowText(field_, map_.addressField);
}

void GtkMapInfoPanel::fade(bool in) {
    // Switches at once, with no animation in between.
    web_.set_visible(in);
    web_.set_opacity(in ? 1 : 0);
}

GtkTextInfoPanel::GtkTextInfoPanel(KlxTextInfoController& core)
    : GtkInfoPanel(core), text_(std::make_unique<GtkNoteTextView>(core.textView())) {
    // The view is for reading: without editing or a cursor, the user can scroll but not type.
    text_->set_editable(false);
    text_->set_cursor_visible(false);
    scroll_.set_child(*text_);
    scroll_.set_vexpand(true);
    append(scroll_);
    set_size_request(420, 320);
}

GtkTextInfoPanel::~GtkTextInfoPanel() = default;

GtkSimilarInfoPanel::GtkSimilarInfoPanel(KlxSimilarInfoController& core)
    : GtkInfoPanel(core), similar_(core), list_(selection_, GtkTextRows()) {
    // Keeps GTK from selecting the first note by itself when the names arrive.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    list_.set_single_click_activate(true);
    // The row can be passed on as it is because refresh() adds the names in the controller's
    // order.
    list_.signal_activate().connect([this](guint row) { similar_.selectNote(static_cast<int>(row)); });
    scroll_.set_child(list_);
    scroll_.set_vexpand(true);
    append(scroll_);
    set_size_request(300, 240);
}

void GtkSimilarInfoPanel::refresh() {
    std::vector<Glib::ustring> names;
    for (int row = 0; row < similar_.numberOfRows(); ++row) names.emplace_back(similar_.nameAt(row));
    // Replaces the whole list in one step, so the view does not pass through a half-filled state.
    names_->splice(0, names_->get_n_items(), names);
}

GtkCommonWordsInfoPanel::GtkCommonWordsInfoPanel(KlxCommonWordsInfoController& core)
    : GtkInfoPanel(core), common_(core), copy_(gettext("Copy")) {
    cloud_.set_vexpand(true);
    cloud_.set_hexpand(true);
    cloud_.set_content_width(360);
    cloud_.set_content_height(240);
    // The size arguments are unused because the resize handler has already given the size to the
    // view. The drawing context wraps GTK's cairo context and lasts for this one call.
    cloud_.set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cairo, int, int) {
        QuartzDC dc(cairo->cobj());
        common_.commonWordsView().draw(&dc);
    });
    cloud_.signal_resize().connect([this](int width, int height) {
        common_.commonWordsView().resized(SRect(0, 0, width, height));
        cloud_.queue_draw();
    });
    copy_.set_halign(Gtk::Align::END);
    copy_.signal_clicked().connect([this] {
        std::string const pdf = common_.copy();
        // Glib::Bytes copies the data, so the clipboard does not depend on the local string. The
        // size is passed because PDF data may contain zero bytes.
        auto bytes = Glib::Bytes::create(pdf.data(), pdf.size());
        // Offered as application/pdf alone, so a program that accepts just text finds nothing to
        // paste.
        cloud_.get_clipboard()->set_content(Gdk::ContentProvider::create("application/pdf", bytes));
    });
    append(cloud_);
    append(copy_);
}

void GtkCommonWordsInfoPanel::refresh() {
    // Asks for a redraw; the words are read from the controller later, when the draw function
    // runs.
    cloud_.queue_draw();
}

}  // namespace weft
