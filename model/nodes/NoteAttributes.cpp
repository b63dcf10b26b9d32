/*
 * Looks up a note's attribute by name and gives its value as text, or empty text when the note is
 * null or invalid or has no value.
 */
#include "model/nodes/NoteAttributes.h"

#include <mutex>

#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"

namespace weft {

std::string NoteAttributes::GetString(Node* note, std::string const& attribute) const {
    if (note == nullptr || !note->IsValid()) return {};
    Attribute const* definition = note->GetAttribute(attribute);
    ValueRef value = note->Get(definition);
    if (!value) return {};
    return definition->IsDate() ? value->AsXML() : value->AsString();
}

void NoteAttributes::Install() {
    // Documents made on several threads at once still install one reader.
    static std::once_flag installed;
    std::call_once(installed, [] { NoteAttributeReader::Install(std::make_shared<NoteAttributes>()); });
}

}  // namespace weft
