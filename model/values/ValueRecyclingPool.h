#pragma once

#include <mutex>
#include <vector>

#include "model/values/Value.h"

namespace weft {

// The point through which a document gives its values back. Values given back wait in the
// pending list and are let go in batches, outside whatever lock the giver held; a value that
// someone still holds lives on through its count.
class ValueRecyclingPool {
public:
    // DrainIfNeeded lets the pending values go from this many on.
    static constexpr std::size_t kDrainThreshold = 1000;
    // A pool that nobody drains lets its values go itself at this many.
    static constexpr std::size_t kMostPending = 10 * kDrainThreshold;

    ValueRecyclingPool() = default;
    virtual ~ValueRecyclingPool();
    ValueRecyclingPool(ValueRecyclingPool const&) = delete;
    ValueRecyclingPool& operator=(ValueRecyclingPool const&) = delete;

    // Queues the value; null is ignored.
    virtual void Add(ValueRef value);
    // Lets go of every pending value.
    virtual void Drain();
    // Drains once kDrainThreshold values are pending.
    virtual void DrainIfNeeded();
    // The number of pending values.
    virtual std::size_t PoolSize() const;

private:
    mutable std::mutex lock_;
    std::vector<ValueRef> pending_;
};

}  // namespace weft
