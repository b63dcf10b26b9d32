/*
 * Makes aliases through the copying steps of the base class, supplying only how one copy is made
 * and where it goes. The work happens in the constructors.
 */
#include "actions/bundles/BundleAliasAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"

namespace weft {

BundleAliasAction::BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder)
    : BundleCopyAction(dragged, notes, false) {
    // Called here and not in the base constructor, where the virtual calls to MakeCopy and Beside
    // could not yet reach the overrides of this class.
    PlaceCopies(parent, elder);
}

BundleAliasAction::BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, double x, double y)
    : BundleCopyAction(dragged, notes, false) {
    DropCopies(parent, x, y);
}

BundleAliasAction::BundleAliasAction(NodeVector const& notes) : BundleCopyAction(nullptr, notes, false) {
    PlaceCopies(nullptr, nullptr);
}

std::unique_ptr<LAction> BundleAliasAction::Clone() const {
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<LAction>(new BundleAliasAction(*this));
}

Node* BundleAliasAction::MakeCopy(Node* note, Node*) const {
    return note->IsHidden() ? nullptr : NodeMaker(note).MakeAlias(note);
}

SPoint BundleAliasAction::Beside(Node* note) const {
    // With the nudge of 0.5, the alias of a note at (3, 4) lands at (3.5, 4.5).
    return NodePosition(note).GetPosition();
}

}  // namespace weft
