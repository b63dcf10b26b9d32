/*
 * Raises the holder's ignore depth on construction and lowers it on destruction, so two nested
 * scopes take it through 0, 1, 2, 1, 0.
 */
#include "model/changes/StIgnoreChanges.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

StIgnoreChanges::StIgnoreChanges(ChangeHolder* holder) : holder_(holder) {
    Begin();
}

StIgnoreChanges::StIgnoreChanges(Node const* note)
    : holder_(note != nullptr ? note->GetHypertext() : nullptr) {
    Begin();
}

void StIgnoreChanges::Begin() {
    if (holder_ == nullptr) return;
    std::lock_guard guard(holder_->Lock());
    holder_->IgnoreChanges(holder_->IgnoringChanges() + 1);
}

StIgnoreChanges::~StIgnoreChanges() {
    if (holder_ == nullptr) return;
    std::lock_guard guard(holder_->Lock());
    // Read afresh, not remembered from the start, so scopes may end in any order.
    int depth = holder_->IgnoringChanges();
    if (depth > 0) holder_->IgnoreChanges(depth - 1);
}

}  // namespace weft
