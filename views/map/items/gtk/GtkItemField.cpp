/*
 * Shows and edits one piece of text over a note, in two ways. Until widget() is first called,
 * text, style and frame are plain members and snapshotText paints them with Pango on the host.
 * From then on a Gtk::TextView shows them: widget() builds it from the stored values, and the
 * setters pass later changes on. Begin makes the view if need be and gives it the keys, keyPressed
 * turns special keys into commands for the delegate, and Abort hands the focus back. Painted and
 * real text must look alike, so the two styling paths have to change together.
 */
#include "views/map/items/gtk/GtkItemField.h"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/stylecontext.h>
#include <pangomm/fontdescription.h>
#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>

#include "views/map/items/gtk/GtkMapItem.h"

namespace weft {

namespace {

Gdk::RGBA Rgba(PColor const& colour) {
    // Colour channels run from 0 to 65535 and are scaled to 0 to 1, so 65535 becomes 1. Alpha is
    // passed on unscaled.
    constexpr double kFull = 65535.0;
    return Gdk::RGBA(colour.Red() / kFull, colour.Green() / kFull, colour.Blue() / kFull, colour.Alpha());
}

Gtk::Justification JustificationFor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::kCenter:
            return Gtk::Justification::CENTER;
        case TextAlignment::kRight:
            return Gtk::Justification::RIGHT;
        case TextAlignment::kLeft:
            break;
    }
    return Gtk::Justification::LEFT;
}

// Serves the painted text as JustificationFor serves the view; if the two differed, the text would
// jump when the view takes over.
Pango::Alignment PangoAlignmentFor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::kCenter:
            return Pango::Alignment::CENTER;
        case TextAlignment::kRight:
            return Pango::Alignment::RIGHT;
        case TextAlignment::kLeft:
            break;
    }
    return Pango::Alignment::LEFT;
}

std::optional<Pango::FontDescription> FontOf(FieldStyle const& style) {
    // Without a font name the callers set no font at all. The size is absolute, in pixels rather
    // than points, and counted in Pango units: 12 becomes 12 * 1024 = 12288. With a size of 0 or
    // less, whatever the name itself says stands.
    if (style.fontName.empty()) return std::nullopt;
    Pango::FontDescription font(style.fontName);
    if (style.fontSize > 0) font.set_absolute_size(style.fontSize * PANGO_SCALE);
    return font;
}

guint16 Channel(float value) {
    // Clamping comes first, as a value above 1 would wrap round in 16 bits. 0.5 gives 32767.5,
    // which rounds to 32768.
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535));
}

