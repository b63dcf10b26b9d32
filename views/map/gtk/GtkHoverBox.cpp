/*
 * Shows a line of text in a box laid over the map and fades it with the frame clock. Showing
 * places the box at zero opacity, so a fade must follow for it to be seen. One tick callback
 * serves every fade, and the fade's fields carry its state from frame to frame.
 */
#include "views/map/gtk/GtkHoverBox.h"

#include <gdkmm/frameclock.h>
#include <gtkmm/cssprovider.h>

#include <algorithm>

namespace weft {

namespace {

constexpr int kMargin = 10;

}  // namespace

GtkHoverBox::GtkHoverBox(Gtk::Overlay& overlay, Pointer pointer, ButtonDown buttonDown)
    : overlay_(overlay), pointer_(std::move(pointer)), buttonDown_(std::move(buttonDown)) {
    auto css = Gtk::CssProvider::create();
    css->load_from_data("box { background-color: black; } label { color: white; }");
    box_.get_style_context()->add_provider(css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    text_.get_style_context()->add_provider(css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    text_.set_wrap(true);
    text_.set_xalign(0);
    text_.set_margin(kMargin);
    box_.append(text_);
    box_.set_halign(Gtk::Align::START);
    box_.set_valign(Gtk::Align::START);
    box_.set_can_target(false);
    box_.set_visible(false);
    overlay_.add_overlay(box_);
}

GtkHoverBox::~GtkHoverBox() {
    // The tick callback captures this object, so it must be gone before the members are.
    if (fade_ != 0) box_.remove_tick_callback(fade_);
    overlay_.remove_overlay(box_);
}

void GtkHoverBox::show(SRect const& location, std::string const& message, SFont const& font) {
    // Added again, so that it lies above everything laid over the map since.
    overlay_.remove_overlay(box_);
    overlay_.add_overlay(box_);
    box_.set_opacity(0);
    box_.set_visible(true);
    box_.set_margin_start(static_cast<int>(location.Left()));
    box_.set_margin_top(static_cast<int>(location.Top()));
    // A height of -1 leaves the box as tall as its wrapped text needs.
    box_.set_size_request(static_cast<int>(location.Width()), -1);
    text_.set_text(message);
    auto attributes = Pango::AttrList();
    if (PangoFontDescription const* description = font.AsNSFont()) {
        // The wrapper takes a copy, so the font keeps ownership of its own description.
        auto attribute = Pango::Attribute::create_attr_font_desc(
            Pango::FontDescription(const_cast<PangoFontDescription*>(description), true));
        attributes.insert(attribute);
    }
    text_.set_attributes(attributes);
}

void GtkHoverBox::fadeTo(double alpha, double seconds) {
    // A fade starts from the opacity now on screen, so one that interrupts another does not jump.
    from_ = box_.get_opacity();
    to_ = alpha;
    seconds_ = seconds;
    began_ = 0;
    // The callback already running picks up the new values, and the zero start time makes it
    // restart at its next frame.
    if (fade_ != 0) return;
    fade_ = box_.add_tick_callback([this](Glib::RefPtr<Gdk::FrameClock> const& clock) {
        gint64 const now = clock->get_frame_time();
        if (began_ == 0) began_ = now;
        double const t =
            seconds_ > 0 ? std::min(1.0, static_cast<double>(now - began_) / 1e6 / seconds_) : 1.0;
        // From 0 to 0.8 over 0.5 seconds, a frame 0.25 seconds in has t at 0.5 and sets 0.4.
        box_.set_opacity(from_ + (to_ - from_) * t);
        if (t < 1.0) return true;
        fade_ = 0;
        return false;
    });
}

void GtkHoverBox::hide() {
    box_.set_visible(false);
}

}  // namespace weft
