/*
 * Links a pressed part to the item it belongs to. The way runs from View to the controller and on
 * to the map, and each step passes a missing link on as null, zero or empty. Selecting and the
 * conversion of event points build on the same lookups.
 */
#include "views/map/items/MapItemPart.h"

#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemView.h"

namespace weft {

MapItemPart::MapItemPart(KlxPartCode code, MapItemView& view)
    : code_(code), view_(&view), viewAlive_(view.lifeline()) {}

MapItemView* MapItemPart::View() const {
    // The raw pointer is handed out only while the view's lifeline exists. Reading view_ directly
    // would skip this test and could reach a deleted view.
    return viewAlive_.expired() ? nullptr : view_;
}

LayoutInfo* MapItemPart::Info() const {
    MapItemView* view = View();
    return view != nullptr ? view->Info() : nullptr;
}

MapItemController* MapItemPart::Controller() const {
    MapItemView* view = View();
    return view != nullptr ? view->controller() : nullptr;
}

std::shared_ptr<KlxMap> MapItemPart::MapView() const {
    MapItemController* controller = Controller();
    return controller != nullptr ? controller->mapView() : nullptr;
}

MapItemGeometry* MapItemPart::Geometry() const {
    MapItemView* view = View();
    return view != nullptr ? view->geometry() : nullptr;
}

std::shared_ptr<platform::UndoManager> MapItemPart::UndoManager() const {
    auto map = MapView();
    return map != nullptr ? map->undoManager() : nullptr;
}

double MapItemPart::Margin() const {
    MapItemView* view = View();
    return view != nullptr ? view->margin() : 0;
}

std::string MapItemPart::TimelineStartAttribute() const {
    auto map = MapView();
    return map != nullptr ? map->timelineStartAttribute() : std::string();
}

std::string MapItemPart::TimelineEndAttribute() const {
    auto map = MapView();
    return map != nullptr ? map->timelineEndAttribute() : std::string();
}

MapItemPart::Menu MapItemPart::MenuForEvent(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    // Selecting comes before the answer, so that the menu opens on a note that is already
    // selected.
    if (record != nullptr && !record->IsSelected()) Select(event);
    return Menu::kItem;
}

void MapItemPart::Select(ItemMouseEvent const& event) {
    if (MapItemView* view = View()) view->select(event.modifiers);
}

// Adds the frame's origin to the item's own coordinates: a press at (5, 8) in an item at (100, 40)
// gives (105, 48). Once the view has gone, the location comes back unchanged.
SPoint MapItemPart::ViewPoint(ItemMouseEvent const& event) const {
    MapItemView* view = View();
    if (view == nullptr) return event.location;
    SRect const frame = view->Frame();
    return SPoint(event.location.x + frame.Left(), event.location.y + frame.Top());
}

SPoint MapItemPart::MapPoint(ItemMouseEvent const& event) const {
    auto map = MapView();
    SPoint const point = ViewPoint(event);
    // Without a map or its geometry the point stays in the map view's coordinates, not in map
    // units.
    return map != nullptr && map->geometry() != nullptr ? map->geometry()->mapPointFor(point) : point;
}

}  // namespace weft
