#pragma once

#include <string>

#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"

namespace weft {

// The definition of a name in the note's document; null without a note or for a name the
// document does not know. One look-up serves both the test and the reading that follows.
inline Attribute const* KnownAttribute(Node const* note, std::string const& name) {
    if (note == nullptr) return nullptr;
    Attribute const* attribute = note->GetAttribute(name);
    return attribute != nullptr && attribute->IsValid() ? attribute : nullptr;
}

}  // namespace weft
