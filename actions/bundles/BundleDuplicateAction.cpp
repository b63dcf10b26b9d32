/*
 * Supplies the copying base class with what is special to a duplicate: how one note is cloned, and
 * where the clone stands beside its note. The constructors start the placing in their own bodies,
 * because virtual calls reach the overrides below only after the base part is built.
 */
#include "actions/bundles/BundleDuplicateAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

constexpr double kGap = 0.5;

}  // namespace

BundleDuplicateAction::BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent,
                                             Node* elder)
    : BundleCopyAction(dragged, notes, false) {
    PlaceCopies(parent, elder);
}

BundleDuplicateAction::BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent, double x,
                                             double y)
    : BundleCopyAction(dragged, notes, false) {
    DropCopies(parent, x, y);
}

BundleDuplicateAction::BundleDuplicateAction(NodeVector const& notes)
    : BundleCopyAction(nullptr, notes, false) {
    PlaceCopies(nullptr, nullptr);
}

std::unique_ptr<LAction> BundleDuplicateAction::Clone() const {
    return std::unique_ptr<LAction>(new BundleDuplicateAction(*this));
}

Node* BundleDuplicateAction::MakeCopy(Node* note, Node* container) const {
    // Null means that no copy is made. The container is read without a check, so it must not be
    // null.
    if (container->IsAgent() && !note->IsAdornment()) return nullptr;
    Node* copy = note->Clone(true);
    if (Node* prototype = note->GetPrototype()) copy->SetPrototype(prototype);
    return copy;
}

SPoint BundleDuplicateAction::Beside(Node* note) const {
    SPoint point = NodePosition(note).GetPosition();
    // A note at x = 3 with width 4 gives x = 7.5; y stays the same.
    point.x += NodePosition(note).GetWidth() + kGap;
    return point;
}

}  // namespace weft
