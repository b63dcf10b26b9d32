/*
 * Creates a user attribute definition on the first redo, or reuses one found at construction. Once
 * a definition is stored in the base class, each later redo takes the short path that shows and
 * registers it, and undo does the reverse. Everything depends on the document still being there.
 */
#include "actions/attributes/CreateAttributeAction.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"

namespace weft {

namespace {

// Lets the constructor below accept a null note: the document and the definition are then null
// too, and redo returns at once.
Hypertext* DocumentOf(Node const* note) {
    return note != nullptr ? note->GetHypertext() : nullptr;
}

}  // namespace

// The base class is initialised before name_, so the lookup uses the parameter and not the member.
CreateAttributeAction::CreateAttributeAction(Node* note, std::string const& name)
    : DefinitionAction(note, DocumentOf(note), ValidDefinition(DocumentOf(note), name)), name_(name) {}

CreateAttributeAction::CreateAttributeAction(Hypertext* document, std::string const& name,
                                             AttributeType::Type type, bool sequential,
                                             std::string const& defaultText)
    : DefinitionAction(document != nullptr ? document->Root() : nullptr, document,
                       ValidDefinition(document, name)),
      name_(name),
      defaultText_(defaultText),
      sequential_(sequential),
      type_(type) {}

void CreateAttributeAction::RedoSelf() {
    Hypertext* document = Document();
    if (document == nullptr) return;
    // Making a second definition here would cut the values notes already hold off from the
    // attribute, since they are stored against the definition object.
    if (Attribute* definition = Definition()) {
        definition->Hide(false);
        AttributeInfo(document).AddAttribute(definition);
        return;
    }
    Attribute* definition = NodeMaker(document).MakeAttribute(name_, "User", true, type_);
    if (definition == nullptr) return;
    // Stored so that undo can find it and the next redo does not make another.
    SetDefinition(definition);
    if (!defaultText_.empty()) definition->SetDefault(defaultText_);
    if (sequential_) definition->BeSequential(true);
    definition->Initialize(document);
}

void CreateAttributeAction::UndoSelf() {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    AttributeInfo(Document()).RemoveAttribute(definition);
    definition->Hide(true);
}

}  // namespace weft
