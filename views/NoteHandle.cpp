/*
 * Stores a weak document token with the note's number and creator, and searches the document again
 * on every Get, so no note pointer is kept. A handle made from an invalid note stays empty and
 * gives null.
 */
#include "views/NoteHandle.h"

#include "model/nodes/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFinder.h"

namespace weft {

NoteHandle::NoteHandle(Node const* note) {
    if (note == nullptr || !note->IsValid() || note->GetHypertext() == nullptr) return;
    document_ = note->GetHypertext()->Token();
    number_ = note->GetID().GetID();
    creator_ = note->GetID().GetCreator();
}

Node* NoteHandle::Get() const {
    std::shared_ptr<Hypertext*> document = document_.lock();
    if (!document || *document == nullptr) return nullptr;
    Node* note = NodeFinder(*document).Find(number_, creator_);
    return note != nullptr && !note->IsHidden() ? note : nullptr;
}

}  // namespace weft
