/*
 * Writes one width to the "Border" attribute of a set of notes and reports each as changed. The
 * constructor copies the earlier values first, and undo restores from those copies.
 */
#include "actions/bundles/BundleBorderWidthAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"

namespace weft {

BundleBorderWidthAction::BundleBorderWidthAction(NodeVector const& notes, std::int32_t width)
    : NodeBundleAction(notes, false, Aliases::kOriginals), width_(width) {
    for (auto const& handle : Notes())
        if (Node* note = handle.Get()) old_[note] = OwnCopy::Take(note, "Border");
}

void BundleBorderWidthAction::DoOne(Node* note) {
    note->SetLong("Border", width_);
    note->Changed(ChangedNode);
}

void BundleBorderWidthAction::UndoOne(Node* note) {
    if (auto old = old_.find(note); old != old_.end()) old->second.Restore(note, "Border");
    note->Changed(ChangedNode);
}

}  // namespace weft
