/*
 * Stacks shared item controllers, cleared on the way in and handed out from the back.
 */
#include "controllers/RecyclingPool.h"

#include "views/map/items/MapItemController.h"

namespace weft {

namespace {
constexpr std::size_t kInitialRoom = 10;
}

RecyclingPool::RecyclingPool() {
    itemControllers_.reserve(kInitialRoom);
}

RecyclingPool::~RecyclingPool() {
    drain();
}

void RecyclingPool::recycle(std::shared_ptr<MapItemController> controller) {
    if (controller == nullptr) return;
    // Cleared before it is stored, so whatever recycledController returns is ready for another
    // note.
    controller->willBeRecycled();
    itemControllers_.push_back(std::move(controller));
}

std::shared_ptr<MapItemController> RecyclingPool::recycledController() {
    if (itemControllers_.empty()) return nullptr;
    std::shared_ptr<MapItemController> controller = std::move(itemControllers_.back());
    itemControllers_.pop_back();
    return controller;
}

void RecyclingPool::drain() {
    // The views close while their controllers are still held; a second drain finds nothing to
    // close.
    for (auto const& controller : itemControllers_) controller->itemView()->willClose();
    itemControllers_.clear();
}

}  // namespace weft
