/*
 * The children are recorded once, at construction, and redo moves the living ones into the note's
 * father, each after the one before. Undo hands the same record to MoveBack, which returns them to
 * the note.
 */
#include "actions/notes/NodePromoteAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

NodePromoteAction::NodePromoteAction(Node* note)
    : NodeAction(nullptr, false), note_(note), children_(note != nullptr ? note->Son() : nullptr) {}

void NodePromoteAction::RedoSelf() {
    Node* note = note_.Get();
    Node* parent = note != nullptr ? note->Father() : nullptr;
    if (parent == nullptr) return;
    // Starting from the note itself, children A and B give the order note, A, B; keeping the note
    // as elder throughout would reverse them.
    Node* elder = note;
    for (Node* child : children_.Notes()) {
        NodePosition(child).DoMoveTo(parent, elder);
        elder = child;
    }
}

void NodePromoteAction::UndoSelf() {
    children_.MoveBack(note_.Get(), nullptr);
}

}  // namespace weft
