#include "model/changes/StChanges.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

StChanges::StChanges(Hypertext const* document) : holder_(const_cast<Hypertext*>(document)) {
    Begin();
}

StChanges::StChanges(ChangeHolder* holder) : holder_(holder) {
    Begin();
}

StChanges::StChanges(Node const* note) : holder_(note != nullptr ? note->GetHypertext() : nullptr) {
    Begin();
}

StChanges::StChanges(NodeFacade const& facade) : holder_(facade.GetChangeHolder()) {
    Begin();
}

void StChanges::Begin() {
    if (holder_ == nullptr) return;
    std::lock_guard guard(holder_->Lock());
    holder_->AccumulateChanges(holder_->AccumulatingChanges() + 1);
}

// The depth is read afresh, so a batch ends correctly even when inner ones ended out of
// order. The delivery runs after the lock is let go, so views are never called under it; it
// delivers nothing if another thread opened a batch meanwhile.
StChanges::~StChanges() {
    if (holder_ == nullptr) return;
    bool outermost = false;
    {
        std::lock_guard guard(holder_->Lock());
        int depth = holder_->AccumulatingChanges();
        if (depth > 0) {
            holder_->HoldChanges(depth - 1);
            outermost = depth == 1;
        }
    }
    if (outermost) holder_->DoChanges();
}

}  // namespace weft
