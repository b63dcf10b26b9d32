#pragma once

#include <memory>

#include "actions/bundles/BundleCopyAction.h"

namespace weft {

// Duplicates a set of notes, each with its values, text and outbound links. Into an agent only
// adornments are duplicated.
class BundleDuplicateAction : public BundleCopyAction {
public:
    // Into parent, the dragged note's duplicate after elder and each other after the one before.
    BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder);
    // Dropped at (x, y) in parent, each keeping its offset from the dragged note; done at once.
    BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent, double x, double y);
    // Each duplicate right after its note, Width + 0.5 to its right.
    explicit BundleDuplicateAction(NodeVector const& notes);

    std::unique_ptr<LAction> Clone() const override;

protected:
    BundleDuplicateAction(BundleDuplicateAction const&) = default;

    // A copy of the note with the note's prototype.
    Node* MakeCopy(Node* note, Node* container) const override;
    SPoint Beside(Node* note) const override;
    bool DraggedFollowsElder() const override { return true; }
};

}  // namespace weft
