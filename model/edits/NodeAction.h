#pragma once

#include "model/edits/LAction.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Node;

// An edit of one note. It keeps the note an alias stands for, through a handle, so that a
// step run after the note was destroyed finds none and skips what would touch it.
class NodeAction : public LAction {
public:
    NodeAction(Node* note, bool done);

protected:
    NodeAction(NodeAction const&) = default;
    Node* GetNode() const { return note_.Get(); }
    // Kinds that act on an alias itself rather than on its original.
    void SetNode(Node* note) { note_ = NoteHandle(note); }

private:
    NoteHandle note_;
};

}  // namespace weft
