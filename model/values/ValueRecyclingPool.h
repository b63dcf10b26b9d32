#pragma once

#include <mutex>
#include <vector>

#include "model/values/Value.h"

namespace weft {

// The point through which a document gives its values back. Add lets go of a value at once,
// so replaced values never pile up; a value someone still holds lives on through its count.
class ValueRecyclingPool {
public:
    static constexpr std::size_t kDrainThreshold = 1000;

    ValueRecyclingPool() = default;
    virtual ~ValueRecyclingPool();
    ValueRecyclingPool(ValueRecyclingPool const&) = delete;
    ValueRecyclingPool& operator=(ValueRecyclingPool const&) = delete;

    // Releases the value at once; it does not enter the pending list.
    virtual void Add(ValueRef value);
    // Lets go of every pending value.
    virtual void Drain();
    // Drains once kDrainThreshold values are pending.
    virtual void DrainIfNeeded();
    virtual std::size_t PoolSize() const;

private:
    mutable std::mutex lock_;
    std::vector<ValueRef> pending_;
};

}  // namespace weft
