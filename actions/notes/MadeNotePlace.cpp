#include "actions/notes/MadeNotePlace.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

MadeNotePlace::MadeNotePlace(Node* parent, Node* elder, double x, double y)
    : parent(parent), elder(elder), x(x), y(y) {}

void MadeNotePlace::PutBack(Node* note) const {
    NodePosition(note).DoMoveToInternal(parent.Get(), elder.Get(), x, y);
    note->Hide(false);
    NodeSelection(note).Select();
}

void MadeNotePlace::TakeBack(Node* note) const {
    if (Node* before = elder.Get()) NodeSelection(before).Select();
    note->Hide(true);
}

}  // namespace weft
