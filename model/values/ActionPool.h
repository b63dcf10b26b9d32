#pragma once

#include <memory>
#include <mutex>
#include <set>

namespace weft {

class Action;

// Keeps the compiled actions of freed string values and lets them go in large batches.
// The pool holds a share of each action, so an action that a clone still uses lives on
// after the purge until its last holder lets it go.
class ActionPool {
public:
    static constexpr std::size_t kPurgeThreshold = 5000;

    ActionPool() = default;
    virtual ~ActionPool() = default;
    ActionPool(ActionPool const&) = delete;
    ActionPool& operator=(ActionPool const&) = delete;

    // The process-wide pool.
    static ActionPool& TheActionPool();

    virtual void Add(std::shared_ptr<Action> action);
    // Below kPurgeThreshold actions nothing happens; otherwise the pool lets all of them go.
    virtual void Cleanup();
    std::size_t size() const;

private:
    mutable std::mutex lock_;
    std::set<std::shared_ptr<Action>> actions_;
};

}  // namespace weft
