/*
 * Connects a GTK drawing area to a parking space view, which does its own drawing and mouse
 * handling. The space is held weakly and locked for each draw or gesture event, so the widget
 * stays blank and idle once the space is gone. Each event passes the point twice, in widget
 * coordinates and in map view coordinates.
 */
#include "controllers/linking/gtk/GtkParkingSpace.h"

#include <gtkmm/gestureclick.h>
#include <gtkmm/gesturedrag.h>

#include "controllers/linking/KlxParkingSpaceView.h"
#include "foundation/graphics/DC.h"

namespace weft {

GtkParkingSpace::GtkParkingSpace(ViewPointFor viewPointFor) : viewPointFor_(std::move(viewPointFor)) {
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int, int) {
        auto space = space_.lock();
        if (space == nullptr) return;
        QuartzDC dc(cr->cobj());
        space->draw(&dc);
    });
    auto drag = Gtk::GestureDrag::create();
    drag->set_button(1);
    drag->signal_drag_begin().connect([this](double x, double y) {
        pressedAt_ = SPoint(x, y);
        if (auto space = space_.lock()) space->mouseDown(pressedAt_, viewPoint(pressedAt_));
    });
    drag->signal_drag_update().connect([this](double dx, double dy) {
        // GTK reports updates as offsets from the press, not positions: a press at (20, 10) with
        // an offset of (5, -3) is the point (25, 7).
        SPoint const point(pressedAt_.x + dx, pressedAt_.y + dy);
        if (auto space = space_.lock()) space->mouseDragged(point, viewPoint(point));
    });
    drag->signal_drag_end().connect([this](double dx, double dy) {
        SPoint const point(pressedAt_.x + dx, pressedAt_.y + dy);
        if (auto space = space_.lock()) space->mouseUp(point, viewPoint(point));
    });
    add_controller(drag);
}

void GtkParkingSpace::attach(std::shared_ptr<KlxParkingSpaceView> space) {
    // The content size uses the right and bottom edges rather than width and height, so bounds
    // running from 10 to 110 ask for 110 and nothing is cut off. The space must not be null.
    SRect const bounds = space->bounds();
    set_content_width(static_cast<int>(bounds.Right()));
    set_content_height(static_cast<int>(bounds.Bottom()));
    space_ = std::move(space);
    queue_draw();
}

}  // namespace weft
