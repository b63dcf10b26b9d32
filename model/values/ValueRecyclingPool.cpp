#include "model/values/ValueRecyclingPool.h"

namespace weft {

ValueRecyclingPool::~ValueRecyclingPool() { Drain(); }

void ValueRecyclingPool::Add(ValueRef value) {
    if (!value) return;
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(value));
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
