#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <functional>

#include "views/map/drawing/HoverController.h"

namespace weft {

// The hover box on screen: a translucent black box with the text in white, laid over the map
// in its overlay. The map's coordinates are the overlay's; the pointer comes from whoever
// shows the map. Main thread only.
class GtkHoverBox : public HoverController::Box {
public:
    using Pointer = std::function<SPoint()>;
    using ButtonDown = std::function<bool()>;

    GtkHoverBox(Gtk::Overlay& overlay, Pointer pointer, ButtonDown buttonDown);
    ~GtkHoverBox() override;
    GtkHoverBox(GtkHoverBox const&) = delete;
    GtkHoverBox& operator=(GtkHoverBox const&) = delete;

    void show(SRect const& location, std::string const& message, SFont const& font) override;
    void fadeTo(double alpha, double seconds) override;
    void hide() override;
    bool isShowing() const override { return box_.get_visible(); }
    SPoint pointer() const override { return pointer_ ? pointer_() : SPoint(); }
    bool mouseButtonDown() const override { return buttonDown_ && buttonDown_(); }

    Gtk::Box& widget() { return box_; }
    Gtk::Label& text() { return text_; }

private:
    Gtk::Overlay& overlay_;
    Pointer pointer_;
    ButtonDown buttonDown_;
    Gtk::Box box_;
    Gtk::Label text_;
    guint fade_ = 0;
    double from_ = 0;
    double to_ = 0;
    double seconds_ = 0;
    gint64 began_ = 0;
};

}  // namespace weft
