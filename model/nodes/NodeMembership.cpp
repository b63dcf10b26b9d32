// A note's identity, its membership of a document, hiding and showing, and its aliases.
#include <utility>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/CommonAttributes.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/collections/SelectionPolicy.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

void Node::AddChange(std::uint64_t bits) {
    if (document_ != nullptr) document_->AddChange(this, bits);
}

// A name that matches no attribute, or an invalid one, is ignored.
void Node::ChangedAttribute(std::string const& name) {
    Attribute const* attribute = GetAttribute(name);
    if (attribute != nullptr && attribute->IsValid()) Changed(*attribute);
}

NodeID Node::GetID() const {
    // The identity is copied out under the lock because SetID and SetHypertext replace it under
    // the same lock.
    std::lock_guard guard(Lock());
    return identity_;
}

std::uint32_t Node::GetWeftwanderID() const {
    return GetID().GetID();
}

std::string Node::Creator() const {
    return GetID().GetCreator();
}

void Node::SetUnsigned(std::string const& name, std::uint32_t number) {
    Set(name, Value::ForUnsigned(number));
}

// The notes of one creator share one value for it.
void Node::SetCreator(NodeID const& identity) {
    Attribute const* attribute = Common(&CommonAttributes::creator);
    if (attribute != nullptr && attribute->IsValid())
        Set(attribute, identity.CreatorValue(attribute->GetType()));
}

void Node::SetID(std::uint32_t number, std::string const& creator) {
    SetID(NodeID(number, creator));
}

// Keeps three things in step: the identity held in the note, the attributes that record it, and
// the note's entry in its document. A hidden note has already left the document, so it is neither
// removed nor added again here.
void Node::SetID(NodeID const& id) {
    auto record = [this](NodeID const& identity) {
        SetCommon(&CommonAttributes::identity, Value::ForUnsigned(identity.GetID()));
        SetCreator(identity);
    };
    // An empty or zero record is filled before the equality test, since a note that already holds
    // this identity returns there and its attributes would otherwise stay blank.
    ValueRef recorded = Get(Common(&CommonAttributes::identity));
    if (!recorded || recorded->AsLong() == 0) record(id);
    if (GetID().Equal(id)) return;
    bool member = document_ != nullptr && !hidden_;
    // The note leaves the document while it still has its old identity and joins again once the
    // new one is in place, so it is never a member while its identity changes.
    if (member) document_->RemoveNode(this);
    {
        std::lock_guard guard(Lock());
        identity_ = id;
    }
    record(id);
    if (member) document_->AddNode(this);
}

void Node::SetHypertext(Hypertext* document) {
    if (document == document_) return;
    // Children join before their parents, in sibling order, from an explicit stack: a subtree
    // may be as deep as a document allows. A subtree already in the document stays as it is.
    std::vector<Node*> moving;
    // The walk lists parents before children, and the loop below runs the list backwards. For A
    // with sons B and C, and D in B, the list is A, C, B, D and the notes join as D, B, C, A.
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* note = pending.back();
        pending.pop_back();
        moving.push_back(note);
        for (Node* son = note->Son(); son != nullptr; son = son->Brother())
            if (son->document_ != document) pending.push_back(son);
    }
    for (auto at = moving.rbegin(); at != moving.rend(); ++at) {
        Node* note = *at;
        if (note->document_ != nullptr) {
            // Handles held for the old document's edits must not follow the note elsewhere.
            note->document_->NoteTokens().Forget(note);
            note->document_->RemoveNode(note);
        }
        note->document_ = document;
        // A note taken out of its document without a new one keeps its identity and its recorded
        // attributes.
        if (document == nullptr) continue;
        NodeID identity = note->GetID();
        // The identity is made unique for the new document before the note is added to it, and the
        // attributes are written from the result, so they match even when the number had to
        // change.
        identity.MakeUnique(document);
        {
            std::lock_guard guard(note->Lock());
            note->identity_ = identity;
        }
        note->SetUnsigned("ID", identity.GetID());
        note->SetCreator(identity);
        document->AddNode(note);
    }
}

bool Node::CanEdit() const {
    return document_ != nullptr && document_->CanEdit();
}

bool Node::CanBeDeleted() const {
    return CanEdit() && !IsRoot();
}

bool Node::IsSelected() const {
    return document_ != nullptr && document_->Selection()->IsSelected(this);
}

// Asks the original, so an alias counts as a container when the note it stands for has children.
bool Node::IsContainer() const {
    return GetOriginal()->Son() != nullptr;
}

bool Node::AcceptsDrop(NodeVector const& notes) const {
    return notes.Every([this](Node* note) { return AcceptsDrop(note); });
}

void Node::Hide(bool hiding) {
    if (hiding)
        Hide();
    else
        Show();
}

