/*
 * Replaces only the making step of the note action, with no size copied from a prototype; redo,
 * undo and selection are inherited.
 */
#include "actions/notes/MakeSeparatorAction.h"

#include "model/nodes/Node.h"

namespace weft {

MakeSeparatorAction::MakeSeparatorAction(NodeSpec const& spec, Node* parent, Node* elder)
    : MakeNoteAction(spec, parent, elder, 0, 0) {}

// Overridden so that a copy still makes a separator.
std::unique_ptr<LAction> MakeSeparatorAction::Clone() const {
    return std::unique_ptr<LAction>(new MakeSeparatorAction(*this));
}

Node* MakeSeparatorAction::CreateNode() {
    Node* note = Node::Create(Spec(), Place().parent.Get(), Place().elder.Get(), Place().x, Place().y);
    if (note != nullptr) note->SetBoolean("Separator", true);
    return note;
}

}  // namespace weft
