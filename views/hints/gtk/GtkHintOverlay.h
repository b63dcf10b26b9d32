#pragma once

#include <gtkmm/drawingarea.h>

#include <memory>

namespace weft {

class KlxHintView;

// The widget of the hint overlay, laid over the view: it draws the hints and shows, hides and
// fades as the overlay says. Clicks pass through it to the view below.
class GtkHintOverlay {
public:
    GtkHintOverlay();
    ~GtkHintOverlay();
    GtkHintOverlay(GtkHintOverlay const&) = delete;
    GtkHintOverlay& operator=(GtkHintOverlay const&) = delete;

    // The overlay this widget shows; whoever made it keeps it.
    void attach(std::shared_ptr<KlxHintView> hints);
    Gtk::DrawingArea& widget() { return canvas_; }

private:
    void changed();
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);

    Gtk::DrawingArea canvas_;
    std::weak_ptr<KlxHintView> hints_;
};

}  // namespace weft
