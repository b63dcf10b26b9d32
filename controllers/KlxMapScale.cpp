/*
 * Changes the zoom while one map point stays where the reader sees it. A change takes mapCenter
 * first; applyScale then stores the scale, has the view laid out, scrolls the point back into
 * place and tells the item views. setMapScale adds an undo step on top of changedScale, while the
 * quick zoom registers none. The scale is kept as a double but passes through float on these
 * paths.
 */
#include "controllers/KlxMapScale.h"

#include <libintl.h>

#include <memory>
#include <vector>

#include "platform/UndoManager.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

void KlxMapScale::setMapScale(double scale) {
    if (auto undo = undoManager()) {
        // The step goes back through the view, so it does nothing once the view has gone.
        std::weak_ptr<KlxMap> weakMap = mapView();
        // Copied, since scale_ changes below. Going from 32 to 64 registers 32; undoing calls
        // setMapScale(32), which registers 64 in its turn.
        double const old = scale_;
        undo->Register([weakMap, old] {
            if (auto map = weakMap.lock()) map->setMapScale(old);
        });
        undo->SetActionName(gettext("Change Scale"));
    }
    changedScale(static_cast<float>(scale));
}

void KlxMapScale::changedScale(float scale) {
    auto map = mapView();
    if (map == nullptr || map->parent() == nullptr) return;
    StAnimationDuration immediate(0);
    // mapCenter() is evaluated before applyScale starts, so it still answers for the old scale.
    applyScale(scale, mapCenter());
    map->setNeedsDisplay();
}

void KlxMapScale::changedScaleAnimate(float scale) {
    auto map = mapView();
    if (map == nullptr || map->parent() == nullptr) return;
    SPoint const center = mapCenter();
    std::weak_ptr<KlxMap> weakMap = map;
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault, [this, scale, center] { applyScale(scale, center); },
        // The group may end after the view has closed; the helper goes with the view.
        [this, weakMap] {
            auto shown = weakMap.lock();
            if (shown == nullptr) return;
            shown->viewStateHasChanged();
            notifySubviews();
            shown->setNeedsDisplay();
        });
}

void KlxMapScale::applyScale(float scale, SPoint const& center) {
    auto map = mapView();
    if (map == nullptr) return;
    scale_ = scale;
    if (ViewState* state = viewState()) state->setScale(scale_);
    map->itemHasMoved();
    // Comes after the new scale and layout, since it asks the geometry where the point now lies on
    // the screen.
    updateScrollPosition(center);
    map->viewStateHasChanged();
    notifySubviews();
}

bool KlxMapScale::zoomOut() {
    // A second call would save the quarter scale as the one to return to. From 32 the view goes to
    // 8, and zoomBack restores 32.
    if (zoomedOut_) return false;
    zoomedOut_ = true;
    savedScale_ = scale_;
    changedScaleAnimate(static_cast<float>(scale_ * 0.25));
    return true;
}

bool KlxMapScale::zoomBack() {
    if (!zoomedOut_) return false;
    zoomedOut_ = false;
    changedScale(static_cast<float>(savedScale_));
    return true;
}

SPoint KlxMapScale::mapCenter() const {
    auto map = mapView();
    MapGeometry const* geometry = map != nullptr ? map->geometry() : nullptr;
    if (geometry == nullptr) return SPoint();
    SRect const port = map->portRect();
    return geometry->mapPointFor(map->isMap() ? port.Center() : port.TopLeft());
}

void KlxMapScale::updateScrollPosition(SPoint const& mapPoint) const {
    auto map = mapView();
    MapGeometry const* geometry = map != nullptr ? map->geometry() : nullptr;
    if (geometry == nullptr) return;
    SPoint target = geometry->screenPointFor(mapPoint);
    if (map->isMap()) {
        SRect const port = map->portRect();
        // Puts the point in the middle: with a port of 800 by 600 and the point at (1000, 700),
        // the view scrolls to (600, 400).
        target = SPoint(target.x - port.Width() / 2, target.y - port.Height() / 2);
    }
    map->scrollToPoint(target);
}

void KlxMapScale::notifySubviews() const {
    auto map = mapView();
    if (map == nullptr) return;
    // A copy: an item redrawing may change the list.
    std::vector<ItemView*> const views = map->subviews();
    for (ItemView* view : views)
        if (auto* item = dynamic_cast<MapItemView*>(view)) item->changedScale();
}

}  // namespace weft
