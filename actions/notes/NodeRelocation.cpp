/*
 * Walks a sibling list once and keeps a handle and a map place for each note, which is enough to
 * rebuild the order later, since MoveBack replays the list front to back.
 */
#include "actions/notes/NodeRelocation.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

NodeRelocation::NodeRelocation(Node* first) {
    for (Node* note = first; note != nullptr; note = note->Brother())
        moved_.push_back({NoteHandle(note), NodePosition(note).GetPosition()});
}

std::vector<Node*> NodeRelocation::Notes() const {
    std::vector<Node*> notes;
    for (auto const& moved : moved_)
        if (Node* note = moved.note.Get()) notes.push_back(note);
    return notes;
}

void NodeRelocation::MoveBack(Node* parent, Node* elder) const {
    if (parent == nullptr) return;
    for (auto const& moved : moved_) {
        Node* note = moved.note.Get();
        if (note == nullptr) continue;
        NodePosition(note).DoMoveToInternal(parent, elder, moved.place.x, moved.place.y);
        // The elder advances past living notes only, so whatever follows a destroyed note is
        // attached to the last one moved.
        elder = note;
    }
}

}  // namespace weft