// The theme paints a text view's text on the view's own background: over a note, the title
// would be a white bar. One provider for the display serves every field.
void ClearFieldBackgrounds(Gtk::Widget& widget) {
    static Glib::RefPtr<Gtk::CssProvider> css;
    // The static pointer doubles as the mark that the provider has been added.
    if (css != nullptr) return;
    css = Gtk::CssProvider::create();
    css->load_from_data("textview.weft-item-field, textview.weft-item-field text { background: none; }");
    Gtk::StyleContext::add_provider_for_display(widget.get_display(), css,
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

GtkItemField::GtkItemField() = default;

GtkItemField::~GtkItemField() {
    if (text_ == nullptr) return;
    // The keys leave the text as it goes: no handler may hear of it by then.
    for (auto const& controller : controllers_) text_->remove_controller(controller);
    // A GTK child must leave its parent before it is destroyed.
    if (text_->get_parent() != nullptr) text_->unparent();
}

Gtk::TextView& GtkItemField::widget() {
    if (text_ != nullptr) return *text_;
    text_ = std::make_unique<Gtk::TextView>();
    ClearFieldBackgrounds(*text_);
    tag_ = text_->get_buffer()->create_tag();
    text_->set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    text_->set_can_target(false);
    text_->add_css_class("weft-item-field");
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the handler sees a key before the text view does, which would otherwise
    // type the tab or line break itself.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) { return keyPressed(key, state); }, false);
    text_->add_controller(keys);
    // Clicks reach the text only while it has the keys.
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { text_->set_can_target(false); });
    text_->add_controller(focus);
    controllers_ = {keys, focus};
    text_->set_visible(shown_);
    text_->set_editable(editable_);
    // The stored text goes in before the changed signal is connected, so filling the view does not
    // name the host again. The style follows, because its tag is applied to the text already
    // there.
    text_->get_buffer()->set_text(content_);
    // What is typed names the host as it goes.
    if (namesHost_)
        text_->get_buffer()->signal_changed().connect([this] { nameHost(text_->get_buffer()->get_text()); });
    applyStyle();
    if (caretColour_.has_value()) applyCaret();
    // The view gets its parent here; SetFrame below moves it only when that parent is a
    // Gtk::Fixed.
    if (host_ != nullptr) host_->put(*text_, frame_.Left(), frame_.Top());
    SetFrame(frame_);
    return *text_;
}

void GtkItemField::nameHost(std::string const& text) {
    if (namesHost_ && host_ != nullptr)
        gtk_accessible_update_property(GTK_ACCESSIBLE(host_->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       text.c_str(), -1);
}

void GtkItemField::snapshotText(Gtk::Widget& host, Gtk::Snapshot& snapshot) const {
    // Once the view exists it draws itself, and painting here too would show the text twice.
    if (text_ != nullptr || !shown_ || content_.empty()) return;
    auto layout = host.create_pango_layout("");
    int const width = std::max(0, static_cast<int>(frame_.Width()));
    // The view keeps a pixel at the right for its caret.
    layout->set_width(std::max(1, width - 1) * PANGO_SCALE);
    layout->set_wrap(Pango::WrapMode::WORD_CHAR);
    layout->set_alignment(PangoAlignmentFor(style_.alignment));
    // Rounded to whole pixels as in applyStyle, then turned into Pango units: 2.4 becomes 2
    // pixels, or 2048.
    layout->set_spacing(static_cast<int>(std::lround(style_.lineSpacing)) * PANGO_SCALE);
    if (auto const font = FontOf(style_)) layout->set_font_description(*font);
    PangoAttrList* attributes = pango_attr_list_new();
    if (style_.strikethrough) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    if (style_.underline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style_.drawsBackground) {
        Gdk::RGBA const back = Rgba(style_.background);
        pango_attr_list_insert(attributes,
                               pango_attr_background_new(Channel(back.get_red()), Channel(back.get_green()),
                                                         Channel(back.get_blue())));
        pango_attr_list_insert(attributes, pango_attr_background_alpha_new(Channel(back.get_alpha())));
    }
    // The layout takes its own reference to the list, so the one made here is given up.
    pango_layout_set_attributes(layout->gobj(), attributes);
    pango_attr_list_unref(attributes);
    Gdk::RGBA const colour = Rgba(style_.textColor);
    // The view shows no more than its frame holds.
    graphene_rect_t const shown = GRAPHENE_RECT_INIT(float(frame_.Left()), float(frame_.Top()), float(width),
                                                     float(std::max(0, static_cast<int>(frame_.Height()))));
    gtk_snapshot_push_clip(snapshot.gobj(), &shown);
    // Paragraph by paragraph, as the view lays them out: the spacing is between wrapped lines only.
    double top = frame_.Top();
    std::size_t from = 0;
    // The test includes the size itself so that a closing line break yields one last empty
    // paragraph. For "ab\n" the passes start at 0 and 3, and 4 ends the loop; without a break,
    // find returns npos and min turns it into the size.
    while (from <= content_.size()) {
        std::size_t const end = std::min(content_.find('\n', from), content_.size());
        layout->set_text(content_.substr(from, end - from));
        graphene_point_t const at = GRAPHENE_POINT_INIT(float(frame_.Left()), float(top));
        // Saving and restoring keep each paragraph's shift to itself; otherwise the shifts would
        // add up.
        gtk_snapshot_save(snapshot.gobj());
        gtk_snapshot_translate(snapshot.gobj(), &at);
        gtk_snapshot_append_layout(snapshot.gobj(), layout->gobj(), colour.gobj());
        gtk_snapshot_restore(snapshot.gobj());
        int width = 0;
        int height = 0;
        layout->get_pixel_size(width, height);
        top += height;
        from = end + 1;
    }
    gtk_snapshot_pop(snapshot.gobj());
}

bool GtkItemField::keyPressed(guint key, Gdk::ModifierType state) {
    FieldCommand command = FieldCommand::kOther;
    switch (key) {
        case GDK_KEY_Tab:
            command = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK
                          ? FieldCommand::kInsertBacktab
                          : FieldCommand::kInsertTab;
            break;
        case GDK_KEY_ISO_Left_Tab:
            command = FieldCommand::kInsertBacktab;
            break;
        case GDK_KEY_BackSpace:
            command = FieldCommand::kDeleteBackward;
            break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            command = FieldCommand::kInsertNewline;
            break;
        default:
            return false;
    }
    // True stops the key here. The delegate is asked first, and what it declines gets the field's
    // own handling below.
    if (delegate_ != nullptr && delegate_->doCommand(*this, command)) return true;
    // Tab moves to the next field rather than typing a tab.
    if (command == FieldCommand::kInsertTab || command == FieldCommand::kInsertBacktab) {
        if (auto* next = dynamic_cast<GtkItemField*>(next_);
            next != nullptr && command == FieldCommand::kInsertTab)
            next->Begin();
        return true;
    }
    // A declined Backspace goes on to the text view to delete as usual, while Return is swallowed,
    // so it types no line break.
    return command != FieldCommand::kDeleteBackward;
}

std::string GtkItemField::Text() const {
    // Typing changes the buffer and not content_, so the buffer is read once there is a view.
    return text_ != nullptr ? std::string(text_->get_buffer()->get_text()) : content_;
}

void GtkItemField::SetText(std::string const& text) {
    content_ = text;
    nameHost(text);
    if (text_ == nullptr) {
        SetNeedsDisplay();
        return;
    }
    auto buffer = text_->get_buffer();
    buffer->set_text(text);
    // Text set anew carries no tags, so the style has to be laid over it again.
    buffer->apply_tag(tag_, buffer->begin(), buffer->end());
}

void GtkItemField::SetStyle(FieldStyle const& style) {
    style_ = style;
    if (text_ != nullptr)
        applyStyle();
    else
        SetNeedsDisplay();
}

void GtkItemField::applyStyle() {
    tag_->property_foreground_rgba() = Rgba(style_.textColor);
    if (auto const font = FontOf(style_)) tag_->property_font_desc() = *font;
    tag_->property_strikethrough() = style_.strikethrough;
    tag_->property_underline() = style_.underline ? Pango::Underline::SINGLE : Pango::Underline::NONE;
    // Switching the background off here also hides a colour left by an earlier style.
    tag_->property_background_set() = style_.drawsBackground;
    if (style_.drawsBackground) tag_->property_background_rgba() = Rgba(style_.background);
    tag_->property_pixels_inside_wrap() = static_cast<int>(std::lround(style_.lineSpacing));
    text_->set_justification(JustificationFor(style_.alignment));
    auto buffer = text_->get_buffer();
    buffer->apply_tag(tag_, buffer->begin(), buffer->end());
}

void GtkItemField::SetFrame(SRect const& frame) {
    frame_ = frame;
    if (text_ == nullptr) {
        SetNeedsDisplay();
        return;
    }
    // Sizes are kept at 0 or more, because GTK reads -1 as no request at all.
    text_->set_size_request(static_cast<int>(std::max(0.0, frame.Width())),
                            static_cast<int>(std::max(0.0, frame.Height())));
    if (auto* fixed = dynamic_cast<Gtk::Fixed*>(text_->get_parent()))
        fixed->move(*text_, frame.Left(), frame.Top());
}

void GtkItemField::SetShown(bool flag) {
    shown_ = flag;
    if (text_ != nullptr)
        text_->set_visible(flag);
    else
        SetNeedsDisplay();
}

void GtkItemField::SetEditable(bool flag) {
    editable_ = flag;
    if (text_ != nullptr) text_->set_editable(flag);
}

void GtkItemField::Begin() {
    Gtk::TextView& text = widget();
    // Asked before grab_focus, after which the answer would no longer tell a fresh start from an
    // edit in progress.
    bool const starting = !text.has_focus();
    shown_ = true;
    text.set_can_target(true);
    text.set_visible(true);
    text.grab_focus();
    // Editing starts with the whole text selected, so that typing replaces it; a field already
    // being edited keeps its caret.
    if (starting) {
        auto buffer = text.get_buffer();
        buffer->select_range(buffer->begin(), buffer->end());
    }
}

void GtkItemField::Abort() {
    if (text_ == nullptr) return;
    // Clicks are shut out at once, also for a view without the focus, which would get no leave
    // signal. The text typed so far stays in the buffer.
    text_->set_can_target(false);
    if (text_->has_focus() && text_->get_parent() != nullptr) text_->get_parent()->grab_focus();
}

void GtkItemField::SetInsertionPointColor(PColor const& colour) {
    caretColour_ = colour;
    if (text_ != nullptr) applyCaret();
}

void GtkItemField::applyCaret() {
    // Needs both the view and a colour, which the callers see to. The provider is attached once,
    // and loading new data replaces its earlier rule.
    if (caret_ == nullptr) {
        caret_ = Gtk::CssProvider::create();
        text_->get_style_context()->add_provider(caret_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    caret_->load_from_data("textview { caret-color: " + Rgba(*caretColour_).to_string() + "; }");
}

void GtkItemField::SetNeedsDisplay() {
    if (text_ != nullptr)
        text_->queue_draw();
    else if (host_ != nullptr)
        host_->redraw();
}

}  // namespace weft
