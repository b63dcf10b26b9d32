#pragma once

#include "model/edits/NodeAction.h"

namespace weft {

// Moves one note (an alias itself) to another container or another place among its siblings.
// A note that was hidden is shown by the redo and hidden again by the undo.
class NodeMoveAction : public NodeAction {
public:
    // Into parent at (x, y), after the child that precedes that point in map order.
    NodeMoveAction(Node* note, Node* parent, double x, double y);
    // Into parent after elder, at a place chosen for it there.
    NodeMoveAction(Node* note, Node* parent, Node* elder);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void RecordOld(Node* note);

    NoteHandle oldParent_;
    NoteHandle newParent_;
    NoteHandle oldElder_;
    NoteHandle newElder_;
    double oldX_ = 0;
    double oldY_ = 0;
    double newX_ = 0;
    double newY_ = 0;
    bool wasHidden_ = false;
};

}  // namespace weft
