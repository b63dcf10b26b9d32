#pragma once

#include <gtkmm/drawingarea.h>

#include <functional>
#include <memory>

#include "foundation/graphics/SPoint.h"

namespace weft {

class KlxParkingSpaceView;

// The widget of a parking space: it draws the space and hands the first button's presses,
// drags and releases to it, each with the point's place on the map. Main thread only.
class GtkParkingSpace : public Gtk::DrawingArea {
public:
    // Where a point of this widget lies on the map.
    using MapPointFor = std::function<SPoint(Gtk::Widget& widget, SPoint const& point)>;

    explicit GtkParkingSpace(MapPointFor mapPointFor);
    GtkParkingSpace(GtkParkingSpace const&) = delete;
    GtkParkingSpace& operator=(GtkParkingSpace const&) = delete;

    // The space this widget shows; whoever made it keeps it.
    void attach(std::shared_ptr<KlxParkingSpaceView> space);

private:
    SPoint mapPoint(SPoint const& point) { return mapPointFor_(*this, point); }

    MapPointFor mapPointFor_;
    std::weak_ptr<KlxParkingSpaceView> space_;
    SPoint pressedAt_;
};

}  // namespace weft
