/*
 * Turns points from view to map coordinates and back, and finds the note under a point. Both
 * conversions read the offset and scale from the view at each call, so no copy of either is kept
 * here. Searches by view point let the view's controller answer in the modes it handles itself,
 * then reject points outside the port, and only then ask a locator made for that one search.
 */
#include "controllers/KlxMapGeometry.h"

#include "views/map/KlxMap.h"

namespace weft {

SPoint KlxMapGeometry::offset() const {
    auto map = mapView();
    return map != nullptr ? map->offset() : SPoint();
}

void KlxMapGeometry::setOffset(SPoint const& offset) const {
    if (auto map = mapView()) map->setOffset(offset);
}

// With an offset of (100, 50) and a scale of 2, the view point (300, 250) gives (200 / 2, 200 /
// 2), the map point (100, 100).
SPoint KlxMapGeometry::mapPointFor(SPoint const& viewPoint) const {
    SPoint const origin = offset();
    double const scale = mapScale();
    return SPoint((viewPoint.x - origin.x) / scale, (viewPoint.y - origin.y) / scale);
}

SPoint KlxMapGeometry::screenPointFor(SPoint const& mapPoint) const {
    SPoint const origin = offset();
    double const scale = mapScale();
    return SPoint(mapPoint.x * scale + origin.x, mapPoint.y * scale + origin.y);
}

bool KlxMapGeometry::notInView(SPoint const& viewPoint) const {
    auto map = mapView();
    return map == nullptr || !map->portRect().HitBy(viewPoint);
}

// The locator is handed bare pointers, and the shared one taken here ends with the call, so use it
// only while the view lives.
std::unique_ptr<KlxMapLocator> KlxMapGeometry::createLocator() const {
    auto map = mapView();
    return std::make_unique<KlxMapLocator>(map.get(), map != nullptr ? map->parent() : nullptr);
}

Node* KlxMapGeometry::nodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding) const {
    auto map = mapView();
    if (map == nullptr) return nullptr;
    if (map->usingAttributeBrowser())
        return map->viewController() != nullptr ? map->viewController()->attributeBrowserNodeAt(viewPoint)
                                                : nullptr;
    if (notInView(viewPoint)) return nullptr;
    return createLocator()->nodeAtScreen(viewPoint, excluding);
}

Node* KlxMapGeometry::linkableNodeAtScreen(SPoint const& viewPoint, Node* excluding) const {
    auto map = mapView();
    if (map == nullptr) return nullptr;
    MapViewController* controller = map->viewController();
    if (map->usingAttributeBrowser())
        return controller != nullptr ? controller->attributeBrowserNodeAt(viewPoint) : nullptr;
    if (map->isTreemap()) return controller != nullptr ? controller->treemapNodeAt(viewPoint) : nullptr;
    if (notInView(viewPoint)) return nullptr;
    return createLocator()->linkableNodeAtScreen(viewPoint, excluding);
}

// Takes a map point, so neither the port nor the controller's modes are asked.
Node* KlxMapGeometry::potentialContainerAt(SPoint const& mapPoint, NodeVector const& excluding) const {
    std::unique_ptr<KlxMapLocator> locator = createLocator();
    locator->setOnlyContainers(true);
    return locator->nodeAtMapPosition(mapPoint, excluding);
}

}  // namespace weft
