/*
 * Writes or removes one attribute value on a note and puts the earlier state back on undo. The
 * constructor copies that state before anything is written, and both directions look the note and
 * the attribute up again, stopping if either cannot be used.
 */
#include "actions/attributes/ChangeAttributeAction.h"

#include "model/attributes/Attribute.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

// A null note leaves old_ empty; redo and undo then return before reading it.
ChangeAttributeAction::ChangeAttributeAction(Node* note, std::string const& name, std::string const& text)
    : NodeAction(note, false), text_(text), name_(name) {
    SetNode(note);
    if (note != nullptr) old_ = OwnCopy::Take(note, name);
}

// An edit of a value that can be inherited counts as an edit of the original note.
void ChangeAttributeAction::RedoSelf() {
    Node* note = GetNode();
    if (note == nullptr || !CanRestore(note, name_)) return;
    Attribute const* attribute = note->GetAttribute(name_);
    NodeFacade facade(note);
    if (text_ == kDefault)
        facade.Remove(name_);
    else
        facade.Set(name_, text_);
    // The comparison is with the text that was in effect, inherited or not: giving a note that
    // inherits "red" its own "red" stores the value but does not count as a modification.
    if (old_.text != text_) (attribute->CanInherit() ? note->GetOriginal() : note)->HasBeenModified();
    note->Changed(attribute->GetChangeFacets() | ChangedSorting);
}

void ChangeAttributeAction::UndoSelf() {
    Node* note = GetNode();
    if (note == nullptr || !CanRestore(note, name_)) return;
    old_.Restore(note, name_);
    note->Changed(note->GetAttribute(name_)->GetChangeFacets() | ChangedSorting);
}

}  // namespace weft
