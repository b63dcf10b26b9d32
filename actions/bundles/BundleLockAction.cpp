/*
 * Sets Lock on the notes and, on undo, puts back what the constructor copied from each of them
 * before the first redo.
 */
#include "actions/bundles/BundleLockAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"

namespace weft {

BundleLockAction::BundleLockAction(NodeVector const& notes, bool lock)
    : NodeBundleAction(notes, false, Aliases::kOriginals), lock_(lock) {
    for (auto const& handle : Notes())
        if (Node* note = handle.Get()) old_[note] = OwnCopy::Take(note, "Lock");
}

void BundleLockAction::DoOne(Node* note) {
    note->SetBoolean("Lock", lock_);
    note->Changed(ChangedNode);
}

void BundleLockAction::UndoOne(Node* note) {
    // A note without a saved copy keeps its value but is still reported as changed.
    if (auto old = old_.find(note); old != old_.end()) old->second.Restore(note, "Lock");
    note->Changed(ChangedNode);
}

}  // namespace weft
