#include "model/nodes/NotePlace.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

NotePlace NotePlace::Of(Node* note) {
    NodePosition position(note);
    SPoint point = position.GetPosition();
    return {NoteHandle(note->Father()), NoteHandle(note->ElderBrother()), point.x, point.y};
}

bool NotePlace::PutBack(Node* note) const {
    Node* into = parent.Get();
    if (note == nullptr || into == nullptr) return false;
    NodePosition(note).DoMoveToInternal(into, elder.Get(), x, y);
    note->Show();
    return true;
}

}  // namespace weft
