/*
 * Declares the locking edit, which relies on its base for the walk over the notes.
 */
#pragma once

#include <unordered_map>

#include "actions/bundles/NodeBundleAction.h"
#include "actions/attributes/OwnValue.h"

namespace weft {

// Locks or unlocks every note.
class BundleLockAction : public NodeBundleAction {
public:
    BundleLockAction(NodeVector const& notes, bool lock);

protected:
    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    bool lock_;
    // Keyed by original notes, since the base resolves aliases before the copies are taken.
    std::unordered_map<Node const*, OwnCopy> old_;
};

}  // namespace weft
