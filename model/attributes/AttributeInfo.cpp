/*
 * Answers questions about attribute definitions and stamps, and edits them, starting from a
 * document or one of its notes. Calls about definitions go through AttributeStorage, which picks
 * the document's Props registry or, when the facade is not valid, one shared by the process, so
 * that a lookup has a registry to ask either way. Queries by name find the definition with
 * GetAttribute and pass the question on to it. A rename also walks the notes to keep their
 * KeyAttributes lists in step. Stamps take a separate path, through the document itself.
 */
#include "model/attributes/AttributeInfo.h"

#include "model/attributes/Props.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/LogicalResult.h"
#include "model/document/DocumentObject.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/agents/StampList.h"

namespace weft {

// Given a document, the facade stands on its root note, so calls that work on a note, such as
// NormalizeSet and RenameKeyAttribute, act on the root. A null document gives a null note.
AttributeInfo::AttributeInfo(Hypertext* document)
    : HypertextFacade(document), NodeFacade(document != nullptr ? document->Root() : nullptr) {}

AttributeInfo::AttributeInfo(Node const* note) : HypertextFacade(note), NodeFacade(note) {}

AttributeInfo::AttributeInfo(NodeFacade const& facade)
    : HypertextFacade(facade.GetNode()), NodeFacade(facade) {}

Props& AttributeInfo::NoAttributes() {
    // Held by pointer and not deleted, so that destructors of static objects can still ask it
    // while the process exits. The first call makes it, and only once even when several threads
    // arrive together.
    static Props* const registry = new Props;  // lives until the process ends
    return *registry;
}

Props* AttributeInfo::AttributeStorage() const {
    return Valid() ? GetHypertext()->AttributeStorage() : &NoAttributes();
}

Node* AttributeInfo::Root() const {
    return Valid() ? HypertextFacade::Root() : nullptr;
}

// The queries here use the result without a null test, and ask IsValid() where an unknown name
// needs an answer of its own.
Attribute* AttributeInfo::GetAttribute(std::string const& name) const {
    return AttributeStorage()->GetAttribute(name);
}

std::string AttributeInfo::GetCategoryFor(std::string const& name) const {
    Attribute* father = GetAttribute(name)->Father();
    return father != nullptr ? father->Name() : std::string();
}

int AttributeInfo::GetCount() const {
    return AttributeStorage()->GetCount();
}

std::vector<std::string> AttributeInfo::Categories() const {
    return AttributeStorage()->Categories();
}

std::vector<std::string> AttributeInfo::AttributesFor(std::string const& category) const {
    return AttributeStorage()->AttributesFor(category);
}

std::vector<std::string> AttributeInfo::AttributesStartingWith(std::string const& prefix) const {
    return AttributeStorage()->AttributesStartingWith(prefix);
}

bool AttributeInfo::HasUserAttributes() const {
    Attribute* user = GetAttribute("User");
    // The User category must exist and have sons; an empty one counts as no user attributes.
    return user->IsValid() && user->HasChildren();
}

void AttributeInfo::BuildAttributeMenu(SMenu& menu, std::string const& category) const {
    AttributeStorage()->BuildMenu(menu, category);
}

void AttributeInfo::BuildSortMenu(SMenu& menu, bool editableOnly) const {
    // The bool argument chooses this overload of BuildMenu; the category menus pass a std::string
    // to the other.
    AttributeStorage()->BuildMenu(menu, editableOnly);
}

void AttributeInfo::BuildDateMenu(SMenu& menu, std::string const& selected) const {
    AttributeStorage()->BuildDateMenu(menu, selected);
}

void AttributeInfo::AddAttributesToMenu(SMenu& menu, bool editableOnly) const {
    // Adds nothing without a valid facade, whereas the Build calls go on to the shared registry.
    if (Valid()) AttributeStorage()->AddAllToMenu(menu, editableOnly);
}

std::string AttributeInfo::GetDefaultValueOf(std::string const& name) const {
    Attribute* attribute = GetAttribute(name);
    if (!attribute->IsValid()) return {};
    // A default may depend on the note, so the root is the one asked about. A definition without a
    // default gives an empty string, just as an unknown name does.
    ValueRef value = attribute->GetDefaultValue(Root());
    return value ? value->AsXML() : std::string();
}

bool AttributeInfo::GetDefaultBooleanValueOf(std::string const& name) const {
    return LogicalResult(GetDefaultValueOf(name)).IsTrue();
}

std::string AttributeInfo::SuggestedValues(std::string const& name) const {
    return GetAttribute(name)->SuggestedValues();
}

void AttributeInfo::SetSuggestedValues(std::string const& name, std::string const& text) const {
    GetAttribute(name)->SuggestedValues(text);
}

bool AttributeInfo::SetDefault(std::string const& name, std::string const& text) const {
    return AttributeStorage()->SetDefault(name, text);
}

void AttributeInfo::NormalizeSet(Attribute const* attribute) const {
    if (attribute != nullptr && NodeFacade::Valid()) attribute->Normalize(GetNode());
}

bool AttributeInfo::HasAttribute(std::string const& name) const {
    // Names held by the shared registry are not reported: without a valid facade the answer is
    // false.
    return Valid() && AttributeStorage()->Has(name);
}

Attribute* AttributeInfo::RemoveAttribute(Attribute* attribute) const {
    return Valid() ? AttributeStorage()->RemoveAttribute(attribute) : nullptr;
}

Attribute* AttributeInfo::AddAttribute(Attribute* attribute) const {
    return AttributeStorage()->AddAttribute(attribute);
}

bool AttributeInfo::RenameAttribute(Attribute* attribute, std::string const& name) const {
    if (attribute == nullptr || !attribute->IsValid()) return false;
    // Read before the rename, after which Name() gives the new text. A rename that the registry
    // refuses leaves the notes alone.
    std::string const oldName = attribute->Name();
    if (!AttributeStorage()->Rename(attribute, name)) return false;
    // Key-attribute lists name attributes as the registry holds them: cleaned.
    std::string const newName = attribute->Name();
    // Each note gets a facade of its own, because RenameKeyAttribute works on the facade's note.
    // Passing on the name as typed would put "Due Date" into lists where the definition is called
    // "DueDate".
    if (Valid()) Apply([&](Node* note) { AttributeInfo(note).RenameKeyAttribute(oldName, newName); });
    return true;
}

void AttributeInfo::BuildCategoriesMenu(SMenu& menu) const {
    AttributeStorage()->BuildCategoriesMenu(menu);
}

void AttributeInfo::BuildMenu(SMenu& menu, std::string const& category) const {
    AttributeStorage()->BuildMenu(menu, category);
}

bool AttributeInfo::AttributeIsEditable(std::string const& name) const {
    return GetAttribute(name)->IsEditable();
}
bool AttributeInfo::IsColorAttribute(std::string const& name) const {
    return GetAttribute(name)->IsColor();
}
bool AttributeInfo::IsBooleanAttribute(std::string const& name) const {
    return GetAttribute(name)->IsBoolean();
}
bool AttributeInfo::IsStringAttribute(std::string const& name) const {
    return GetAttribute(name)->IsString();
}
bool AttributeInfo::IsNumberAttribute(std::string const& name) const {
    return GetAttribute(name)->IsNumber();
}
bool AttributeInfo::IsDateAttribute(std::string const& name) const {
    return GetAttribute(name)->IsDate();
}
bool AttributeInfo::IsSetAttribute(std::string const& name) const {
    return GetAttribute(name)->IsSet();
}
bool AttributeInfo::IsListAttribute(std::string const& name) const {
    return GetAttribute(name)->IsList();
}
bool AttributeInfo::IsIntervalAttribute(std::string const& name) const {
    return GetAttribute(name)->IsInterval();
}

std::string AttributeInfo::CategoryForAttribute(std::string const& name) const {
    Attribute* attribute = GetAttribute(name);
    // An unknown name gives General here, while a valid definition without a father still gives an
    // empty string.
    return attribute->IsValid() ? attribute->Category() : "General";
}

void AttributeInfo::RenameKeyAttribute(std::string const& oldName, std::string const& newName) const {
    std::string text = GetString("KeyAttributes");
    if (text.empty()) return;
    ArgList keys(text, ';');
    // Keeps Set away from notes that do not list the old name, so that a rename does not give them
    // a value.
    if (!keys.Has(oldName)) return;
    keys.Remove(oldName);
    // The new name goes to the end: when Due is renamed to Deadline, Color;Due;Size becomes
    // Color;Size;Deadline.
    keys.push_back(newName);
    Set("KeyAttributes", keys.ToString(";"));
}

// Gives the type as an int, the form that Attribute::NameOfType takes.
int AttributeInfo::GetAttributeType(std::string const& name) const {
    return GetAttribute(name)->GetType();
}

// From then on a note's own value is written even when it equals the default, unless an earlier
// test in Attribute::WriteRule leaves it out, as it does for a hidden attribute.
void AttributeInfo::AttributeCannotInherit(std::string const& name) const {
    GetAttribute(name)->CanInherit(false);
}

Attribute* AttributeInfo::CreateBasicAttribute(std::string const& name, std::string const& category,
                                               bool editable, AttributeType::Type type) const {
    return AttributeStorage()->CreateBasicAttribute(name, category, editable, type);
}

Attribute* AttributeInfo::CreatePreferenceAttribute(std::string const& name, std::string const& category,
                                                    PreferenceAttribute::kind kind, bool editable,
                                                    AttributeType::Type type) const {
    return AttributeStorage()->CreatePreferenceAttribute(name, category, kind, editable, type);
}

void AttributeInfo::UpdateOutlineOrder() const {
    if (Valid()) GetHypertext()->UpdateOutlineOrder();
}

StampList& AttributeInfo::GetStamps() const {
    Hypertext* document = Valid() ? HypertextFacade::GetHypertext() : nullptr;
    // The handle is released on return, so the reference is good only as long as the document
    // keeps the list; copy the list to hold it longer. With no document or no list, callers get
    // the shared list that ignores additions.
    std::shared_ptr<StampList> stamps = document != nullptr ? document->GetStamps() : nullptr;
    return stamps ? *stamps : StampList::NoStamps();
}

void AttributeInfo::SetStamps(StampList const& stamps) const {
    if (Invalid()) return;
    HypertextFacade::GetHypertext()->SetStamps(stamps);
    // Sent after the document has the new list, so that whoever reads the stamps in answer to it
    // finds the new ones.
    StampsHaveChanged();
}

// The result is a copy, so editing it leaves the list as it was. An unknown name gives a stamp
// with no name or action, which Invalid() reports.
Stamp AttributeInfo::GetStamp(std::string const& name) const {
    return GetStamps().Get(name);
}

void AttributeInfo::StampsHaveChanged() const {
    if (auto document = HypertextFacade::GetDocument()) document->StampsHaveChanged();
}

}  // namespace weft
