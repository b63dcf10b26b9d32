/*
 * Switches notes between hidden and shown, using places noted once at construction, so the record
 * must be made while the notes stand where they were created. Restore registers this same object
 * again instead of a fresh one, which keeps those first places for each later step.
 */
#include "actions/undo/UndoableCreate.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"

namespace weft {

UndoableCreate::UndoableCreate(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager)
    : KlxUndoable(notes, std::move(manager)) {
    for (auto const& handle : Handles()) {
        Node* note = handle.Get();
        // An empty place for a missing note keeps places_ in step with the handles.
        places_.push_back(note != nullptr ? NotePlace::Of(note) : NotePlace());
    }
}

std::shared_ptr<UndoableCreate> UndoableCreate::UndoFor(NodeVector const& notes,
                                                        std::shared_ptr<platform::UndoManager> const& manager,
                                                        std::string const& menuName) {
    auto record = std::make_shared<UndoableCreate>(notes, manager);
    record->Register(menuName);
    return record;
}

void UndoableCreate::Restore() {
    Register();
    Perform();
}

void UndoableCreate::Perform() {
    for (std::size_t i = 0; i < Handles().size(); ++i) {
        Node* note = Handles()[i].Get();
        if (note == nullptr) continue;
        // Each note is judged by its own state: of two notes with one hidden, that one is shown
        // and the other hidden.
        if (note->IsHidden())
            places_[i].PutBack(note);  // nowhere to come back to without the parent
        else
            NodeDeleter(note).Hide(true);
    }
}

}  // namespace weft