// Hides the whole subtree and then takes it out of the tree. The place is read first because
// Unhook loses the father and siblings it is made from, and DoHide runs before Unhook so that the
// father can still be found and told of the change. The read hold ends before Unhook, which asks
// for the structure itself in order to change it.
void Node::Hide() {
    if (document_ == nullptr || !CanEdit() || hidden_) return;
    StChanges batch(document_);
    if (IsSelected()) document_->Selection()->Deselect(this);
    std::optional<NotePlace> place;
    {
        // A pass on the work queue may be moving the note (an agent's alias) meanwhile.
        std::shared_lock structure = ReadStructure();
        if (Father() != nullptr) place = NotePlace::Of(this);
    }
    DoHide();
    Unhook();
    // A note without a father has no place to return to, so a place left from an earlier hiding is
    // cleared rather than used by the next Show.
    std::lock_guard guard(Lock());
    if (place)
        MakeRare().place = std::move(place);
    else if (rare_)
        rare_->place.reset();
}

std::optional<NotePlace> Node::HiddenPlace() const {
    std::lock_guard guard(Lock());
    return rare_ ? rare_->place : std::nullopt;
}

void Node::Show() {
    if (document_ == nullptr || !CanEdit() || !hidden_) return;
    std::optional<NotePlace> place;
    {
        std::lock_guard guard(Lock());
        // Swapping the place out means that it serves for one return only.
        if (rare_) place.swap(rare_->place);
    }
    // A note out of the tree goes back where it stood first, which shows it; without its
    // container it stays hidden.
    if (Father() == nullptr && this != document_->Root()) {
        if (place) place->PutBack(this);
        return;
    }
    // A note still in the tree cannot show while its container is hidden.
    if (Node* father = Father(); father != nullptr && father->IsHidden()) return;
    if (IsSelected()) document_->Selection()->Deselect(this);
    StChanges batch(document_);
    DoShow();
}

// Each note before its children, from an explicit stack: notes nest as deep as a document likes.
void Node::DoHide() {
    // A note found hidden is passed over together with its children. Sons are pushed youngest
    // first, so the eldest is popped and hidden first.
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* note = pending.back();
        pending.pop_back();
        if (note->hidden_) continue;
        note->HideAliases();
        note->HideSelf();
        note->PushSons(pending);
    }
}

// Only aliases visible now are noted down, so ShowAliases later brings back just these and leaves
// alone the ones that were hidden on their own account. An alias has no aliases to follow, hence
// the early return.
void Node::HideAliases() {
    if (IsAlias()) return;
    std::vector<Node*> visible;
    for (Node* alias : Aliases())
        if (!alias->IsHidden()) visible.push_back(alias);
    for (Node* alias : visible) {
        {
            // The lock covers the list alone and is released before the alias is hidden, which
            // takes locks of its own.
            std::lock_guard guard(Lock());
            MakeRare().hiddenAliases.push_back(alias);
        }
        alias->Hide();
    }
}

// An agent's pass on the work queue moves its aliases, so the tree is read under a hold here.
void Node::PushSons(std::vector<Node*>& pending) const {
    std::shared_lock structure = ReadStructure();
    for (Node* son = YoungestSon(); son != nullptr; son = son->ElderBrother()) pending.push_back(son);
}

Node* Node::LockedFather() const {
    std::shared_lock structure = ReadStructure();
    return Father();
}

// The father is fetched first, under a brief read hold, and told last, when the note has already
// left the document and a view that asks for the children finds it hidden.
void Node::HideSelf() {
    Node* father = LockedFather();
    document_->Selection()->Deselect(this);
    hidden_ = true;
    document_->IsBeingHidden(this, true);
    document_->RemoveNode(this);
    document_->Changed(this, ChangedSelection | DeletedNode);
    if (father != nullptr) father->Changed(ChangedChildren);
}

// The aliases of the notes shown come back once the whole subtree is back, since one may stand
// within it.
void Node::DoShow() {
    std::vector<Node*> pending{this};
    std::vector<Node*> shown;
    while (!pending.empty()) {
        Node* note = pending.back();
        pending.pop_back();
        if (!note->hidden_) continue;
        note->ShowSelf();
        if (!note->IsAlias()) shown.push_back(note);
        note->PushSons(pending);
    }
    // Each alias goes through Show, which puts it back at its remembered place. That place may be
    // inside the subtree just shown, whose notes must be visible by then.
    for (Node* note : shown) note->ShowAliases();
}

void Node::ShowSelf() {
    Node* father = LockedFather();
    document_->Selection()->Deselect(this);
    document_->IsBeingHidden(this, false);
    hidden_ = false;
    // The note rejoins the document before its change is announced.
    document_->AddNode(this);
    Changed(ChangedNode);
    if (father != nullptr) father->Changed(ChangedChildren);
}

void Node::ShowAliases() {
    std::vector<Node*> hidden;
    {
        // The list is emptied under the lock and walked outside it, so Show runs without the lock
        // and a second call finds nothing left to show.
        std::lock_guard guard(Lock());
        if (rare_) hidden.swap(rare_->hiddenAliases);
    }
    for (Node* alias : hidden) alias->Show();
}

