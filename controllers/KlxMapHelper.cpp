/*
 * Forwards each request to the view, locked anew for the length of the call so that it cannot go
 * away midway. Before a view is bound, or once it is gone, the pointer getters answer null, the
 * scale is zero, a layout record is the null object, and the actions do nothing. GetLayout() alone
 * has no such fallback and needs a live view.
 */
#include "controllers/KlxMapHelper.h"

#include "model/collections/NodeVector.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/KlxMap.h"

namespace weft {

Node* KlxMapHelper::parent() const {
    auto map = mapView();
    return map != nullptr ? map->parent() : nullptr;
}
Hypertext* KlxMapHelper::hypertext() const {
    auto map = mapView();
    return map != nullptr ? map->hypertext() : nullptr;
}
MapViewController* KlxMapHelper::viewController() const {
    auto map = mapView();
    return map != nullptr ? map->viewController() : nullptr;
}
// Shared, unlike the bare pointers the other getters return: the caller's copy keeps the manager
// alive even after the view lets go of it.
std::shared_ptr<platform::UndoManager> KlxMapHelper::undoManager() const {
    auto map = mapView();
    return map != nullptr ? map->undoManager() : nullptr;
}
ViewState* KlxMapHelper::viewState() const {
    auto map = mapView();
    return map != nullptr ? map->viewState() : nullptr;
}
MapCommands* KlxMapHelper::commands() const {
    auto map = mapView();
    return map != nullptr ? map->commands() : nullptr;
}
Hypertext* KlxMapHelper::document() const {
    auto map = mapView();
    return map != nullptr ? map->document() : nullptr;
}
DrawingPolicy* KlxMapHelper::drawingPolicy() const {
    auto map = mapView();
    return map != nullptr ? map->drawingPolicy() : nullptr;
}
LayoutPolicy* KlxMapHelper::layoutPolicy() const {
    auto map = mapView();
    return map != nullptr ? map->layoutPolicy() : nullptr;
}
bool KlxMapHelper::isOutline() const {
    auto map = mapView();
    return map != nullptr && map->isOutline();
}
LayoutInfo* KlxMapHelper::infoFor(Node const* note) const {
    auto map = mapView();
    return map != nullptr ? map->InfoFor(note) : LayoutInfo::NullObject;
}
// Zero stands for a missing view here, so code that divides by the scale needs a bound view.
double KlxMapHelper::mapScale() const {
    auto map = mapView();
    return map != nullptr ? map->mapScale() : 0;
}
void KlxMapHelper::setScale(double scale) const {
    if (auto map = mapView()) map->setMapScale(scale);
}
// A missing view counts as closed, so work that asks this first stops in both cases.
bool KlxMapHelper::documentHasBeenClosed() const {
    auto map = mapView();
    return map == nullptr || map->documentHasBeenClosed();
}
void KlxMapHelper::updateTextAndLayoutImmediately() const {
    if (auto map = mapView()) map->updateTextAndLayoutImmediately();
}
void KlxMapHelper::viewStateHasChanged() const {
    if (auto map = mapView()) map->viewStateHasChanged();
}
void KlxMapHelper::doLayoutAndRedraw() const {
    if (auto map = mapView()) map->doLayoutAndRedraw();
}
void KlxMapHelper::redrawItems() const {
    if (auto map = mapView()) map->redrawItems();
}
void KlxMapHelper::toggleExpand(Node* note) const {
    if (auto map = mapView()) map->toggleExpand(NodeVector(note));
}

LayoutInfo* KlxMapHelper::InfoFor(Node const* note) {
    return infoFor(note);
}

LayoutInfo* KlxMapHelper::InfoFor(Node const* note, bool canCreate) {
    auto map = mapView();
    return map != nullptr ? map->InfoFor(note, canCreate) : LayoutInfo::NullObject;
}

// A reference has no null to fall back on. The lock ends with the return, so the reference must
// not be kept beyond the view's life.
LayoutMap& KlxMapHelper::GetLayout() {
    // Only asked of a helper whose view is alive: the view owns the map.
    return mapView()->GetLayout();
}

}  // namespace weft
