/*
 * Gives a note its prototype and carries out what follows from it: children are cloned first, then
 * text is taken over, then the change is reported. Value lookups climb the prototype chain until
 * one note has a value. Cloning recurses through the source's children, and each copy gets its
 * prototype through SetPrototype again, with cloning switched off.
 */
#include "model/nodes/NodeInheritance.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

// A plain copy of a note's own values, except its identity, as the last child of parent.
Node* CopyNote(Node const* source, Node* parent) {
    Node* copy = Node::Create(source->Name(), parent, parent->YoungestSon());
    PropertyList::EntryList entries;
    {
        // The entries are copied out so that the source's lock is released before anything is set
        // on the copy.
        std::lock_guard guard(source->Lock());
        entries = source->Properties().Entries();
    }
    for (auto const& [attribute, value] : entries) {
        // Copying these two would give the copy the source's identity.
        if (attribute->Name() == "ID" || attribute->Name() == "Creator" || !value) continue;
        copy->Set(attribute, ValueRef::Adopt(value->Clone()));
    }
    NodeText(copy).CopyContentFrom(source);
    return copy;
}

void SetToDefault(Node* note, std::string const& name) {
    Attribute const* attribute = note->GetAttribute(name);
    if (attribute != nullptr) note->Set(attribute, attribute->GetDefaultValueAsString(note));
}

}  // namespace

void NodeInheritance::SetPrototype(Node* prototype, bool cloneChildren) const {
    Node* note = GetNode();
    // Kept from before the change, because the text step below compares the note's text with the
    // old prototype's.
    Node* const old = GetPrototype();
    if (Invalid() || prototype == old || !CanBePrototype(prototype)) return;
    note->SetPrototype(prototype);
    // The note is asked again, and if it did not take the prototype, no children, text or report
    // follow. A null prototype passes this check but brings neither children nor text.
    if (note->GetPrototype() != prototype) return;
    if (cloneChildren) ClonePrototypeChildren(prototype);
    InheritTextFromPrototype(prototype, old);
    Changed(note->GetAttribute("Prototype"));
}

bool NodeInheritance::CanBePrototype() const {
    return GetBoolean("IsPrototype");
}

bool NodeInheritance::CanBePrototype(Node const* candidate) const {
    if (candidate == nullptr) return true;
    if (candidate == GetNode()) return false;
    // Two cursors, one twice as fast: they meet only when the chain loops.
    Node const* slow = candidate;
    Node const* fast = candidate;
    while (true) {
        for (int step = 0; step < 2; ++step) {
            fast = fast->GetPrototype();
            if (fast == nullptr) return true;
        }
        slow = slow->GetPrototype();
        // Compared only after both have moved, as they start on the same note. For A to B to A,
        // the first round leaves slow on B and fast on A; the second brings both to A, and the
        // candidate is refused.
        if (slow == fast) return false;
    }
}

void NodeInheritance::ClonePrototypeChildren(Node const* prototype) const {
    Node* note = GetNode();
    if (prototype == nullptr || prototype->Son() == nullptr || Invalid()) return;
    if (!prototype->GetBoolean("PrototypeBequeathsChildren") || note->IsAdornment()) return;
    // For a note inside the prototype, the copies would land in the very subtree being copied. The
    // original is checked too, since an alias may stand elsewhere.
    if (IsDescendedFrom(prototype) || NodeFacade(note->GetOriginal()).IsDescendedFrom(prototype)) return;
    // A note with children keeps just those, so setting another prototype does not pile up a
    // second set.
    if (HasChildren()) return;
    CloneDescendants(prototype, note);
}

ValueRef NodeInheritance::InheritFromPrototype(Attribute const* attribute) const {
    if (attribute == nullptr || !attribute->IsValid() || !attribute->CanInherit() || Invalid())
        return nullptr;
    ValueRef found;
    GetNode()->AnyPrototype([&](Node const* prototype) {
        found = prototype->DoGetImmediate(attribute);
        // A prototype without a value answers false, which sends the walk on to the next one.
        return static_cast<bool>(found);
    });
    return found;
}

ValueRef NodeInheritance::InheritFromPrototype(std::string const& name) const {
    return Invalid() ? nullptr : InheritFromPrototype(GetNode()->GetAttribute(name));
}

std::string NodeInheritance::GetDefaultValueOf(std::string const& name) const {
    return Invalid() ? "" : AttributeInfo(GetNode()).GetDefaultValueOf(name);
}

void NodeInheritance::InheritTextFromPrototype(Node const* newPrototype, Node const* oldPrototype) const {
    if (newPrototype == nullptr || Invalid()) return;
    NodeText const text(GetNode());
    // With "Agenda" in both the note and its old prototype, the text is replaced; "Agenda 2" in
    // the note counts as the user's own and stays.
    bool const untouched =
        oldPrototype != nullptr ? text.GetText() == NodeText(oldPrototype).GetText() : text.GetText().empty();
    if (untouched) text.CopyContentFrom(newPrototype);
}

int NodeInheritance::CloneDescendants(Node const* source, Node* target) const {
    int count = 0;
    for (Node const* child = source->Son(); child != nullptr; child = child->Brother()) {
        // Agents gather their own notes; they receive only adornments.
        if (target->IsAgent() && !child->IsAdornment()) continue;
        Node* copy = CopyNote(child, target);
        // Cloning is off here because the recursion below copies the child's children itself; with
        // it on, the prototype's children could be added first.
        NodeInheritance(copy).SetPrototype(child->GetPrototype(), false);
        copy->SetBoolean("IsPrototype", false);
        SetToDefault(copy, "RuleDisabled");
        SetToDefault(copy, "DisplayExpressionDisabled");
        copy->SetName(child->Name());
        NodePosition(copy).SetPosition(child->GetDouble("Xpos"), child->GetDouble("Ypos"));
        // The copy and everything beneath it are counted, so a child with two children adds 3. A
        // nested call that reaches the limit returns at least that many, which stops its callers
        // as well.
        count += CloneDescendants(child, copy) + 1;
        if (count >= kMostCopies) break;
    }
    return count;
}

}  // namespace weft