// A separator with an empty or default name displays nothing. Otherwise the display expression
// decides, and the plain name stands in when the expression is missing, empty, switched off or
// evaluates to nothing.
std::string Node::DisplayName() const {
    if (IsSeparator()) {
        std::string name = Name();
        if (name.empty() || name == DefaultName()) return {};
    }
    ValueRef expression = Get("DisplayExpression");
    if (!expression || expression->AsString().empty() || GetBoolean("DisplayExpressionDisabled"))
        return Name();
    std::string shown = expression->EvaluateFor(this);
    return shown.empty() ? Name() : shown;
}

// "normal" defers to the prototype, then to its prototype, and so on; the attribute's default
// for the note where the chain ends, or where it comes round again.
PColor Node::GetColor(std::string const& name) const {
    std::string text = GetString(name);
    if (text.empty()) return PColor();
    if (text == "normal") {
        // Tracks the end of the prototype chain, because the default is asked for on behalf of the
        // last note reached, not of this one. If this note and its prototype both say "normal" and
        // the next prototype says "red", the walk stops there with "red".
        Node const* last = this;
        bool decided = AnyPrototype([&](Node const* prototype) {
            last = prototype;
            text = prototype->GetString(name);
            return text != "normal";
        });
        if (!decided) {
            Attribute const* attribute = GetAttribute(name);
            text = attribute != nullptr ? attribute->GetDefaultValueAsString(last) : std::string();
        } else if (text.empty()) {
            return PColor();
        }
    }
    PColor colour;
    if (PColor::FromString(text, colour)) return colour;
    // A colour name ("red", "warm gray dark") is the document's to translate.
    Hypertext const* document = GetHypertext();
    return (document != nullptr ? document : HypertextFacade::NoHypertext())->TranslateColor(text);
}

void Node::UpdateAgent() {
    if (Hypertext* document = GetHypertext()) document->UpdateAgent(this);
}

void Node::UpdateRule() {
    if (Hypertext* document = GetHypertext()) document->UpdateRule(this);
}

void Node::AddAlias(Node* alias) {
    std::lock_guard guard(Lock());
    NodeVector& aliases = MakeRare().aliases;
    if (!aliases.HasNode(alias)) aliases.Add(alias);
}

// The alias is also struck from the hidden list, or ShowAliases could later call Show on an alias
// that is gone.
void Node::RemoveAlias(Node* alias) {
    std::lock_guard guard(Lock());
    if (!rare_) return;
    rare_->aliases.Remove(alias);
    std::erase(rare_->hiddenAliases, alias);
}

// Returns a copy, so callers can walk it while hiding or removing aliases changes the note's own
// list.
NodeVector Node::Aliases() const {
    std::lock_guard guard(Lock());
    return rare_ ? rare_->aliases : NodeVector();
}

bool Node::HasAliasIn(Node const* container, Node const* except) const {
    for (Node* alias : Aliases())
        if (alias != except && alias->Father() == container) return true;
    return false;
}

// Empties both lists and detaches the aliases under the structure hold, then deletes them once it
// is released. An alias for which MakeUnreachable answers true is not deleted here. The structure
// is taken before the note's lock, and that order should be kept.
void Node::DestroyAliases() {
    std::vector<Node*> doomed;
    {
        std::unique_lock structure = ChangeStructure();
        NodeVector aliases;
        {
            std::lock_guard guard(Lock());
            if (!rare_) return;
            aliases = std::exchange(rare_->aliases, NodeVector());
            rare_->hiddenAliases.clear();
        }
        for (Node* alias : aliases)
            if (!alias->MakeUnreachable()) doomed.push_back(alias);
    }
    for (Node* alias : doomed) delete alias;
}

// This and the functions that follow wrap the Tree operations in an exclusive hold on the
// structure, so that a reader such as PushSons never meets half-changed links. Code that already
// has a read hold must let go of it before calling them.
void Node::AddSon(Tree* t) {
    std::unique_lock structure = ChangeStructure();
    Tree::AddSon(t);
}

void Node::AddFirstSon(Tree* t) {
    std::unique_lock structure = ChangeStructure();
    Tree::AddFirstSon(t);
}

void Node::AddYoungestSon(Tree* t) {
    std::unique_lock structure = ChangeStructure();
    Tree::AddYoungestSon(t);
}

void Node::AddBrother(Tree* t) {
    std::unique_lock structure = ChangeStructure();
    Tree::AddBrother(t);
}

void Node::AddElderBrother(Tree* t) {
    std::unique_lock structure = ChangeStructure();
    Tree::AddElderBrother(t);
}

void Node::Unhook() {
    std::unique_lock structure = ChangeStructure();
    Tree::Unhook();
}

void Node::Sort(TreeComparator comparator) {
    std::unique_lock structure = ChangeStructure();
    Tree::Sort(std::move(comparator));
}

void Node::SortChildren(TreeComparator comparator) {
    std::unique_lock structure = ChangeStructure();
    Tree::SortChildren(std::move(comparator));
}

}  // namespace weft
