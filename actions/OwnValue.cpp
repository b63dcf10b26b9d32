/*
 * Answers two questions about one attribute of a note, both by looking the name up through the
 * note, which must not be null; an unknown name gives false.
 */
#include "actions/OwnValue.h"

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
