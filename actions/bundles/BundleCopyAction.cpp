/*
 * Makes and places copies during construction, then lets undo hide them and redo show them again.
 * Put records each copy and its place in two parallel lists, from which redo rebuilds its move.
 * PlaceCopies leaves the action still to be run and has its first run skipped, while DropCopies
 * marks it done.
 */
#include "actions/bundles/BundleCopyAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

void BundleCopyAction::Put(Node* made, Place const& place) {
    NodePosition(made).DoMoveToInternal(place.parent.Get(), place.elder.Get(), place.x, place.y);
    // Must come before made_ grows: the empty list is what marks the first copy.
    NodeSelection(made).Select(!made_.empty());
    made_.emplace_back(made);
    places_.push_back(place);
}

void BundleCopyAction::PlaceCopies(Node* parent, Node* elder) {
    Node* dragged = DraggedNode();
    Node* running = elder;
    double const nudge = Nudge();
    for (Node* note : Moving()) {
        Node* target = parent;
        // Resetting running to the note itself makes the copy follow its own note and not the
        // previous copy.
        if (target == nullptr) {
            target = note->Father();
            running = note;
        }
        if (target == nullptr) continue;
        Node* copy = MakeCopy(note, target);
        if (copy == nullptr) continue;
        if (copy->GetHypertext() != target->GetHypertext()) copy->SetHypertext(target->GetHypertext());
        SPoint point;
        if (dragged != nullptr && note->Father() != dragged->Father()) {
            Node* younger = running != nullptr ? running->Brother() : target->Son();
            NodePosition(copy).CalculateMapPosition(target, running, younger, point);
        } else {
            point = Beside(note);
        }
        // With elder E and notes a, d, b, where d is dragged and follows the elder, a' goes after
        // E, then d' after E, then b' after d', giving E d' b' a'.
        Node* after = note == dragged && DraggedFollowsElder() ? elder : running;
        Put(copy, {NoteHandle(target), NoteHandle(after), point.x + nudge, point.y + nudge});
        running = copy;
    }
    // The copies stand where they belong already: the first redo has nothing to do.
    fresh_ = true;
}

void BundleCopyAction::DropCopies(Node* parent, double x, double y) {
    if (parent == nullptr || parent->Invalid()) return;
    // Offsets are measured from the dragged note, so dropping needs one.
    SPoint origin = NodePosition(DraggedNode()).GetPosition();
    Node* running = NodePosition(parent).PreceedsInMap(nullptr, x, y);
    for (Node* note : Moving()) {
        Node* copy = MakeCopy(note, parent);
        if (copy == nullptr) continue;
        SPoint point = NodePosition(note).GetPosition();
        // With the dragged note at (2, 3) and a drop at (10, 10), a note at (5, 4) gets its copy
        // at (13, 11), and the dragged note's copy lands on the drop point.
        Put(copy, {NoteHandle(parent), NoteHandle(running), point.x + x - origin.x, point.y + y - origin.y});
        running = copy;
    }
    SetDone(true);
}

void BundleCopyAction::StartDo() {
    if (fresh_) {
        fresh_ = false;
        return;
    }
    NodeVector made;
    std::vector<Place> places;
    // Copies that no longer exist are left out of both lists together, so that places[i] still
    // belongs to made[i].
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
