/*
 * Hit testing for a view's notes in two coordinate systems. The two screen queries set
 * onlyLinkable_ and then share find, which walks the tree from the parent down and tests laid-out
 * records. nodeAtMapPosition looks just at the parent's children and tests their map positions, so
 * it needs no view. onlyContainers_ bears on the map query alone, onlyLinkable_ on find alone.
 */
#include "controllers/KlxMapLocator.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"

namespace weft {

Node* KlxMapLocator::nodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding) {
    onlyLinkable_ = false;
    return find(viewPoint, excluding);
}

Node* KlxMapLocator::linkableNodeAtScreen(SPoint const& viewPoint, Node* excluding) {
    onlyLinkable_ = true;
    return find(viewPoint, NodeVector(excluding));
}

Node* KlxMapLocator::find(SPoint const& viewPoint, NodeVector const& excluding) const {
    if (mapView_ == nullptr || parent_ == nullptr) return nullptr;
    // Depth first in document order along the tree's own links: no recursion, no list.
    Node* note = parent_;
    while (note != nullptr) {
        bool const excluded = excluding.Has(note);
        if (!excluded) {
            LayoutInfo* record = mapView_->InfoFor(note);
            // The frame first: it rules out nearly every note at the least cost.
            if (record != nullptr && record->BodyFrame().HitBy(viewPoint) && record->IsValid() &&
                record->Visible() && !(onlyLinkable_ && (record->IsAdornment() || record->IsSeparator())))
                return note;
        }
        // An excluded note offers no son, which drops its whole subtree.
        Node* next = excluded ? nullptr : note->Son();
        // Climbs until an ancestor has a brother, and gives up at the parent, whose own brothers
        // are not searched. With parent P, sons A and B, and A1 under A, the walk is P, A, A1, B,
        // then up to P and out.
        while (next == nullptr && note != parent_) {
            next = note->Brother();
            if (next == nullptr) note = note->Father();
        }
        note = next;
    }
    return nullptr;
}

Node* KlxMapLocator::nodeAtMapPosition(SPoint const& mapPoint, NodeVector const& excluding) const {
    if (parent_ == nullptr) return nullptr;
    for (Node* child = parent_->Son(); child != nullptr; child = child->Brother()) {
        if (excluding.Has(child)) continue;
        NodeFacade const facade(child);
        // A separator is refused even if it can receive children.
        if (onlyContainers_ && (!facade.CanReceiveChildren() || facade.IsSeparator())) continue;
        if (NodePosition(child).HitBy(mapPoint)) return child;
    }
    return nullptr;
}

}  // namespace weft
