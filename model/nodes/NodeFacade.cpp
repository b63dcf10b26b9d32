/*
 * Passes reads, writes and tree walks on to one note, and gives fixed answers when that note is
 * missing. The constructor swaps null for the shared null note, so note_ can be called without a
 * null test, and Valid decides whether a real note stands behind it. Document services go through
 * GetHypertext, which is null for an invalid note and so has to be guarded. The subtree walks hold
 * the structure lock for reading while they call back, so a callback must not add, move or remove
 * notes.
 */
#include "model/nodes/NodeFacade.h"

#include "model/attributes/Attribute.h"
#include "model/document/Hypertext.h"
#include "model/edits/LAction.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NotANode.h"

namespace weft {

NodeFacade::NodeFacade(Node const* note) : note_(note != nullptr ? note : NotANode::Get()) {}

bool NodeFacade::Valid() const {
    return note_->IsValid();
}

Hypertext* NodeFacade::GetHypertext() const {
    return Valid() ? note_->GetHypertext() : nullptr;
}

DocumentSettings const* NodeFacade::GetPreferences() const {
    return Valid() ? note_->GetPreferences() : nullptr;
}

// The document itself is the change holder, so an invalid note has none.
ChangeHolder* NodeFacade::GetChangeHolder() const {
    return GetHypertext();
}

bool NodeFacade::IsClosing() const {
    // Valid comes first because an invalid note has no document to ask.
    return Valid() && HypertextFacade(GetHypertext()).IsClosing();
}

NodeID NodeFacade::GetID() const {
    return note_->GetID();
}

std::string NodeFacade::GetString(std::string const& name) const {
    return Valid() ? note_->GetString(name) : "";
}

std::string NodeFacade::GetString(Attribute const* attribute) const {
    return Valid() ? note_->GetString(attribute) : "";
}

long NodeFacade::GetLong(std::string const& name) const {
    return Valid() ? note_->GetLong(name) : 0;
}

unsigned long NodeFacade::GetUnsignedLong(std::string const& name) const {
    if (Invalid()) return 0;
    // Goes through the raw value, so an attribute without one reads as 0.
    ValueRef value = note_->Get(name);
    return value ? value->AsUnsignedLong() : 0;
}

bool NodeFacade::GetBoolean(std::string const& name) const {
    return Valid() && note_->GetBoolean(name);
}

double NodeFacade::GetDouble(std::string const& name) const {
    return Valid() ? note_->GetDouble(name) : 0.0;
}

PColor NodeFacade::GetColor(std::string const& name) const {
    return Valid() ? note_->GetColor(name) : PColor();
}

STime NodeFacade::GetDate(std::string const& name) const {
    return Valid() ? note_->GetDate(name) : STime::Never();
}

Node* NodeFacade::Son() const {
    return note_->Son();
}

Node* NodeFacade::YoungestSon() const {
    return note_->YoungestSon();
}

// Relies on adornments standing behind the other children: for A, B, adornment C, D it answers B
// and never looks at D. With no adornment it is the last child, and with no children null.
Node* NodeFacade::YoungestSonNotAdornment() const {
    for (Node* child = note_->Son(); child != nullptr; child = child->Brother()) {
        if (child->IsAdornment()) return child->ElderBrother();
        if (child->Brother() == nullptr) return child;
    }
    return nullptr;
}

Node* NodeFacade::Father() const {
    return note_->Father();
}

Node* NodeFacade::Brother() const {
    return note_->Brother();
}

Node* NodeFacade::ElderBrother() const {
    return note_->ElderBrother();
}

// A note without a father counts as its own eldest brother.
Node* NodeFacade::EldestBrother() const {
    Node* father = note_->Father();
    return father != nullptr ? father->Son() : GetNode();
}

Node* NodeFacade::Next() const {
    return note_->Next();
}

Node* NodeFacade::Sentinel() const {
    return Valid() ? note_->Sentinel() : nullptr;
}

Node* NodeFacade::Root() const {
    return Valid() ? note_->Root() : nullptr;
}

void NodeFacade::Set(Attribute const* attribute, ValueRef value) const {
    if (Valid()) GetNode()->Set(attribute, std::move(value));
}

void NodeFacade::Set(std::string const& name, std::string const& text) const {
    if (Valid()) GetNode()->Set(name, text);
}

// No validity check here: for a missing note the call goes to the null note itself, as in the
// other setters without one.
void NodeFacade::SetBoolean(std::string const& name, bool flag) const {
    GetNode()->SetBoolean(name, flag);
}

void NodeFacade::SetString(std::string const& name, std::string const& text) const {
    GetNode()->Set(name, text);
}

void NodeFacade::SetDouble(std::string const& name, double number) const {
    GetNode()->SetDouble(name, number);
}

void NodeFacade::SetLong(std::string const& name, long number) const {
    GetNode()->SetLong(name, number);
}

void NodeFacade::SetTime(std::string const& name, STime const& time) const {
    if (Valid()) GetNode()->SetTime(name, time);
}

void NodeFacade::SetSet(std::string const& name, std::string const& text) const {
    GetNode()->Set(name, text);
}

// Reads and then writes in two steps, so the flag is not flipped atomically.
void NodeFacade::ToggleBoolean(std::string const& name) const {
    GetNode()->SetBoolean(name, !note_->GetBoolean(name));
}

void NodeFacade::Remove(std::string const& name) const {
    if (Valid()) GetNode()->Remove(name);
}

Node* NodeFacade::GetPrototype() const {
    return Valid() ? note_->GetPrototype() : nullptr;
}

void NodeFacade::SetPrototype(Node* prototype) const {
    if (Valid()) GetNode()->SetPrototype(prototype);
}

// Unlike Root, this passes the question on even for an invalid note.
Node* NodeFacade::GetRoot() const {
    return note_->Root();
}

// The cast only removes the const under which the facade holds its note.
Node* NodeFacade::GetOriginal() const {
    return const_cast<Node*>(note_->GetOriginal());
}

std::string NodeFacade::Name() const {
    return Valid() ? note_->Name() : "";
}

// Tells the document about a new name; it does not change the name.
void NodeFacade::Renamed() const {
    if (Valid() && GetHypertext() != nullptr) GetHypertext()->Renamed(GetNode());
}

std::string NodeFacade::DisplayName() const {
    return Valid() ? note_->DisplayName() : "";
}

void NodeFacade::Changed(std::uint64_t bits) const {
    if (Valid()) GetNode()->Changed(bits);
}

void NodeFacade::Changed(Attribute const* attribute) const {
    if (Valid() && attribute != nullptr) GetNode()->Changed(*attribute);
}

// The lock keeps the child list still while it is counted.
int NodeFacade::ChildCount() const {
    std::shared_lock structure = note_->ReadStructure();
    return note_->ChildCount();
}

int NodeFacade::DescendantCount() const {
    std::shared_lock structure = note_->ReadStructure();
    return note_->Descendants();
}

void NodeFacade::DocumentHasChanged() const {
    if (Valid()) HypertextFacade(GetHypertext()).DocumentHasChanged();
}

void NodeFacade::ApplyToChildren(std::function<void(Node*)> const& callback) const {
    if (Invalid()) return;
    std::shared_lock structure = note_->ReadStructure();
    // Starts from the original's first child, so an alias presents the children of its original.
    for (Node* child = note_->GetOriginal()->Son(); child != nullptr; child = child->Brother())
        callback(child);
}

bool NodeFacade::AnyChild(std::function<bool(Node*)> const& predicate) const {
    return First(predicate) != nullptr;
}

// Stops at the first match in sibling order and answers null when none matches; AnyChild rests on
// that.
Node* NodeFacade::First(std::function<bool(Node*)> const& predicate) const {
    if (Invalid()) return nullptr;
    std::shared_lock structure = note_->ReadStructure();
    for (Node* child = note_->GetOriginal()->Son(); child != nullptr; child = child->Brother())
        if (predicate(child)) return child;
    return nullptr;
}

// An invalid note still gets one callback, with the null note, whereas Enumerate makes none.
void NodeFacade::EnumerateWithSelf(std::function<void(Node*)> const& callback) const {
    if (Invalid()) {
        callback(GetNode());
        return;
    }
    std::shared_lock structure = note_->ReadStructure();
    // The sentinel marks where Next leaves this subtree. Without it the walk would run on into the
    // notes that follow; the null test covers a subtree that ends the document.
    Node* sentinel = note_->Sentinel();
    for (Node* note = GetNode(); note != nullptr && note != sentinel; note = note->Next()) callback(note);
}

void NodeFacade::Enumerate(std::function<void(Node*)> const& callback) const {
    if (Invalid()) return;
    std::shared_lock structure = note_->ReadStructure();
    Node* sentinel = note_->Sentinel();
    // Begins at this note's own first child, not at its original's as Collect does.
    for (Node* note = note_->Son(); note != nullptr && note != sentinel; note = note->Next()) callback(note);
}

NodeVector NodeFacade::Collect(std::function<bool(Node const*)> const& predicate) const {
    NodeVector found;
    if (Invalid()) return found;
    Node const* original = note_->GetOriginal();
    // Both the lock and the bounds come from the original, since that is the subtree walked. The
    // matches are returned in document order.
    std::shared_lock structure = original->ReadStructure();
    Node* sentinel = original->Sentinel();
    for (Node* note = original->Son(); note != nullptr && note != sentinel; note = note->Next())
        if (predicate(note)) found.Add(note);
    return found;
}

// For an invalid note the block is dropped without being run.
void NodeFacade::OnAgentQueue(std::function<void()> block) const {
    if (Valid()) HypertextFacade(GetHypertext()).OnAgentQueue(std::move(block));
}

bool NodeFacade::OnMainQueueWithTimeout(double seconds, std::function<void()> block) const {
    // False here means that the block was not run at all.
    if (Invalid()) return false;
    return HypertextFacade(GetHypertext()).OnMainQueueWithTimeout(seconds, std::move(block));
}

void NodeFacade::WithAgentsSuspended(std::function<void()> const& block) const {
    // With no document there are no agents to suspend, but the block still has to run, so callers
    // can put needed work in it.
    if (Invalid()) {
        block();
        return;
    }
    HypertextFacade(GetHypertext()).WithAgentsSuspended(block);
}

bool NodeFacade::IsAgent() const {
    return Valid() && note_->IsAgent();
}

bool NodeFacade::IsAlias() const {
    return Valid() && note_->IsAlias();
}

bool NodeFacade::IsContainer() const {
    return Valid() && note_->IsContainer();
}

bool NodeFacade::IsAdornment() const {
    return Valid() && note_->IsAdornment();
}

// What makes an adornment smart is a query that is not empty; clearing AgentQuery makes it plain
// again.
bool NodeFacade::IsSmartAdornment() const {
    return IsAdornment() && !GetString("AgentQuery").empty();
}

bool NodeFacade::IsSeparator() const {
    return GetBoolean("Separator");
}

bool NodeFacade::IsTemplate() const {
    return GetBoolean("IsTemplate");
}

// The validity test keeps a missing note, which may also lack a father, from passing as the root.
bool NodeFacade::IsRoot() const {
    return Valid() && note_->Father() == nullptr;
}

// Exactly one step below the root: in root, A, B nested in that order, A is top level and B is
// not.
bool NodeFacade::IsTopLevel() const {
    return Valid() && !IsRoot() && note_->Father() != nullptr && note_->Father()->Father() == nullptr;
}

bool NodeFacade::IsHidden() const {
    return Valid() && note_->IsHidden();
}

bool NodeFacade::CanBeAliased() const {
    return Valid() && note_->CanBeAliased();
}

bool NodeFacade::IsDescendedFrom(Node const* ancestor) const {
    return Valid() && ancestor != nullptr && note_->IsDescendedFrom(ancestor);
}

// Only aliases and adornments are refused; a note that has no children yet is accepted.
bool NodeFacade::CanReceiveChildren() const {
    return Valid() && !note_->IsAlias() && !note_->IsAdornment();
}

bool NodeFacade::IsSticky() const {
    return IsAdornment() && GetBoolean("Sticky");
}

// The search includes the note itself, so an adornment answers itself. To step from one adornment
// to the next, start from its brother.
Node* NodeFacade::NextAdornment() const {
    if (Invalid()) return nullptr;
    for (Node* note = GetNode(); note != nullptr; note = note->Brother())
        if (note->IsAdornment()) return note;
    return nullptr;
}

// Starts after the note, so unlike NextAdornment it never answers the note itself.
Node* NodeFacade::NextSiblingNotAdornment() const {
    if (Invalid()) return nullptr;
    for (Node* note = note_->Brother(); note != nullptr; note = note->Brother())
        if (!note->IsAdornment()) return note;
    return nullptr;
}

// Looks backwards, again beginning with the note itself.
Node* NodeFacade::PreviousAdornment() const {
    if (Invalid()) return nullptr;
    for (Node* note = GetNode(); note != nullptr; note = note->ElderBrother())
        if (note->IsAdornment()) return note;
    return nullptr;
}

// Ownership passes to the document; when there is none, the action is destroyed on return without
// being performed.
void NodeFacade::PostAction(std::unique_ptr<LAction> action) const {
    if (Hypertext* document = GetHypertext()) document->PostAction(std::move(action));
}

}  // namespace weft
