/*
 * Both names are fixed at construction, so undo brings back the name the note had then; when the
 * note is gone, redo and undo do nothing.
 */
#include "actions/notes/RenameAction.h"

#include "model/nodes/Node.h"

namespace weft {

RenameAction::RenameAction(Node* note, std::string const& name)
    : NodeAction(note, false), oldName_(note != nullptr ? note->Name() : std::string()), newName_(name) {
    SetNode(note);
}

void RenameAction::RedoSelf() {
    if (Node* note = GetNode()) note->SetName(newName_);
}

void RenameAction::UndoSelf() {
    if (Node* note = GetNode()) note->SetName(oldName_);
}

}  // namespace weft
