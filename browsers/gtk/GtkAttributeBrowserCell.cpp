/*
 * Shows one attribute row as GTK controls and carries the user's edits back into a shared cell
 * core, which announces them. show copies the core into the controls; a control's handler stores
 * its new value in the core and then calls post. The labels, icon and link widget exist from the
 * start, while the other controls are made when first needed and kept for later rows. showing_ is
 * set during a fill, so that handlers can tell it from an edit. The link widget also turns a drag
 * gesture into a map link.
 */
#include "browsers/gtk/GtkAttributeBrowserCell.h"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/gesturedrag.h>
#include <pangomm/attrlist.h>

#include <algorithm>
#include <string>

#include "foundation/graphics/DC.h"
#include "model/expressions/ArgList.h"

namespace weft {

namespace {

// Colour parts run from 0 to 65535 and GTK's from 0 to 1, so 65535 becomes 1.0. Alpha is passed on
// undivided.
Gdk::RGBA AsRGBA(PColor const& colour) {
    Gdk::RGBA rgba;
    rgba.set_rgba(colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0, colour.Alpha());
    return rgba;
}

PColor FromRGBA(Gdk::RGBA const& rgba) {
    return PColor(static_cast<std::uint16_t>(rgba.get_red() * 65535), static_cast<std::uint16_t>(rgba.get_green() * 65535),
                  static_cast<std::uint16_t>(rgba.get_blue() * 65535));
}

}  // namespace

GtkLinkWidget::GtkLinkWidget() : core_(*this) {
    set_content_width(16);
    set_content_height(16);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int, int) {
        QuartzDC dc(cr->cobj());
        core_.drawRect(&dc);
    });
    auto drag = Gtk::GestureDrag::create();
    drag->signal_drag_begin().connect([this](double x, double y) { beginDrag(x, y); });
    // The handler captures a plain pointer because a RefPtr to the gesture, stored in the
    // gesture's own signal, would be a cycle that keeps it alive for good. The widget owns the
    // gesture once add_controller has run.
    drag->signal_drag_update().connect([this, gesture = drag.get()](double dx, double dy) {
        double x = 0;
        double y = 0;
        // GTK reports offsets from the press, so they are added to the start point: a press at (4,
        // 5) with an offset of (10, -2) means (14, 3) in the widget.
        if (gesture->get_start_point(x, y)) dragTo(x + dx, y + dy);
    });
    drag->signal_drag_end().connect([this, gesture = drag.get()](double dx, double dy) {
        double x = 0;
        double y = 0;
        if (gesture->get_start_point(x, y)) endDrag(x + dx, y + dy);
    });
    add_controller(drag);
}

// A link needs both callbacks: drags makes the tracker, and place converts the widget's point into
// the one the tracker is given. Without place a tracker is made but is told no points.
void GtkLinkWidget::setLinkDrags(LinkDrags drags, Place place) {
    drags_ = std::move(drags);
    place_ = std::move(place);
}

void GtkLinkWidget::beginDrag(double x, double y) {
    core_.mouseDown();
    drag_ = drags_ ? drags_(*this, x, y) : nullptr;
}

void GtkLinkWidget::dragTo(double x, double y) {
    if (drag_ && place_) drag_->mouseDragged(place_(*this, x, y));
}

// Moving the tracker out first leaves drag_ empty before createLink runs, so a dragTo arriving
// meanwhile does nothing.
void GtkLinkWidget::endDrag(double x, double y) {
    // The tracker lives on while the link pop-over asks for the link.
    std::unique_ptr<MapLinkDrag> const drag = std::move(drag_);
    if (drag && place_) drag->createLink(place_(*this, x, y));
}

SRect GtkLinkWidget::frame() const {
    return frame_;
}

void GtkLinkWidget::setFrame(SRect const& frame) {
    frame_ = frame;
    set_margin_top(std::max(0, static_cast<int>(frame.Top())));
    queue_draw();
}

GtkAttributeBrowserCell::GtkAttributeBrowserCell(TokenCompletions completions)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 4), completions_(std::move(completions)) {
    icon_.set_content_width(16);
    icon_.set_content_height(16);
    text_.set_xalign(0);
    text_.set_hexpand(true);
    text_.set_ellipsize(Pango::EllipsizeMode::END);
    groupInfo_.set_xalign(1);
    for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&icon_, &text_, &linkWidget_, &groupInfo_})
        append(*child);
    linkWidget_.core().setTarget([this] { post(AttributeBrowserLinkNotification); });
}

