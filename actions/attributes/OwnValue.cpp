/*
 * Tells own values from inherited ones and saves and restores them for the attribute actions. Take
 * records the state before an edit, and Restore later uses the recorded flag to choose between
 * writing and removing.
 */
#include "actions/attributes/OwnValue.h"

#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"

namespace weft {

bool HasOwnValue(Node const* note, std::string const& name) {
    Attribute const* attribute = note->GetAttribute(name);
    return attribute != nullptr && note->DoGetImmediate(attribute) != nullptr;
}

bool CanRestore(Node const* note, std::string const& name) {
    Attribute const* attribute = note->GetAttribute(name);
    return attribute != nullptr && attribute->IsEditable();
}

}  // namespace weft

namespace weft {

OwnCopy OwnCopy::Take(Node const* note, std::string const& name) {
    return {note->GetString(name), HasOwnValue(note, name)};
}

void OwnCopy::Restore(Node* note, std::string const& name) const {
    if (!CanRestore(note, name)) return;
    // Writing an inherited text back would fix it on the note: with "red" inherited, Set would
    // leave the note at "red" even after the value it inherits became "blue".
    if (own)
        note->Set(name, text);
    else
        note->Remove(name);
}

}  // namespace weft
