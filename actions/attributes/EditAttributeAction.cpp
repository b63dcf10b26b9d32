#include "actions/attributes/EditAttributeAction.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"

namespace weft {

namespace {

std::string DefaultText(Attribute const* definition) {
    ValueRef value = definition != nullptr ? definition->GetTheDefaultValue() : ValueRef();
    return value ? value->AsXML() : std::string();
}

}  // namespace

EditAttributeAction::EditAttributeAction(Hypertext* document, Attribute* definition, std::string const& name,
                                         AttributeType::Type type, bool sequential,
                                         std::string const& defaultText)
    : DefinitionAction(nullptr, document, definition),
      old_{definition != nullptr ? definition->Name() : std::string(), DefaultText(definition),
           definition != nullptr ? definition->GetType() : type,
           definition != nullptr && definition->IsSequential()},
      new_{name, defaultText, type, sequential} {}

// The default is parsed for the type the definition has before the type changes.
void EditAttributeAction::Apply(Settings const& settings, AttributeType::Type from) {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    Hypertext* document = Document();
    AttributeInfo registry(document);
    registry.RemoveAttribute(definition);
    definition->SetName(settings.name);
    definition->SetDefault(settings.defaultText);
    definition->BeSequential(settings.sequential);
    bool const retyped = settings.type != from;
    if (retyped) {
        definition->SetType(settings.type);
        UpdateAttributeValues(document->Root(), definition, settings.type);
    }
    registry.AddAttribute(definition);
    if (!retyped) return;
    // Sorting moves children, which a walk of the tree may not do.
    for (Node* note : HypertextFacade(document).Collect([](Node*) { return true; }))
        NodeActions(note).SortNow();
}

void EditAttributeAction::UpdateAttributeValues(Node* note, Attribute* definition, AttributeType::Type type) {
    for (; note != nullptr; note = note->Brother()) {
        if (ValueRef own = note->DoGetImmediate(definition))
            note->Set(definition, Value::Create(type, own->AsXML()));
        UpdateAttributeValues(note->Son(), definition, type);
    }
}

}  // namespace weft
