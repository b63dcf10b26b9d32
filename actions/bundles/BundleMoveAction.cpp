/*
 * Works out where every note comes from and goes to while the action is built, and moves nothing
 * until a redo. Begin fills the sorted list of moves with the present places, then the constructor
 * adds the targets. StartDo and StartUndo replay those records through DoMove, so the per-note
 * steps of the base have nothing left to do.
 */
#include "actions/bundles/BundleMoveAction.h"

#include <algorithm>
#include <cstdint>

#include "foundation/graphics/SPoint.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

BundleMoveAction::BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder,
                                   double x, double y)
    : MultipleMoveAction(dragged, notes, false) {
    Node* running = Begin(parent, elder);
    if (dragged == nullptr) return;
    // With the dragged note at (2, 3) dropped at (5, 4) the offset is (3, 1), so a note at (4, 4)
    // goes to (7, 5).
    SPoint const offset = SPoint(x, y) - NodePosition(dragged).GetPosition();
    for (Move& move : moves_) {
        Node* note = move.note.Get();
        // Only notes arriving from another container advance the running elder; one already in
        // parent keeps its own elder and leaves the chain alone.
        Node* newElder = note->Father() == parent ? note->ElderBrother() : running;
        if (note->Father() != parent) running = note;
        move.to = {NoteHandle(parent), NoteHandle(newElder), move.from.x + offset.x, move.from.y + offset.y};
    }
}

BundleMoveAction::BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder)
    : MultipleMoveAction(dragged, notes, false) {
    Node* running = Begin(parent, elder);
    // Each note follows the one before it: A, B and C dropped after E get the elders E, A and B.
    // Without a dragged note the list is empty and the loop does nothing.
    for (Move& move : moves_) {
        move.to = {NoteHandle(parent), NoteHandle(running), move.from.x, move.from.y};
        running = move.note.Get();
    }
}

Node* BundleMoveAction::Begin(Node* parent, Node* elder) {
    if (DraggedNode() == nullptr) return nullptr;
    for (Node* note : SortMovingNodes()) {
        NodePosition position(note);
        SPoint point = position.GetPosition();
        moves_.push_back(
            {NoteHandle(note),
             {NoteHandle(position.Father()), NoteHandle(position.ElderBrother()), point.x, point.y},
             {},
             note->IsHidden()});
    }
    // An elder that is not a child of parent counts as none, so the first arrival goes to the
    // front.
    return elder != nullptr && parent != nullptr && elder->Father() == parent ? elder : nullptr;
}

// Outline order is renumbered first, so that it reflects the tree as it stands.
NodeVector BundleMoveAction::SortMovingNodes() const {
    Node* dragged = DraggedNode();
    NodeVector moving = Moving();
    AttributeInfo(dragged).UpdateOutlineOrder();
    Node* home = dragged->Father();
    // The partition is stable, which keeps the notes from other containers in their given order;
    // only the part before split is sorted.
    auto split = std::stable_partition(moving.begin(), moving.end(),
                                       [home](Node const* note) { return note->Father() == home; });
    std::stable_sort(moving.begin(), split, [](Node const* a, Node const* b) {
        // Compared as unsigned, a negative order would sort after all the others.
        return static_cast<std::uint64_t>(a->GetOutlineOrder()) <
               static_cast<std::uint64_t>(b->GetOutlineOrder());
    });
    return moving;
}

void BundleMoveAction::StartDo() {
    NodeVector notes;
    std::vector<Place> places;
    // Both lists grow together, so skipping a destroyed note keeps them parallel.
    for (Move const& move : moves_)
        if (Node* note = move.note.Get()) {
            notes.push_back(note);
            places.push_back(move.to);
        }
    // A hidden note is shown once it is in its place, since a shown note is never out of the tree.
    DoMove(notes, places, false);
    for (Move const& move : moves_)
        if (Node* note = move.note.Get(); note != nullptr && move.hidden) note->Hide(false);
}

void BundleMoveAction::StartUndo() {
    NodeVector notes;
    std::vector<Place> places;
    for (Move const& move : moves_)
        if (Node* note = move.note.Get()) {
            notes.push_back(note);
            places.push_back(move.from);
        }
    DoMove(notes, places, false);
    // Only notes that were hidden when the action was built are hidden again, once they are back
    // in place.
    for (Move const& move : moves_)
        if (Node* note = move.note.Get(); note != nullptr && move.hidden) note->Hide(true);
}

}  // namespace weft
