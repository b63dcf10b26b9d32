/*
 * Makes a note on the first redo and reuses it on later ones, the base action's node telling which
 * case applies. The making itself goes through the virtual CreateNode, so a subclass can change
 * what is made while selection, notice and undo stay the same.
 */
#include "actions/notes/MakeNoteAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "model/changes/StChanges.h"

namespace weft {

MakeNoteAction::MakeNoteAction(NodeSpec const& spec, Node* parent, Node* elder, double x, double y)
    : NodeAction(nullptr, false), spec_(spec), place_(parent, elder, x, y) {}

std::unique_ptr<LAction> MakeNoteAction::Clone() const {
    return std::unique_ptr<LAction>(new MakeNoteAction(*this));
}

void MakeNoteAction::RedoSelf() {
    Node* parent = place_.parent.Get();
    if (parent == nullptr) return;
    StChanges batch(parent);
    if (Node* note = GetNode()) {
        place_.PutBack(note);
        return;
    }
    Node* note = CreateNode();
    if (note == nullptr) return;
    SetNode(note);
    NodeSelection(note).Select();
    note->Changed(ChangedShape);
}

void MakeNoteAction::UndoSelf() {
    if (Node* note = GetNode()) place_.TakeBack(note);
}

Node* MakeNoteAction::CreateNode() {
    Node* note = Node::Create(spec_, place_.parent.Get(), place_.elder.Get(), place_.x, place_.y);
    if (note == nullptr) return nullptr;
    // The size is copied once, at creation; a note without a prototype keeps the one Create gave
    // it.
    if (Node* prototype = note->GetPrototype()) {
        note->SetDouble("Height", prototype->GetDouble("Height"));
        note->SetDouble("Width", prototype->GetDouble("Width"));
    }
    return note;
}

}  // namespace weft
