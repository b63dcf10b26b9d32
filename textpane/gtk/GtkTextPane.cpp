/*
 * Builds the GTK side of the text area: panes with a title row above the text and a veil over it,
 * and a notebook holding two such panes and two views of the HTML export. A factory wires each
 * pane's widgets to a controller, which drives them through virtual calls, while their signals
 * reach it through weak pointers. Pane and controller own each other until letGo() breaks the
 * cycle. A menu command goes by where the keys are: clipboard commands to the focused text widget,
 * others to the controller. Both panes and the HTML source share one undo manager.
 */
#include "textpane/gtk/GtkTextPane.h"

#include <giomm/appinfo.h>

#include <cmath>

#include "controllers/linking/LinkRequester.h"
#include "controllers/linking/gtk/GtkWebLinkPopover.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/SRect.h"
#include "textpane/HTMLPageExporter.h"
#include "textpane/HTMLPreviewController.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneHelpers.h"
#include "textpane/WFWTextView.h"
#include "textpane/gtk/GtkHTMLPreview.h"
#include "textpane/gtk/GtkHTMLSource.h"
#include "views/tabs/gtk/GdkTextClipboard.h"

namespace weft {

namespace {

// What the web-link pop-over finishes into: the pane makes the link and marks it in the text,
// or parks the link's source.
class PaneLinkRequester : public LinkRequester {
public:
    // Held weakly, so a requester does not keep the controller, and through it the pane, alive.
    // Once the controller is gone both calls do nothing.
    explicit PaneLinkRequester(std::weak_ptr<TextPaneController> pane) : pane_(std::move(pane)) {}
    void createWebLink(LinkRecord const* record) override {
        if (auto pane = pane_.lock()) pane->createWebLink(record);
    }
    void park(LinkRecord const* record) override {
        if (auto pane = pane_.lock()) pane->links()->park(record);
    }

private:
    std::weak_ptr<TextPaneController> pane_;
};

// The clipboard's commands, as the text widgets name them.
struct ClipboardCommand {
    std::string_view selector;
    char const* action;
    // Acts on a selection only.
    bool needsSelection;
    // Changes the text, so it is disabled where the text cannot be edited.
    bool edits;
};
constexpr ClipboardCommand kClipboard[] = {{"cut:", "clipboard.cut", true, true},
                                           {"copy:", "clipboard.copy", true, false},
                                           {"paste:", "clipboard.paste", false, true},
                                           {"delete:", "selection.delete", true, true},
                                           {"selectAll:", "selection.select-all", false, false}};

// The answer points into the static table and stays valid; null means the selector is no clipboard
// command and belongs to the controller.
ClipboardCommand const* ClipboardFor(std::string_view selector) {
    for (ClipboardCommand const& command : kClipboard)
        if (command.selector == selector) return &command;
    return nullptr;
}

}  // namespace

GtkTextPaneShader::GtkTextPaneShader(std::shared_ptr<TextPaneShader> core) : core_(std::move(core)) {
    // The veil lies over the text, so it must not be a target for the pointer, or clicks would
    // stop at it.
    set_can_target(false);
    set_opacity(0);
    set_visible(false);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
        QuartzDC dc(cr->cobj());
        core_->draw(dc, SRect(0, 0, width, height));
    });
    core_->setShell(this);
}

GtkTextPaneShader::~GtkTextPaneShader() {
    // The core is shared and can outlive this widget, so its plain pointer back is cleared here.
    core_->setShell(nullptr);
}

// Half the fraction goes to each side: a width of 400 with fraction 0.5 gives margins of 100 left
// and right, leaving 200. The size read is the present one, which after a layout already leaves
// out earlier margins; coverText() sets them back to 0.
void GtkTextPaneShader::shrink(double fraction) {
    set_margin_start(static_cast<int>(get_width() * fraction / 2));
    set_margin_end(static_cast<int>(get_width() * fraction / 2));
    set_margin_top(static_cast<int>(get_height() * fraction / 2));
    set_margin_bottom(static_cast<int>(get_height() * fraction / 2));
}

GtkTextPane::GtkTextPane() : Gtk::Box(Gtk::Orientation::VERTICAL) {}

