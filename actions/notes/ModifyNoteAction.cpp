/*
 * Captures the note's settings at construction for undo; both directions write through one helper,
 * which then reports the note as changed.
 */
#include "actions/notes/ModifyNoteAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"

namespace weft {

ModifyNoteAction::ModifyNoteAction(Node* note, NodeSpec const& spec)
    : NodeAction(note, false), old_(GetNode() != nullptr ? NodeSpec(GetNode()) : NodeSpec()), new_(spec) {}

void ModifyNoteAction::Apply(NodeSpec const& spec) {
    Node* note = GetNode();
    if (note == nullptr) return;
    spec.Set(note);
    note->Changed(ChangedNode);
}

}  // namespace weft
