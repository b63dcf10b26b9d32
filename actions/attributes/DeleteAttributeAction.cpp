/*
 * Hides and unregisters a definition, and undoes this in the opposite order. The definition is
 * looked up once, at construction, so a name without a valid definition then makes both directions
 * do nothing, even if one is created later.
 */
#include "actions/attributes/DeleteAttributeAction.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"

namespace weft {

DeleteAttributeAction::DeleteAttributeAction(Node* note, std::string const& name)
    : DefinitionAction(note, note != nullptr ? note->GetHypertext() : nullptr,
                       ValidDefinition(note != nullptr ? note->GetHypertext() : nullptr, name)) {}

void DeleteAttributeAction::RedoSelf() {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    definition->Hide(true);
    AttributeInfo(Document()).RemoveAttribute(definition);
    // Notes keep their values, so nothing is written to them here; this call is what tells the
    // action's note of the change.
    ReportChange();
}

void DeleteAttributeAction::UndoSelf() {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    AttributeInfo(Document()).AddAttribute(definition);
    definition->Hide(false);
    ReportChange();
}

}  // namespace weft
