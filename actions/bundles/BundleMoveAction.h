#pragma once

#include <vector>

#include "actions/bundles/MultipleMoveAction.h"

namespace weft {

// Moves a set of notes into a container: those that share the dragged note's container come
// first, in outline order, then the others in their given order. It records where each note
// comes from and goes to; redo and undo only place the notes. A hidden note is shown by the
// move and hidden again by its undo. Without a dragged note nothing is recorded or moved.
class BundleMoveAction : public MultipleMoveAction {
public:
    // In a map: each note shifts by the dragged note's offset to (x, y); a note already in
    // parent keeps its place among its siblings, the others follow elder.
    BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder, double x, double y);
    // After elder in sibling order, each keeping its map position.
    BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder);

protected:
    void StartDo() override;
    void StartUndo() override;

private:
    NodeVector SortMovingNodes() const;
    // Records where the notes come from; answers the running elder to start from.
    Node* Begin(Node* parent, Node* elder);

    struct Move {
        NoteHandle note;
        Place from;
        Place to;
        bool hidden = false;
    };
    std::vector<Move> moves_;
};

}  // namespace weft
