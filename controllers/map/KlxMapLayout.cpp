#include "controllers/map/KlxMapLayout.h"

#include <chrono>
#include <vector>

#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutPolicy.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// How long a layout asked for from another thread waits for the main thread.
constexpr std::chrono::milliseconds kMainThreadWait(2000);

}  // namespace

LayoutPolicy* KlxMapLayout::layoutPolicy() const {
    auto map = mapView_.lock();
    return map != nullptr ? map->layoutPolicy() : nullptr;
}

bool KlxMapLayout::closing() const {
    auto map = mapView_.lock();
    return map == nullptr || map->closing();
}

void KlxMapLayout::resetLayout() {
    auto map = mapView_.lock();
    if (map == nullptr || map->closing()) return;
    // Only the records whose items stand in the view have anything to give back: a walk of every
    // record would cost as much as the notes near the view.
    std::vector<LayoutInfo*> shown;
    for (ItemView* item : map->subviews())
        if (LayoutInfo* record = item->Info(); record != nullptr && map->GetLayout().Has(record) && !record->IsHidden())
            shown.push_back(record);
    for (LayoutInfo* record : shown) map->RecycleView(record);
    map->GetLayout().Reset();
    map->resetGuidesFor(map->GetLayout());
}

void KlxMapLayout::updateGeometry() {
    if (platform::IsMainThread()) {
        updateLayout();
        return;
    }
    if (!platform::RunOnMainWithTimeout(kMainThreadWait, [this] { updateLayout(); }))
        platform::Log(platform::LogLevel::Error, "A layout asked for from another thread timed out");
}

void KlxMapLayout::updateLayout() {
    auto map = mapView_.lock();
    if (map == nullptr || map->layoutPolicy() == nullptr || map->closing()) return;
    if (MapViewController* controller = map->viewController()) controller->willUpdateLayout();
    // The records a map that gave way to this view left are kept for its return, untouched.
    map->GetLayout().KeepApart();
    map->GetLayout().Apply([](LayoutInfo* record) { record->SetInUse(false); });
    map->resetGuides();
    if (cannotAnimate())
        updateLayoutWithoutAnimation();
    else
        updateLayoutWithAnimation();
}

void KlxMapLayout::updateLayoutWithoutAnimation() {
    auto map = mapView_.lock();
    LayoutPolicy* policy = map != nullptr ? map->layoutPolicy() : nullptr;
    if (policy == nullptr) return;
    StAnimationDuration immediate(0);
    Node* container = map->parent();
    policy->Prepare(map, map, container);
    policy->Layout(map, map, container);
    policy->Finish(map, map, container);
}

void KlxMapLayout::updateLayoutWithAnimation() {
    auto map = mapView_.lock();
    if (map == nullptr || map->layoutPolicy() == nullptr) return;
    // The policy is shared, so the completion keeps it even when the view changes type.
    std::shared_ptr<LayoutPolicy> policy = map->layoutPolicy()->shared_from_this();
    Node* container = map->parent();
    std::weak_ptr<KlxMap> weak = map;
    AnimationContext::RunGroup(
        AnimationContext::CurrentTiming(),
        [&] {
            policy->Prepare(map, map, container);
            policy->Layout(map, map, container);
        },
        [weak, policy] {
            auto view = weak.lock();
            if (view == nullptr || view->documentHasBeenClosed()) return;
            policy->Finish(view, view, view->parent());
            view->redrawItems();
        });
}

bool KlxMapLayout::cannotAnimate() const {
    auto map = mapView_.lock();
    if (map == nullptr) return true;
    MapViewController* controller = map->viewController();
    if (controller != nullptr && controller->isTest()) return true;
    if (map->suspendAnimation()) return true;
    if (!platform::IsMainThread()) return false;
    if (controller != nullptr && !controller->windowIsVisible()) return true;
    LayoutPolicy* policy = map->layoutPolicy();
    return policy != nullptr && policy->DontAnimate();
}

}  // namespace weft
