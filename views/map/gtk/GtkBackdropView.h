#pragma once

#include <gtkmm/drawingarea.h>

#include "views/map/drawing/BackdropView.h"

namespace weft {

// The widget behind a map's scrolled window (GtkMapShell::widget()) that shows the backdrop:
// the window stacks the map over it, so it shows through wherever the map draws nothing. It
// draws the view, tells it its size, and redraws when the view asks. Main thread only.
class GtkBackdropView : public Gtk::DrawingArea, public BackdropSurface {
public:
    GtkBackdropView();
    GtkBackdropView(GtkBackdropView const&) = delete;
    GtkBackdropView& operator=(GtkBackdropView const&) = delete;

    BackdropView& view() { return view_; }
    void setNeedsDisplay() override { queue_draw(); }

private:
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);

    BackdropView view_{*this};
};

}  // namespace weft
