#pragma once

#include <memory>
#include <vector>

namespace weft {

class MapItemController;

// Item controllers that left their notes, kept for the next notes that need one: the last
// one put in comes out first. Destroying the pool drains it.
class RecyclingPool {
public:
    RecyclingPool();
    ~RecyclingPool();
    RecyclingPool(RecyclingPool const&) = delete;
    RecyclingPool& operator=(RecyclingPool const&) = delete;

    // Clears the controller's item for reuse and keeps it; none is ignored.
    void recycle(std::shared_ptr<MapItemController> controller);
    // None when the pool is empty.
    std::shared_ptr<MapItemController> recycledController();
    std::size_t count() const { return itemControllers_.size(); }
    bool empty() const { return itemControllers_.empty(); }
    // Closes every kept item and lets the controllers go.
    void drain();

private:
    std::vector<std::shared_ptr<MapItemController>> itemControllers_;
};

}  // namespace weft
