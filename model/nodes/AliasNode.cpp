/*
 * Implements a note that forwards most reads and writes to its original. A forwarding flag, off at
 * construction, decides whether a call reaches the original or the alias's own storage. CreateFor
 * stores the alias's place, size and identity while the flag is off, registers the alias with the
 * original, and only then switches it on. The destructor undoes the registration.
 */
#include "model/nodes/AliasNode.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/CommonAttributes.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

// Values an alias always reads from its original: told by the document's definitions of
// "Created" and "Modified", which are found once for each state of its names, rather than by
// comparing names at every read.
bool IsOriginalsTime(Hypertext const* document, Attribute const* attribute) {
    if (document == nullptr) {
        std::string const& name = attribute->Name();
        return name == "Created" || name == "Modified";
    }
    // Comparing pointers is enough here, since the document's own definitions are at hand.
    CommonAttributes const& common = document->Common();
    return attribute == common.created || attribute == common.modified;
}

}  // namespace

AliasNode* AliasNode::CreateFor(Node* note) {
    if (note == nullptr || note->Father() == nullptr) return nullptr;
    // The new alias sits half a map unit to the right: a note at x = 3 gets its alias at 3.5, at
    // the same height.
    return CreateFor(note, note->Father(), note, note->GetDouble("Xpos") + 0.5, note->GetDouble("Ypos"),
                     false);
}

AliasNode* AliasNode::CreateFor(Node* note, Node* parent, Node* neighbour, double x, double y,
                                bool initialize) {
    if (note == nullptr || parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    if (note->IsHidden() || !note->CanBeAliased() || note->Father() == nullptr) return nullptr;
    // An alias passed in resolves to its own original, so aliases do not form chains.
    Node* original = note->GetOriginal();
    auto* alias = new AliasNode(original);
    Join(alias, original->Name(), parent, neighbour, x, y, initialize);
    // The name comes from the original.
    alias->Remove("Name");
    // The alias starts at the original's size; once it has a Width or Height of its own, reads
    // prefer that to the original's.
    for (char const* name : {"Width", "Height", "Created", "Modified"}) alias->CloneValue(name, original);
    alias->SetUnsigned("Alias", original->GetWeftwanderID());
    alias->SetID(alias->GetID());
    original->AddAlias(alias);
    // Must follow the stores above: with forwarding on, DoSet would send inheritable values to the
    // original.
    alias->CanForward(true);
    if (Node* father = note->Father()) father->Changed(ChangedChildren);
    return alias;
}

AliasNode::AliasNode(Node* original) : Node(original->GetHypertext()), original_(original) {}

AliasNode::~AliasNode() {
    Hypertext* document = GetHypertext();
    // original_ must still be alive here unless the document is closing, when it is not touched
    // and the order of destruction does not matter.
    if (document == nullptr || !document->IsClosing()) original_->RemoveAlias(this);
}

std::string AliasNode::Name() const {
    return CanForward() ? original_->Name() : Node::Name();
}

ValueRef AliasNode::DoGetImmediate(Attribute const* attribute) const {
    if (!CanForward()) return Node::DoGetImmediate(attribute);
    // Checked before any stored value, so hiding the original also empties reads through its
    // aliases.
    if (IsHidden() || original_->IsHidden()) return nullptr;
    if (IsOriginalsTime(GetHypertext(), attribute)) return original_->DoGetImmediate(attribute);
    if (ValueRef own = Node::DoGetImmediate(attribute)) return own;
    return original_->DoGetImmediate(attribute);
}

void AliasNode::DoSet(Attribute const* attribute, ValueRef value) {
    if (!CanForward() || !attribute->CanInherit()) {
        Node::DoSet(attribute, std::move(value));
        return;
    }
    // The comparison has to come before the move below, which gives the value away. A missing own
    // value or a null new one counts as not shown, so the change is reported.
    ValueRef own = Node::DoGetImmediate(attribute);
    bool const shown = own && value && own->compare(value.get()) == 0;
    original_->DoSet(attribute, std::move(value));
    if (!shown) Changed(*attribute);
}

Content const* AliasNode::GetContent() const {
    // In a const method original_ still points to a non-const Node; the const pointer selects the
    // const overload.
    Node const* original = original_;
    return CanForward() ? original->GetContent() : Node::GetContent();
}

Node* AliasNode::GetPrototype() const {
    return CanForward() ? original_->GetPrototype() : Node::GetPrototype();
}

void AliasNode::SetPrototype(Node* prototype) {
    if (CanForward())
        original_->SetPrototype(prototype);
    else
        Node::SetPrototype(prototype);
}

}  // namespace weft
