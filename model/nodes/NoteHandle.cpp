/*
 * Each handle keeps a weak pointer to a token held by its document's NoteLives, so dropping that
 * one token in Forget empties every handle to the note.
 */
#include "model/nodes/NoteHandle.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

NoteHandle::NoteHandle(Node* note) {
    if (note == nullptr || note->Invalid() || note->GetHypertext() == nullptr) return;
    note_ = note->GetHypertext()->NoteTokens().TokenFor(note);
}

Node* NoteHandle::Get() const {
    auto note = note_.lock();
    return note ? *note : nullptr;
}

std::weak_ptr<Node*> NoteLives::TokenFor(Node* note) {
    std::lock_guard guard(lock_);
    auto& token = tokens_[note];
    if (!token) token = std::make_shared<Node*>(note);
    return token;
}

void NoteLives::Forget(Node const* note) {
    // Declared outside the block so that the token is let go after the lock is released.
    std::shared_ptr<Node*> token;
    {
        std::lock_guard guard(lock_);
        auto found = tokens_.find(note);
        if (found == tokens_.end()) return;
        token = std::move(found->second);
        tokens_.erase(found);
    }
}

}  // namespace weft
