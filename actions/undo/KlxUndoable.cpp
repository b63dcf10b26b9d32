/*
 * Restore and Register make the undo chain: each restore queues a record of the present state
 * before it overwrites that state.
 */
#include "actions/undo/KlxUndoable.h"

namespace weft {

KlxUndoable::KlxUndoable(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager)
    : manager_(std::move(manager)) {
    notes_.reserve(notes.size());
    for (Node* note : notes) notes_.emplace_back(note);
}

NodeVector KlxUndoable::Nodes() const {
    NodeVector alive;
    for (auto const& handle : notes_)
        if (Node* note = handle.Get()) alive.push_back(note);
    return alive;
}

void KlxUndoable::Restore() {
    // Fresh has to come before Perform; afterwards it would copy the restored state, and the
    // opposite direction would change nothing.
    if (auto fresh = Fresh()) fresh->Register();
    Perform();
}

void KlxUndoable::Register() {
    // The callback shares ownership of the record and keeps it alive while the manager holds it,
    // so a record must already belong to a shared_ptr when it registers. The weak link back to the
    // manager avoids an ownership cycle.
    if (auto manager = Manager()) manager->Register([self = shared_from_this()] { self->Restore(); });
}

void KlxUndoable::Register(std::string const& menuName) {
    Register();
    if (auto manager = Manager()) manager->SetActionName(menuName);
}

}  // namespace weft
