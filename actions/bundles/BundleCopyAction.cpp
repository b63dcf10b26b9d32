#include "actions/bundles/BundleCopyAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

void BundleCopyAction::Put(Node* made, Place const& place) {
    NodePosition(made).DoMoveToInternal(place.parent.Get(), place.elder.Get(), place.x, place.y);
    NodeSelection(made).Select(!made_.empty());
    made_.emplace_back(made);
    places_.push_back(place);
}

void BundleCopyAction::StartDo() {
    if (fresh_) {
        fresh_ = false;
        return;
    }
    NodeVector made;
    std::vector<Place> places;
    for (std::size_t i = 0; i < made_.size(); ++i)
        if (Node* note = made_[i].Get()) {
            made.push_back(note);
            places.push_back(places_[i]);
        }
    DoMove(made, places, true);
    Select(made);
}

void BundleCopyAction::StartUndo() {
    NodeVector made;
    for (auto const& handle : made_)
        if (Node* note = handle.Get()) made.push_back(note);
    Hide(made, true);
    Select(Moving());
}

}  // namespace weft