void GtkAttributeBrowserCell::place(Gtk::Widget& control) {
    // In the order the controls read: the text, its editor, the checkbox, the colour well, the
    // token field, the URL button, then the link widget.
    Gtk::Widget* const order[] = {&text_, editor_.get(), checkbox_.get(), colorWell_.get(),
                                  tokens_.get(), urlButton_.get()};
    // Controls are made in any order, so the nearest existing one before the new control is
    // sought, with the text as the fallback. If only the checkbox exists, a token field goes after
    // it, but an editor goes between the text and the checkbox. The caller must have stored the
    // control in its member already, or the walk would not stop at it.
    Gtk::Widget* after = &text_;
    for (Gtk::Widget* each : order) {
        if (each == &control) break;
        if (each != nullptr) after = each;
    }
    insert_child_after(control, *after);
}

Gtk::Entry& GtkAttributeBrowserCell::editor() {
    if (editor_) return *editor_;
    editor_ = std::make_unique<Gtk::Entry>();
    editor_->set_hexpand(true);
    editor_->set_visible(false);
    editor_->signal_activate().connect([this] { finishEditing(); });
    auto focus = Gtk::EventControllerFocus::create();
    // Return and loss of focus both finish the edit. The visibility test keeps a leave that
    // follows the hiding of the entry from finishing it twice.
    focus->signal_leave().connect([this] {
        if (editor_->get_visible()) finishEditing();
    });
    editor_->add_controller(focus);
    place(*editor_);
    return *editor_;
}

Gtk::CheckButton& GtkAttributeBrowserCell::checkbox() {
    if (checkbox_) return *checkbox_;
    checkbox_ = std::make_unique<Gtk::CheckButton>();
    checkbox_->signal_toggled().connect([this] {
        // set_active emits toggled as well, so without the showing_ test filling a row would post
        // an edit nobody made.
        if (showing_ || !core_) return;
        core_->checkboxState = checkbox_->get_active();
        post(AttributeBrowserCheckboxNotification);
    });
    place(*checkbox_);
    return *checkbox_;
}

Gtk::ColorButton& GtkAttributeBrowserCell::colorWell() {
    if (colorWell_) return *colorWell_;
    colorWell_ = std::make_unique<Gtk::ColorButton>();
    // GTK emits this signal when the user picks a colour and not for set_rgba, so no showing_ test
    // is needed.
    colorWell_->signal_color_set().connect([this] {
        if (!core_) return;
        core_->colorWellColor = FromRGBA(colorWell_->get_rgba());
        post(AttributeBrowserColorNotification);
    });
    place(*colorWell_);
    return *colorWell_;
}

KlxAutocompletingTextField& GtkAttributeBrowserCell::tokenField() {
    if (tokens_) return *tokens_;
    tokens_ = std::make_unique<KlxAutocompletingTextField>();
    tokens_->set_hexpand(true);
    tokens_->signal_activate().connect([this] {
        if (!core_) return;
        // The field shows the members joined by commas; they are read back as blank-separated.
        std::string text = tokens_->get_text();
        std::replace(text.begin(), text.end(), ',', ' ');
        core_->tokenFieldString = text;
        // Locked again after each edit; editName unlocks it for the next.
        tokens_->set_editable(false);
        post(AttributeBrowserListEditedNotification);
    });
    // Only what the user types is completed, not what a showing puts in the field.
    tokens_->completer().setDelegate([this](std::string const& partial) {
        if (showing_ || !core_ || !completions_ || !tokens_->get_editable()) return std::vector<std::string>();
        return completions_(core_->attribute, partial);
    });
    place(*tokens_);
    return *tokens_;
}

Gtk::Button& GtkAttributeBrowserCell::urlButton() {
    if (urlButton_) return *urlButton_;
    urlButton_ = std::make_unique<Gtk::Button>();
    urlButton_->set_icon_name("go-next-symbolic");
    urlButton_->set_has_frame(false);
    urlButton_->signal_clicked().connect([this] { post(AttributeBrowserURLNotification); });
    place(*urlButton_);
    return *urlButton_;
}

void GtkAttributeBrowserCell::post(std::string const& name) {
    if (!core_) return;
    // Taken by value: an observer may reload the table, which refills this cell.
    KlxAttributeBrowserCellView const cell = *core_;
    cell.post(name);
}

