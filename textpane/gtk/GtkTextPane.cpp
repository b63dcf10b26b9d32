#include "textpane/gtk/GtkTextPane.h"

#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SRect.h"
#include "textpane/TextPaneController.h"
#include "textpane/WFWTextView.h"

namespace weft {

GtkTextPaneShader::GtkTextPaneShader(std::shared_ptr<TextPaneShader> core) : core_(std::move(core)) {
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
    core_->setShell(nullptr);
}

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
    auto pane = std::make_shared<GtkTextPane>();
    std::shared_ptr<KlxTextView> core =
        kind == Kind::Reading ? std::make_shared<WFWTextView>() : std::make_shared<KlxTextView>();
    auto shader = std::make_shared<TextPaneShader>(TextPaneShader::MainLoopTimer());
    pane->textView_ = std::make_unique<GtkNoteTextView>(core);
    pane->veil_ = std::make_unique<GtkTextPaneShader>(shader);
    pane->titleCss_ = Gtk::CssProvider::create();
    pane->title_.get_style_context()->add_provider(pane->titleCss_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    pane->title_.set_has_frame(false);
    pane->scroll_.set_child(*pane->textView_);
    pane->scroll_.set_vexpand(true);
    pane->overlay_.set_child(pane->scroll_);
    pane->overlay_.add_overlay(*pane->veil_);
    // The reader meets no key-attributes table.
    std::shared_ptr<KeyAttributesView> keyAttributes;
    pane->append(pane->title_);
    if (kind == Kind::Text) {
        keyAttributes = std::make_shared<KeyAttributesView>(GtkKeyAttributesView::kRowHeight);
        pane->keyAttributes_ = std::make_unique<GtkKeyAttributesView>(keyAttributes);
        pane->append(*pane->keyAttributes_);
    }
    pane->append(pane->overlay_);
    TextPaneController::Parts parts{std::move(map), core,    shader,          pane,
                                    nullptr,        nullptr, std::move(undo), keyAttributes};
    if (makeController)
        pane->controller_ = makeController(std::move(parts));
    else
        pane->controller_ = kind == Kind::Reading ? WeftwanderPaneController::Make(std::move(parts))
                                                  : TextPaneController::Make(std::move(parts));
    if (pane->keyAttributes_) pane->keyAttributes_->setHelper(pane->controller_->keyAttributes());
    std::weak_ptr<TextPaneController> controller = pane->controller_;
    pane->title_.signal_activate().connect([controller] {
        if (auto owner = controller.lock()) owner->rename(true);
    });
    return pane;
}

void GtkTextPane::scrollSelectionIntoView() {
    textView_->scroll_to(textView_->get_buffer()->get_insert());
}

void GtkTextPane::setTitleColor(PColor const& colour) {
    Gdk::RGBA rgba;
    rgba.set_rgba(colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0, 1);
    titleCss_->load_from_data("entry { color: " + rgba.to_string() + "; caret-color: " + rgba.to_string() +
                              "; }");
}

void GtkTextPane::setTitleFont(std::string const& family, double size, bool bold, bool italic) {
    Pango::FontDescription font;
    font.set_family(family);
    font.set_size(static_cast<int>(std::lround(size * PANGO_SCALE)));
    font.set_weight(bold ? Pango::Weight::BOLD : Pango::Weight::NORMAL);
    font.set_style(italic ? Pango::Style::ITALIC : Pango::Style::NORMAL);
    auto attributes = Pango::AttrList();
    auto attribute = Pango::Attribute::create_attr_font_desc(font);
    attributes.insert(attribute);
    title_.set_attributes(attributes);
}

SRect GtkTextPane::titleBounds() const {
    return SRect(0, 0, title_.get_width(), std::max(title_.get_height(), 40));
}

GtkTextTabs::GtkTextTabs(std::weak_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo)
    : reading_(GtkTextPane::Make(GtkTextPane::Kind::Reading, map, undo)),
      text_(GtkTextPane::Make(GtkTextPane::Kind::Text, map, std::move(undo))) {
    append_page(*reading_, "Read");
    append_page(*text_, "Text");
    set_current_page(KlxTextTabs::kText);
    switchPage_ = signal_switch_page().connect([this](Gtk::Widget*, guint index) {
        if (tabs_ != nullptr) tabs_->didSelectTab(index);
    });
}

GtkTextTabs::~GtkTextTabs() {
    // The notebook switches pages as it lets them go, after the tabs that held it are gone.
    switchPage_.disconnect();
}

std::pair<std::shared_ptr<GtkTextTabs>, std::unique_ptr<KlxTextTabs>> GtkTextTabs::Make(
    std::weak_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo) {
    auto notebook = std::make_shared<GtkTextTabs>(map, std::move(undo));
    auto tabs = std::make_unique<KlxTextTabs>(std::move(map), notebook, notebook->reading_->controller(),
                                              notebook->text_->controller());
    notebook->setTabs(tabs.get());
    return {notebook, std::move(tabs)};
}

}  // namespace weft
