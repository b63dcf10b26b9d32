#pragma once

#include <memory>

#include "actions/bundles/BundleCopyAction.h"

namespace weft {

// Makes an alias of each note of a set; hidden notes and notes that cannot be aliased are
// skipped.
class BundleAliasAction : public BundleCopyAction {
public:
    // Into parent after elder, each alias after the one before.
    BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder);
    // Dropped at (x, y) in parent, each keeping its offset from the dragged note; done at once.
    BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, double x, double y);
    // Each alias right after its note, 0.5 right of and below it.
    explicit BundleAliasAction(NodeVector const& notes);

    std::unique_ptr<LAction> Clone() const override;

protected:
    BundleAliasAction(BundleAliasAction const&) = default;

    Node* MakeCopy(Node* note, Node* container) const override;
    SPoint Beside(Node* note) const override;
    double Nudge() const override { return 0.5; }
};

}  // namespace weft
