#pragma once

#include <vector>

#include "actions/bundles/NodeBundleAction.h"
#include "model/nodes/NotePlace.h"

namespace weft {

// An edit of a set of notes led by one dragged note: the note under the pointer in a drag, or
// the selected note for a command. The notes are held as given, aliases as aliases.
class MultipleMoveAction : public NodeBundleAction {
protected:
    // The dragged note joins the notes when it is not among them.
    MultipleMoveAction(Node* dragged, NodeVector const& notes, bool done);
    MultipleMoveAction(MultipleMoveAction const&) = default;

    // Where a note goes: after elder (first without one) in parent, at (x, y).
    using Place = NotePlace;

    Node* DraggedNode() const { return dragged_.Get(); }
    // The moving notes still alive, in order.
    NodeVector Moving() const;
    // The first note replaces the selection; the others join it.
    static void Select(NodeVector const& notes);
    static void Hide(NodeVector const& notes, bool hiding);
    // Puts each note at its place (parallel lists); a place without a parent is skipped. Every
    // note first reaches its parent, an elder among the notes counting as none, so that the
    // second pass can put each after its elder whatever the order of the list. With show set
    // each note is shown as it arrives, so that a later note can follow it.
    static void DoMove(NodeVector const& notes, std::vector<Place> const& places, bool show);

private:
    NoteHandle dragged_;
};

}  // namespace weft
