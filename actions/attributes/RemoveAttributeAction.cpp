/*
 * Removes a note's own value and restores it from a copy taken at construction. If the value was
 * inherited all along, undo removes again, which leaves the note inheriting.
 */
#include "actions/attributes/RemoveAttributeAction.h"

#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

RemoveAttributeAction::RemoveAttributeAction(Node* note, std::string const& name)
    : NodeAction(note, false), name_(name) {
    // Copied from the note the base class settled on, since that is the one redo and undo write
    // to, rather than straight from the argument.
    if (Node* original = GetNode()) old_ = OwnCopy::Take(original, name);
}

std::uint64_t RemoveAttributeAction::ChangeBits(Node const* note) const {
    Attribute const* attribute = note->GetAttribute(name_);
    return attribute != nullptr ? attribute->GetChangeFacets() : 0;
}

void RemoveAttributeAction::RedoSelf() {
    Node* note = GetNode();
    if (note == nullptr) return;
    NodeFacade(note).Remove(name_);
    note->Changed(ChangeBits(note));
}

void RemoveAttributeAction::UndoSelf() {
    Node* note = GetNode();
    if (note == nullptr) return;
    old_.Restore(note, name_);
    note->Changed(ChangeBits(note));
}

}  // namespace weft
