#pragma once

#include <gtkmm/drawingarea.h>

#include <functional>
#include <memory>

#include "foundation/graphics/SPoint.h"

namespace weft {

class KlxParkingSpaceView;

// The widget of a parking space: it draws the space and hands the first button's presses,
// drags and releases to it, each with the point's place in the map view, where a link dragged
// from it is drawn and ends. Main thread only.
class GtkParkingSpace : public Gtk::DrawingArea {
public:
    // Where a point of this widget lies in the map view.
    using ViewPointFor = std::function<SPoint(Gtk::Widget& widget, SPoint const& point)>;

    explicit GtkParkingSpace(ViewPointFor viewPointFor);
    GtkParkingSpace(GtkParkingSpace const&) = delete;
    GtkParkingSpace& operator=(GtkParkingSpace const&) = delete;

    // The space this widget shows; whoever made it keeps it.
    void attach(std::shared_ptr<KlxParkingSpaceView> space);

private:
    SPoint viewPoint(SPoint const& point) { return viewPointFor_(*this, point); }

    ViewPointFor viewPointFor_;
    std::weak_ptr<KlxParkingSpaceView> space_;
    SPoint pressedAt_;
};

}  // namespace weft
