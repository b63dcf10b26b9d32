/*
 * Switches a definition between two complete sets of settings, the old one read at construction
 * and the new one given by the caller. Redo and undo both go through Apply with the sets
 * exchanged. Only a change of type touches the notes' values, which are saved as text before the
 * switch.
 */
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

// Without a definition the old type is set equal to the new one, but nothing is applied, as both
// directions stop on a null definition.
EditAttributeAction::EditAttributeAction(Hypertext* document, Attribute* definition, std::string const& name,
                                         AttributeType::Type type, bool sequential,
                                         std::string const& defaultText)
    : DefinitionAction(nullptr, document, definition),
      old_{definition != nullptr ? definition->Name() : std::string(), DefaultText(definition),
           definition != nullptr ? definition->GetType() : type,
           definition != nullptr && definition->IsSequential()},
      new_{name, defaultText, type, sequential} {}

void EditAttributeAction::RedoSelf() {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    // The texts must be read before Apply changes the type. They are read again on each redo, so
    // own values set between an undo and the redo are converted as well.
    if (new_.type != old_.type) before_ = OwnTexts(Document(), definition);
    Apply(new_, old_.type, before_);
}

void EditAttributeAction::UndoSelf() {
    // The saved texts go back in, not the converted values: a string "abc" returns as "abc"
    // whatever the other type made of it.
    Apply(old_, new_.type, before_);
}

void EditAttributeAction::Apply(Settings const& settings, AttributeType::Type from,
                                std::vector<OwnText> const& texts) {
    Attribute* definition = Definition();
    if (definition == nullptr) return;
    Hypertext* document = Document();
    AttributeInfo registry(document);
    // The definition is out of the registry while its name changes, and is added again below under
    // the new name.
    registry.RemoveAttribute(definition);
    definition->SetName(settings.name);
    bool const retyped = settings.type != from;
    // The type goes before the default, whose text is read as a value of the type the definition
    // has by then.
    if (retyped) definition->SetType(settings.type);
    definition->SetDefault(settings.defaultText);
    definition->BeSequential(settings.sequential);
    // Set on the note itself: an alias keeps its own values apart from its original's.
    if (retyped)
        for (OwnText const& own : texts)
            if (Node* note = own.note.Get())
                note->Node::DoSet(definition, Value::Create(settings.type, own.text));
    registry.AddAttribute(definition);
    // With the type unchanged no own value was rewritten, so the notes are not sorted again.
    if (!retyped) return;
    // Sorting moves children, which a walk of the tree may not do.
    for (Node* note : HypertextFacade(document).Collect([](Node*) { return true; }))
        NodeActions(note).SortNow();
}

// The call qualified with Node:: skips any override, so an alias yields the value it holds itself,
// matching how Apply writes it back. Notes without an own value are left out and go on inheriting.
std::vector<EditAttributeAction::OwnText> EditAttributeAction::OwnTexts(Hypertext* document,
                                                                        Attribute const* definition) {
    std::vector<OwnText> texts;
    for (NodeVector const& notes : {document->GetAllNodes(), document->GetHiddenNodes()})
        for (Node* note : notes)
            if (ValueRef own = note->Node::DoGetImmediate(definition))
                texts.push_back({NoteHandle(note), own->AsXML()});
    return texts;
}

}  // namespace weft
