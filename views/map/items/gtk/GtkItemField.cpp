#include "views/map/items/gtk/GtkItemField.h"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/fixed.h>
#include <gtkmm/stylecontext.h>
#include <pangomm/fontdescription.h>

#include <cmath>

namespace weft {

namespace {

Gdk::RGBA Rgba(PColor const& colour) {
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

// The theme paints a text view's text on the view's own background: over a note, the title
// would be a white bar.
constexpr char kClearBackground[] = "textview, textview text { background: none; }";

}  // namespace

GtkItemField::GtkItemField() : css_(Gtk::CssProvider::create()) {
    css_->load_from_data(kClearBackground);
    text_.get_style_context()->add_provider(css_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    tag_ = text_.get_buffer()->create_tag();
    text_.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    text_.set_can_target(false);
    text_.add_css_class("weft-item-field");
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) { return keyPressed(key, state); }, false);
    text_.add_controller(keys);
    // Clicks reach the text only while it has the keys.
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { text_.set_can_target(false); });
    text_.add_controller(focus);
    controllers_ = {keys, focus};
}

GtkItemField::~GtkItemField() {
    // The keys leave the text as it goes: no handler may hear of it by then.
    for (auto const& controller : controllers_) text_.remove_controller(controller);
    if (text_.get_parent() != nullptr) text_.unparent();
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
    if (delegate_ != nullptr && delegate_->doCommand(*this, command)) return true;
    // Tab moves to the next field rather than typing a tab.
    if (command == FieldCommand::kInsertTab || command == FieldCommand::kInsertBacktab) {
        if (auto* next = dynamic_cast<GtkItemField*>(next_);
            next != nullptr && command == FieldCommand::kInsertTab)
            next->Begin();
        return true;
    }
    return command != FieldCommand::kDeleteBackward;
}

std::string GtkItemField::Text() const {
    return text_.get_buffer()->get_text();
}

void GtkItemField::SetText(std::string const& text) {
    auto buffer = text_.get_buffer();
    buffer->set_text(text);
    buffer->apply_tag(tag_, buffer->begin(), buffer->end());
}

void GtkItemField::SetStyle(FieldStyle const& style) {
    style_ = style;
    tag_->property_foreground_rgba() = Rgba(style.textColor);
    if (!style.fontName.empty()) {
        Pango::FontDescription font(style.fontName);
        if (style.fontSize > 0) font.set_absolute_size(style.fontSize * PANGO_SCALE);
        tag_->property_font_desc() = font;
    }
    tag_->property_strikethrough() = style.strikethrough;
    tag_->property_underline() = style.underline ? Pango::Underline::SINGLE : Pango::Underline::NONE;
    tag_->property_background_set() = style.drawsBackground;
    if (style.drawsBackground) tag_->property_background_rgba() = Rgba(style.background);
    tag_->property_pixels_inside_wrap() = static_cast<int>(std::lround(style.lineSpacing));
    text_.set_justification(JustificationFor(style.alignment));
    auto buffer = text_.get_buffer();
    buffer->apply_tag(tag_, buffer->begin(), buffer->end());
}

void GtkItemField::SetFrame(SRect const& frame) {
    frame_ = frame;
    text_.set_size_request(static_cast<int>(std::max(0.0, frame.Width())),
                           static_cast<int>(std::max(0.0, frame.Height())));
    if (auto* fixed = dynamic_cast<Gtk::Fixed*>(text_.get_parent()))
        fixed->move(text_, frame.Left(), frame.Top());
}

void GtkItemField::Begin() {
    bool const starting = !text_.has_focus();
    text_.set_can_target(true);
    text_.set_visible(true);
    text_.grab_focus();
    // Editing starts with the whole text selected, so that typing replaces it; a field already
    // being edited keeps its caret.
    if (starting) {
        auto buffer = text_.get_buffer();
        buffer->select_range(buffer->begin(), buffer->end());
    }
}

void GtkItemField::Abort() {
    text_.set_can_target(false);
    if (text_.has_focus() && text_.get_parent() != nullptr) text_.get_parent()->grab_focus();
}

void GtkItemField::SetInsertionPointColor(PColor const& colour) {
    css_->load_from_data(std::string(kClearBackground) + " textview { caret-color: " + Rgba(colour).to_string() +
                         "; }");
}

}  // namespace weft
