/*
 * Moves the listed siblings into the note one by one, each becoming the elder of the next, which
 * keeps their order. With child C and siblings S and T, the children end as C, S, T.
 */
#include "actions/notes/NodeDemoteAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

NodeDemoteAction::NodeDemoteAction(Node* note)
    : NodeAction(nullptr, false), note_(note), siblings_(note != nullptr ? note->Brother() : nullptr) {}

void NodeDemoteAction::RedoSelf() {
    Node* note = note_.Get();
    if (note == nullptr) return;
    Node* elder = note->YoungestSon();
    for (Node* sibling : siblings_.Notes()) {
        NodePosition(sibling).DoMoveTo(note, elder);
        elder = sibling;
    }
}

void NodeDemoteAction::UndoSelf() {
    Node* note = note_.Get();
    // The note itself has not moved, so its father is the container the siblings came from.
    if (note != nullptr) siblings_.MoveBack(note->Father(), note);
}

}  // namespace weft
