/*
 * Collects references and drops them in bulk, when Add reaches the limit, on Drain or at
 * destruction. The list is swapped out under the lock and released after it, so a value freed then
 * could call the pool again without deadlock.
 */
#include "model/values/ValueRecyclingPool.h"

namespace weft {

namespace {

// The references are given back outside the pool's lock, in the order they came.
void LetGo(std::vector<ValueRef>& values) {
    // Clearing the vector instead would leave the order unspecified.
    for (auto& value : values) value = nullptr;
}

}  // namespace

ValueRecyclingPool::~ValueRecyclingPool() {
    Drain();
}

void ValueRecyclingPool::Add(ValueRef value) {
    if (!value) return;
    std::vector<ValueRef> taken;
    {
        std::lock_guard guard(lock_);
        pending_.push_back(std::move(value));
        if (pending_.size() >= kMostPending) taken.swap(pending_);
    }
    LetGo(taken);
}

void ValueRecyclingPool::Drain() {
    std::vector<ValueRef> taken;
    {
        std::lock_guard guard(lock_);
        taken.swap(pending_);
    }
    LetGo(taken);
}

void ValueRecyclingPool::DrainIfNeeded() {
    if (PoolSize() >= kDrainThreshold) Drain();
}

std::size_t ValueRecyclingPool::PoolSize() const {
    std::lock_guard guard(lock_);
    return pending_.size();
}

}  // namespace weft
