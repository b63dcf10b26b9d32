/*
 * Turns the kind of a drop into the matching action and hands its ownership to the caller.
 * MakeAfter serves drops between siblings, MakeAt drops at a point on a map. A move comes back
 * with its places recorded but not yet carried out, so it takes effect only when it is redone.
 */
#include "actions/bundles/BundleMoveMaker.h"

#include "actions/bundles/BundleAliasAction.h"
#include "actions/bundles/BundleDuplicateAction.h"
#include "actions/bundles/BundleMoveAction.h"

namespace weft {

std::unique_ptr<LAction> BundleMoveMaker::MakeAfter(Kind kind, Node* note, NodeVector const& others,
                                                    Node* parent, Node* elder) const {
    // Move leaves the switch, so the return below serves it and also any kind that has no case
    // here.
    switch (kind) {
        case Kind::kAlias:
            return std::make_unique<BundleAliasAction>(note, others, parent, elder);
        case Kind::kDuplicate:
            return std::make_unique<BundleDuplicateAction>(note, others, parent, elder);
        case Kind::kMove:
            break;
    }
    return std::make_unique<BundleMoveAction>(note, others, parent, elder);
}

// Copies dropped at a point find their elder from the point; a moved note is given one.
std::unique_ptr<LAction> BundleMoveMaker::MakeAt(Kind kind, Node* note, NodeVector const& others,
                                                 Node* parent, Node* elder, double x, double y) const {
    switch (kind) {
        case Kind::kAlias:
            return std::make_unique<BundleAliasAction>(note, others, parent, x, y);
        case Kind::kDuplicate:
            return std::make_unique<BundleDuplicateAction>(note, others, parent, x, y);
        case Kind::kMove:
            break;
    }
    // The elder comes before the point here, and serves only the notes that are not yet in parent.
    return std::make_unique<BundleMoveAction>(note, others, parent, elder, x, y);
}

}  // namespace weft
