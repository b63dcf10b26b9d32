#include "model/values/ValueRecyclingPool.h"

namespace weft {

ValueRecyclingPool::~ValueRecyclingPool() {
    Drain();
}

void ValueRecyclingPool::Add(ValueRef value) {
    // Given back at once; a reader that still holds the value keeps it through its count.
    value = nullptr;
}

void ValueRecyclingPool::Drain() {
    std::vector<ValueRef> taken;
    {
        std::lock_guard guard(lock_);
        taken.swap(pending_);
    }
    // The references are given back outside the lock, in list order.
    for (auto& value : taken) value = nullptr;
}

void ValueRecyclingPool::DrainIfNeeded() {
    if (PoolSize() >= kDrainThreshold) Drain();
}

std::size_t ValueRecyclingPool::PoolSize() const {
    std::lock_guard guard(lock_);
    return pending_.size();
}

}  // namespace weft
