#include "model/values/ActionPool.h"

#include "model/language/Action.h"

namespace weft {

ActionPool& ActionPool::TheActionPool() {
    static ActionPool* const pool = new ActionPool;  // lives until the process ends
    return *pool;
}

void ActionPool::Add(std::shared_ptr<Action> action) {
    if (!action) return;
    std::lock_guard guard(lock_);
    actions_.insert(std::move(action));
}

void ActionPool::Cleanup() {
    std::set<std::shared_ptr<Action>> released;
    {
        std::lock_guard guard(lock_);
        if (actions_.size() < kPurgeThreshold) return;
        released.swap(actions_);
    }
    // The shares are given up outside the lock: destroying an action may free values.
}

std::size_t ActionPool::size() const {
    std::lock_guard guard(lock_);
    return actions_.size();
}

}  // namespace weft
