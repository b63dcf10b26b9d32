/*
 * Renames a definition in both directions through one method, given the new name for redo and the
 * old one for undo. The definition is found by its old name once, at construction, and then kept
 * by pointer, so later steps do not depend on its current name.
 */
#include "actions/attributes/RenameAttributeAction.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"

namespace weft {

RenameAttributeAction::RenameAttributeAction(Node* note, std::string const& oldName,
                                             std::string const& newName)
    : DefinitionAction(note, note != nullptr ? note->GetHypertext() : nullptr,
                       ValidDefinition(note != nullptr ? note->GetHypertext() : nullptr, oldName)),
      oldName_(oldName),
      newName_(newName) {}

void RenameAttributeAction::Rename(std::string const& name) {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    AttributeInfo registry(Document());
    // Taken out before the name changes and added after, so the registry does not hold the
    // definition during the change.
    registry.RemoveAttribute(definition);
    definition->SetName(name);
    registry.AddAttribute(definition);
    ReportChange();
}

}  // namespace weft