std::shared_ptr<GtkTextPane> GtkTextPane::Make(Kind kind, std::weak_ptr<TextPaneMap> map,
                                               std::shared_ptr<platform::UndoManager> undo,
                                               ControllerMaker makeController) {
    // The controller's parts include a shared pointer to the pane, which a constructor could not
    // hand out; hence a factory and a bare constructor.
    auto pane = std::make_shared<GtkTextPane>();
    std::shared_ptr<KlxTextView> core =
        kind == Kind::Reading ? std::make_shared<WFWTextView>() : std::make_shared<KlxTextView>();
    auto shader = std::make_shared<TextPaneShader>(platform::MainClock::Installed());
    pane->textView_ = std::make_unique<GtkNoteTextView>(core);
    pane->veil_ = std::make_unique<GtkTextPaneShader>(shader);
    pane->title_.set_has_frame(false);
    pane->title_.set_hexpand(true);
    pane->errorButton_.add_css_class("flat");
    pane->errorButton_.set_tooltip_text("Errors");
    pane->errorIndicator_ = std::make_shared<GtkErrorButton>(pane->errorButton_);
    pane->titleRow_.append(pane->title_);
    pane->titleRow_.append(pane->errorButton_);
    pane->scroll_.set_child(*pane->textView_);
    pane->scroll_.set_vexpand(true);
    pane->overlay_.set_child(pane->scroll_);
    pane->overlay_.add_overlay(*pane->veil_);
    // The reader meets no key-attributes table.
    std::shared_ptr<KeyAttributesView> keyAttributes;
    pane->append(pane->titleRow_);
    if (kind == Kind::Text) {
        keyAttributes = std::make_shared<KeyAttributesView>(GtkKeyAttributesView::kRowHeight);
        pane->keyAttributes_ = std::make_unique<GtkKeyAttributesView>(keyAttributes);
        pane->append(*pane->keyAttributes_);
    }
    pane->append(pane->overlay_);
    // The same core and shader go to the widgets and to the controller. From here the controller
    // owns the pane too, and `map` and `undo` are moved from.
    TextPaneController::Parts parts{
        std::move(map), core, shader, pane, nullptr, pane->errorIndicator_, std::move(undo), keyAttributes};
    // A maker that is given wins over the kind; the kind then still decides the text core and the
    // key-attributes table.
    if (makeController)
        pane->controller_ = makeController(std::move(parts));
    else
        pane->controller_ = kind == Kind::Reading ? WeftwanderPaneController::Make(std::move(parts))
                                                  : TextPaneController::Make(std::move(parts));
    // The helper comes from the controller, so this has to follow its making.
    if (pane->keyAttributes_) pane->keyAttributes_->setHelper(pane->controller_->keyAttributes());
    std::weak_ptr<TextPaneController> controller = pane->controller_;
    pane->title_.signal_activate().connect([controller] {
        if (auto owner = controller.lock()) owner->rename(true);
    });
    pane->errorButton_.signal_clicked().connect([controller] {
        if (auto owner = controller.lock()) owner->showErrors();
    });
    // The controller's links keep this opener, so it holds the pane weakly instead of becoming one
    // more owner.
    std::weak_ptr<GtkTextPane> shown = pane;
    pane->controller_->links()->setPopoverOpener(
        [shown](LinkRecord const& record, std::shared_ptr<TextPaneLinks> links) {
            if (auto held = shown.lock()) held->openLinkPopover(record, links);
        });
    return pane;
}

void GtkTextPane::openLinkPopover(LinkRecord const& record, std::shared_ptr<TextPaneLinks> const& links) {
    // Made at the first link and reused after that, so the clipboard and the web-link setting are
    // given once, while each launch gets a new requester.
    if (linkPopover_ == nullptr) {
        linkPopover_ = std::make_unique<GtkWebLinkPopover>(std::make_shared<GdkTextClipboard>(*textView_));
        // The text's web links carry an address.
        linkPopover_->controller().setAllowWebLink(true);
    }
    linkPopover_->launch(std::make_shared<PaneLinkRequester>(controller_), record, links->undoManager(),
                         *textView_);
}

// The order matters: the text view and the title lie inside the pane too, so the last test would
// call them kElsewhere. The title is also matched by its descendants, since the focus sits on the
// field's inner text widget.
std::optional<GtkTextPane::Keys> GtkTextPane::keysAt(Gtk::Widget const& focus) {
    if (&focus == textView_.get()) return Keys::kText;
    if (&focus == &title_ || focus.is_ancestor(title_)) return Keys::kTitle;
    if (focus.is_ancestor(*this)) return Keys::kElsewhere;
    return std::nullopt;
}

GtkWidget* GtkTextPane::editorFor(Keys keys) {
    if (keys == Keys::kText) return GTK_WIDGET(textView_->gobj());
    // The field's text widget, which holds the clipboard's actions.
    if (keys == Keys::kTitle) return GTK_WIDGET(gtk_editable_get_delegate(GTK_EDITABLE(title_.gobj())));
    return nullptr;
}

// For the text or the title, a clipboard command ends with the action's own answer; the controller
// is not asked as well, even when that is false.
bool GtkTextPane::tryToPerform(std::string_view selector, Keys keys) {
    ClipboardCommand const* clipboard = ClipboardFor(selector);
    if (GtkWidget* editor = editorFor(keys); editor != nullptr && clipboard != nullptr)
        return gtk_widget_activate_action(editor, clipboard->action, nullptr);
    return controller_->tryToPerform(selector, keys == Keys::kText);
}

