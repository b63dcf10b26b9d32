#pragma once

#include <memory>
#include <utility>

#include "actions/undo/KlxUndoable.h"

namespace weft {

// An undo record performed on something it does not own and that may go before it: a
// document (through its token), a view, a tab strip. It reaches the target only through a
// weak pointer, so once the target has gone the record does nothing.
template <class Target>
class WeakTargetUndoable : public KlxUndoable {
public:
    WeakTargetUndoable(NodeVector const& notes, std::weak_ptr<Target> target,
                       std::weak_ptr<platform::UndoManager> manager)
        : KlxUndoable(notes, std::move(manager)), target_(std::move(target)) {}

    void Perform() final {
        if (auto target = target_.lock()) PerformOn(*target);
    }

protected:
    std::weak_ptr<Target> const& WeakTarget() const { return target_; }
    // Writes the copied state back to the target, which is alive for the call.
    virtual void PerformOn(Target& target) = 0;

private:
    std::weak_ptr<Target> target_;
};

}  // namespace weft