void GtkAttributeBrowserCell::showField(Gtk::Label& label, KlxAttributeBrowserCellView::Field const& field) {
    label.set_visible(!field.hidden);
    label.set_text(field.text);
    label.set_selectable(field.selectable);
    // The list is built anew each time and replaces the label's old one, so a strikethrough or
    // underline from the previous row does not linger.
    auto attributes = Pango::AttrList();
    auto add = [&attributes](Pango::Attribute attribute) { attributes.insert(attribute); };
    add(Pango::Attribute::create_attr_foreground(static_cast<guint16>(field.color.Red()),
                                                 static_cast<guint16>(field.color.Green()),
                                                 static_cast<guint16>(field.color.Blue())));
    // Pango counts 1024 units to the point, so a 12-point font is given as 12288.
    add(Pango::Attribute::create_attr_size(static_cast<int>(field.font.GetSize() * PANGO_SCALE)));
    if (field.strikethrough) add(Pango::Attribute::create_attr_strikethrough(true));
    if (field.link) add(Pango::Attribute::create_attr_underline(Pango::Underline::SINGLE));
    label.set_attributes(attributes);
}

// The core must not be null, as it is read at once. It stays shared with the caller, and later
// edits are written into it.
void GtkAttributeBrowserCell::show(std::shared_ptr<KlxAttributeBrowserCellView> core) {
    showing_ = true;
    core_ = std::move(core);
    KlxAttributeBrowserCellView& cell = *core_;
    icon_.set_visible(cell.iconWidth > 0);
    showField(text_, cell.textField);
    // Filled again while its name is typed (the table regroups behind the edit): the edit goes on.
    bool const editing =
        editor_ && editor_->get_visible() && cell.row == editingRow_ && cell.attribute == editingAttribute_;
    // The entry's text is left alone, so what has been typed survives the refill. showField has
    // just made the label visible, so it is hidden again. A refill for another row or attribute
    // hides the entry instead.
    if (editing) {
        cell.textField.editable = true;
        text_.set_visible(false);
    } else if (editor_) {
        editor_->set_visible(false);
    }
    showField(groupInfo_, cell.groupInfoField);
    groupInfo_.set_size_request(static_cast<int>(cell.groupInfoWidth), -1);
    // A control not made yet has nothing to hide; one made once is kept and set again.
    if (!cell.checkboxHidden || checkbox_) {
        checkbox().set_visible(!cell.checkboxHidden);
        checkbox_->set_active(cell.checkboxState);
    }
    if (!cell.colorWellHidden || colorWell_) {
        colorWell().set_visible(!cell.colorWellHidden);
        colorWell_->set_rgba(AsRGBA(cell.colorWellColor));
    }
    if (!cell.tokenFieldHidden || tokens_) {
        tokenField().set_visible(!cell.tokenFieldHidden);
        tokens_->set_text(cell.tokenFieldString);
        tokens_->set_editable(cell.tokenFieldEditable);
    }
    if (!cell.urlButtonHidden || urlButton_) urlButton().set_visible(!cell.urlButtonHidden);
    linkWidget_.set_visible(!cell.linkWidgetHidden);
    showing_ = false;
}

// The core decides what becomes editable, and its hidden flags then tell which control to open.
// Row and attribute are recorded so that show recognises the same edit when the cell is refilled.
void GtkAttributeBrowserCell::editName() {
    if (!core_) return;
    core_->editName();
    if (!core_->textField.hidden) {
        editingRow_ = core_->row;
        editingAttribute_ = core_->attribute;
        editor().set_text(core_->textField.text);
        text_.set_visible(false);
        editor_->set_visible(true);
        // Focus is taken last, since a hidden widget cannot receive it.
        editor_->grab_focus();
    }
    if (!core_->tokenFieldHidden) {
        tokenField().set_editable(true);
        tokens_->grab_focus();
    }
}

void GtkAttributeBrowserCell::finishEditing() {
    if (!core_ || !editor_ || !editor_->get_visible()) return;
    core_->textField.text = editor_->get_text();
    core_->textField.editable = false;
    // The edit is ended and the entry hidden before posting. An observer may refill this cell
    // through show, which would otherwise take the edit to be still going on.
    editingRow_ = -1;
    editor_->set_visible(false);
    text_.set_text(core_->textField.text);
    text_.set_visible(true);
    post(AttributeBrowserTextEditedNotification);
}

// Applies only to the row of the "Name" attribute while its text is showing. Visibility is tested
// first, so a widget already in the wanted state is not revealed or concealed again.
void GtkAttributeBrowserCell::setLinkWidgetShown(bool shown) {
    if (!core_ || core_->attribute != "Name" || core_->textField.hidden) return;
    if (shown && !linkWidget_.get_visible()) linkWidget_.core().reveal();
    if (!shown && linkWidget_.get_visible()) linkWidget_.core().conceal();
}

}  // namespace weft