// Takes the same branch as tryToPerform(), so a menu item is judged by whoever would carry it out.
// With a selection in read-only text, "copy:" is enabled as it does not edit, and "cut:" is
// disabled.
std::optional<MenuItemState> GtkTextPane::validateCommand(std::string_view selector, Keys keys) {
    ClipboardCommand const* clipboard = ClipboardFor(selector);
    if (editorFor(keys) != nullptr && clipboard != nullptr) {
        bool const editable = keys == Keys::kTitle || textView_->core().isEditable();
        // Only the call's answer, whether a selection exists, is used; the bounds are required by
        // its signature.
        int start = 0;
        int end = 0;
        bool const selected =
            keys == Keys::kText ? textView_->core().hasSelection() : title_.get_selection_bounds(start, end);
        return MenuItemState{(editable || !clipboard->edits) && (selected || !clipboard->needsSelection)};
    }
    return controller_->validateCommand(selector, keys == Keys::kText);
}

void GtkTextPane::scrollSelectionIntoView() {
    // Follows the insertion mark, the moving end of the selection, so the other end of a long
    // selection can stay out of view.
    textView_->scroll_to(textView_->get_buffer()->get_insert());
}

void GtkTextPane::setTitleColor(PColor const& colour) {
    // The field's caret follows the title's colour until the field takes the keys.
    title_.setTextColor(colour);
    title_.setCaretColor(colour);
}

void GtkTextPane::setTitleFont(std::string const& family, double size, bool bold, bool italic) {
    Pango::FontDescription font;
    font.set_family(family);
    // Pango counts sizes in 1/1024 of a point: 13.5 becomes 13824. Rounding keeps fractional sizes
    // from being cut down.
    font.set_size(static_cast<int>(std::lround(size * PANGO_SCALE)));
    font.set_weight(bold ? Pango::Weight::BOLD : Pango::Weight::NORMAL);
    font.set_style(italic ? Pango::Style::ITALIC : Pango::Style::NORMAL);
    auto attributes = Pango::AttrList();
    auto attribute = Pango::Attribute::create_attr_font_desc(font);
    attributes.insert(attribute);
    // Replaces the field's whole attribute list, so no earlier font is left behind.
    title_.set_attributes(attributes);
}

SRect GtkTextPane::titleBounds() const {
    // In the title's own coordinates, and at least 40 high, even before the first layout, when the
    // height is still 0.
    return SRect(0, 0, title_.get_width(), std::max(title_.get_height(), 40));
}

// Members are initialised in the order of their declaration, so `undo` is moved into the source
// view only after both panes have copied it.
GtkTextTabs::GtkTextTabs(std::weak_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo)
    : reading_(GtkTextPane::Make(GtkTextPane::Kind::Reading, map, undo)),
      text_(GtkTextPane::Make(GtkTextPane::Kind::Text, map, undo)),
      source_(std::make_shared<GtkHTMLSource>(&HTMLPageExporter::Make, std::move(undo))),
      preview_(std::make_shared<GtkHTMLPreview>(
          [](std::string const& uri) {
              try {
                  Gio::AppInfo::launch_default_for_uri(uri);
              } catch (Glib::Error const& error) {
                  // A failed launch, such as an address no application handles, is logged here and
                  // does not reach the preview as an exception.
                  g_warning("Cannot open %s: %s", uri.c_str(), error.what());
              }
          })),
      previewController_(std::make_shared<HTMLPreviewController>(preview_, &HTMLPageExporter::Make)) {
    // The text tab is shown first without a switch of pages, which would look for the keys in
    // a window the notebook is not in yet.
    append_page(*text_, "Text");
    // Going in before the text page moves that one to tab 1, and it stays the current page.
    insert_page(*reading_, "Read", KlxTextTabs::kReading);
    append_page(*source_, "HTML");
    append_page(*preview_, "Preview");
    // Connected after the pages are in, so building them notifies nobody; `tabs_` is null until
    // Make() sets it.
    switchPage_ = signal_switch_page().connect([this](Gtk::Widget*, guint index) {
        if (tabs_ != nullptr) tabs_->didSelectTab(index);
    });
}

GtkTextTabs::~GtkTextTabs() {
    // The notebook switches pages as it lets them go, after the tabs that held it are gone.
    switchPage_.disconnect();
    // Drops the panes' hold on their controllers, which hold the panes in turn; without this
    // neither would be freed.
    reading_->letGo();
    text_->letGo();
}

std::shared_ptr<GtkTextPane> GtkTextTabs::paneAt(Gtk::Widget const& focus) const {
    for (auto const& pane : {reading_, text_})
        if (pane->keysAt(focus)) return pane;
    return nullptr;
}

std::pair<std::shared_ptr<GtkTextTabs>, std::unique_ptr<KlxTextTabs>> GtkTextTabs::Make(
    std::weak_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo) {
    // Notebook and tabs need each other: the notebook comes first, the tabs share it, and it gets
    // back a plain pointer that does not own them.
    auto notebook = std::make_shared<GtkTextTabs>(map, std::move(undo));
    auto tabs = std::make_unique<KlxTextTabs>(std::move(map), notebook, notebook->reading_->controller(),
                                              notebook->text_->controller());
    notebook->setTabs(tabs.get());
    tabs->setHtmlViewController(notebook->source_);
    tabs->setPreviewController(notebook->previewController_);
    return {notebook, std::move(tabs)};
}

}  // namespace weft
