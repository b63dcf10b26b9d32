#include "controllers/KlxMapLocator.h"

#include <algorithm>
#include <vector>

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
    // Depth first in document order, without recursion.
    std::vector<Node*> pending{parent_};
    while (!pending.empty()) {
        Node* note = pending.back();
        pending.pop_back();
        if (excluding.Has(note)) continue;
        std::size_t const siblings = pending.size();
        for (Node* child = note->Son(); child != nullptr; child = child->Brother()) pending.push_back(child);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(siblings), pending.end());
        LayoutInfo* record = mapView_->InfoFor(note);
        if (record == nullptr || !record->IsValid() || !record->Visible()) continue;
        if (onlyLinkable_ && (record->IsAdornment() || record->IsSeparator())) continue;
        if (SRect const body = record->BodyFrame(); body.HitBy(viewPoint)) return note;
    }
    return nullptr;
}

Node* KlxMapLocator::nodeAtMapPosition(SPoint const& mapPoint, NodeVector const& excluding) const {
    if (parent_ == nullptr) return nullptr;
    for (Node* child = parent_->Son(); child != nullptr; child = child->Brother()) {
        if (excluding.Has(child)) continue;
        NodeFacade const facade(child);
        if (onlyContainers_ && (!facade.CanReceiveChildren() || facade.IsSeparator())) continue;
        if (NodePosition(child).HitBy(mapPoint)) return child;
    }
    return nullptr;
}

}  // namespace weft
