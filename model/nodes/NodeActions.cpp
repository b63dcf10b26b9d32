/*
 * Runs the actions that notes carry and keeps a note's children sorted and placed on smart
 * adornments. An action's text is fetched from an attribute, parsed and applied to a note, with
 * the document's current context told which note or adornment the run concerns. The smart
 * adornment pass first fills two cached lists, then tests each child and adornment pair and moves
 * the child onto or off the adornment. Sorting compares the order of the children before and
 * after, so a change is reported only when the order differs. Work that may run off the main
 * thread reads the tree under the document's structure lock and carries handles or identities
 * instead of bare pointers.
 */
#include "model/nodes/NodeActions.h"

#include <algorithm>
#include <shared_mutex>
#include <vector>

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeValueComparator.h"
#include "model/attributes/BasicAttribute.h"
#include "model/collections/NodeCollections.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NoteHandle.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// Sets a note as the context's current "that" for the length of a run.
class ThatScope {
public:
    // Without a context, as for a note with no document, both ends of the scope do nothing.
    // Otherwise the earlier "that" is kept and put back, so one run may start inside another.
    ThatScope(std::shared_ptr<ActionContext> context, Node* that) : context_(std::move(context)) {
        if (!context_) return;
        previous_ = context_->CurrentThat();
        context_->CurrentThat(that);
    }
    ~ThatScope() {
        if (context_) context_->CurrentThat(previous_);
    }
    ThatScope(ThatScope const&) = delete;
    ThatScope& operator=(ThatScope const&) = delete;

private:
    std::shared_ptr<ActionContext> context_;
    Node* previous_ = nullptr;
};

// Sets the context's current adornment for the length of a run and clears it afterwards.
class AdornmentScope {
public:
    AdornmentScope(std::shared_ptr<ActionContext> context, Node* adornment) : context_(std::move(context)) {
        if (context_) context_->CurrentAdornment(adornment);
    }
    ~AdornmentScope() {
        // Nothing is restored here: when scopes nest, the end of the inner one leaves the context
        // with no current adornment for the rest of the outer one.
        if (context_) context_->CurrentAdornment(nullptr);
    }
    AdornmentScope(AdornmentScope const&) = delete;
    AdornmentScope& operator=(AdornmentScope const&) = delete;

private:
    std::shared_ptr<ActionContext> context_;
};

// Each run starts with an empty match list, so no matches carry over from one action to the next.
void Run(Action& action, Node* note) {
    MatchList matches;
    action.Apply(note, matches);
}

}  // namespace

std::shared_ptr<Action> NodeActions::ActionOf(Node const* note, std::string const& name) const {
    // An empty text is answered before GetAction is asked, so callers treat an unset action and an
    // unusable note alike: no action, nothing to run.
    if (note == nullptr || note->Invalid() || note->GetString(name).empty()) return nullptr;
    return note->GetAction(name);
}

std::string NodeActions::Evaluate(std::string const& expression, bool caseSensitive) {
    return Action::Evaluate(GetNode(), expression, caseSensitive);
}

std::string NodeActions::EvaluateFor(std::string const& expression, Node const* other) const {
    // The text is passed on as the name of an attribute; the value of that attribute is what gets
    // evaluated for the other note.
    return GetNode()->EvaluateActionFor(expression, other);
}

void NodeActions::Do() {
    if (Invalid()) return;
    HypertextFacade(GetHypertext()).DoNode(GetNode());
}

void NodeActions::Do(std::string const& actionText) {
    if (Invalid() || actionText.empty()) return;
    std::shared_ptr<Action> action;
    // Only the parsing is guarded: a text that does not parse is ignored, while an exception
    // thrown by the running action reaches the caller.
    try {
        action = Action::Create(actionText);
    } catch (...) {
        return;
    }
    if (action) Run(*action, GetNode());
}

// The action belongs to the container but is applied to this note. Adornments never trigger it,
// even when they are added to a container that has one.
void NodeActions::OnAdd(Node* container) {
    if (container == nullptr || Invalid() || IsAdornment()) return;
    if (std::shared_ptr<Action> action = ActionOf(container, "OnAdd")) Run(*action, GetNode());
}

void NodeActions::OnAdornment(Node* adornment) {
    AdornmentScope scope(CurrentContext(), adornment);
    OnAdd(adornment);
}

void NodeActions::OnAdornments(NodeVector const& skip) {
    // A note passing over adornments during a drag is not on them yet.
    if (Father() == nullptr || IsBeingDragged()) return;
    for (Node* adornment : AdornmentList(GetNode()).OnAdornments())
        if (!skip.Has(adornment)) OnAdornment(adornment);
}

bool NodeActions::IsBeingDragged() const {
    std::shared_ptr<ActionContext> context = CurrentContext();
    return context != nullptr && context->IsDragging().Has(GetNode());
}

void NodeActions::OnAdornments() {
    OnAdornments(NodeVector());
}

void NodeActions::MoveOnto(Node* adornment) {
    // A note already there keeps its position and the adornment's OnAdd action does not run again,
    // so repeated passes leave settled notes alone.
    if (AdornmentList(GetNode()).OnAdornment(adornment)) return;
    SPoint corner = NodePosition(adornment).GetPosition();
    SetDouble("Xpos", corner.x);
    SetDouble("Ypos", corner.y);
    OnAdornment(adornment);
}

void NodeActions::MoveOff(Node* adornment, int index) {
    AdornmentList list(GetNode());
    if (!list.OnAdornment(adornment)) return;
    NodeFacade place(adornment);
    // Puts the note half a unit right of the adornment's right edge, shifted by a tenth per index
    // so that notes moved off together do not cover each other. With Xpos 2, Width 4, Ypos 1 and
    // index 3 it lands at x = 2 + 4 + 0.5 + 0.3 = 6.8 and y = 1.3.
    SetDouble("Xpos", place.GetDouble("Xpos") + place.GetDouble("Width") + 0.5 + 0.1 * index);
    SetDouble("Ypos", place.GetDouble("Ypos") + 0.1 * index);
    NodeVector still = list.OnAdornments();
    // The new position may lie on another adornment. The note is then moved off the first of those
    // with the stagger restarted at 0, and so on while it still touches one.
    if (!still.empty()) MoveOff(still.First(), 0);
}

NodeVector NodeActions::SmartAdornments() const {
    return AdornmentList(GetNode()).SmartAdornments();
}

NodeVector NodeActions::MovableChildren() const {
    NodeVector children;
    ApplyToChildren([&children](Node* child) {
        if (!child->IsAdornment() && !child->IsSeparator() && !child->IsLocked()) children.push_back(child);
    });
    return children;
}

// More than a question: it refills both cached lists, which RunSmartAdornments reads right after.
// True means there is nothing to do, and the children are gathered only when a smart adornment
// exists to test them against.
bool NodeActions::NoSmartAdornments() {
    smartAdornments_ = NodeVector();
    movableChildren_ = NodeVector();
    if (Invalid()) return true;
    std::shared_lock structure = GetNode()->ReadStructure();
    if (!HasChildren()) return true;
    smartAdornments_ = SmartAdornments();
    if (!smartAdornments_.empty()) movableChildren_ = MovableChildren();
    return smartAdornments_.empty() || movableChildren_.empty();
}

// An agent's pass runs this on the work queue while the main thread may take children away:
// the lists are read under a shared hold and each note is looked up again under one while
// it is used.
void NodeActions::RunSmartAdornments() {
    if (Invalid()) return;
    std::vector<NoteHandle> children;
    std::vector<NoteHandle> adornments;
    {
        // NoSmartAdornments takes a second shared hold under this one, so the lock must allow
        // nested shared holds. This outer hold keeps the cached pointers good until they have been
        // turned into handles.
        std::shared_lock structure = GetNode()->ReadStructure();
        if (NoSmartAdornments()) return;
        for (Node* child : movableChildren_) children.emplace_back(child);
        for (Node* adornment : smartAdornments_) adornments.emplace_back(adornment);
    }
    int index = 0;
    for (NoteHandle const& child : children) {
        for (NoteHandle const& adornment : adornments) {
            // Taken anew for each pair, so a thread waiting to change the tree can get in between
            // two moves. A pair that has lost its child or adornment by then is skipped and leaves
            // the index as it was.
            std::shared_lock structure = GetNode()->ReadStructure();
            Node* note = child.Get();
            Node* on = adornment.Get();
            if (note == nullptr || on == nullptr || note->IsAdornment()) continue;
            AdornmentScope scope(CurrentContext(), on);
            index = MoveIfRequired(note, on, index);
        }
    }
    // Cleanup waits until all pairs have been handled, since a later pair may still move a note.
    // An adornment that is gone gives a null pointer, which the cast passes through, and is
    // skipped.
    for (NoteHandle const& adornment : adornments) {
        std::shared_lock structure = GetNode()->ReadStructure();
        if (auto* smart = dynamic_cast<Adornment*>(adornment.Get())) smart->Cleanup(false);
    }
}

// Answers the index for the next pair. It grows with each failed query, even when the note was not
// on the adornment and stayed put: fail, match, fail starting from 0 uses offsets 0 and 1 and
// returns 2.
int NodeActions::MoveIfRequired(Node* note, Node* adornment, int index) {
    if (SatisfiesQuery(note, adornment)) {
        NodeActions(note).MoveOnto(adornment);
        return index;
    }
    NodeActions(note).MoveOff(adornment, index);
    return index + 1;
}

// A query that does not parse matches nothing, so a typing slip in a query does not pull
// every note onto the adornment.
bool NodeActions::SatisfiesQuery(Node* note, Node* adornment) const {
    // The query and its case setting come from the adornment, while the child is the note it is
    // evaluated for. An empty query matches nothing, and neither does one that throws during
    // evaluation.
    std::string query = adornment->GetString("AgentQuery");
    if (query.empty()) return false;
    try {
        std::unique_ptr<AAValue> tree = Action::Parse(query, adornment->GetBoolean("AgentCaseSensitive"));
        if (!tree) return false;
        MatchList matches;
        return LogicalResult(tree->Value(note, matches)).IsTrue();
    } catch (...) {
        return false;
    }
}

void NodeActions::RunRule() {
    if (GetBoolean("RuleDisabled")) return;
    std::shared_ptr<Action> rule = ActionOf(GetNode(), "Rule");
    if (!rule) return;
    // Makes the note both the subject of the rule and its "that"; PerformEdict sets no "that" and
    // runs with whatever the context holds.
    ThatScope that(CurrentContext(), GetNode());
    Run(*rule, GetNode());
}

void NodeActions::UpdateAgentsNow() const {
    if (Hypertext* document = GetHypertext()) document->UpdateAgentsNow();
}

void NodeActions::PerformEdict() {
    if (Invalid() || GetBoolean("EdictDisabled")) return;
    if (std::shared_ptr<Action> edict = ActionOf(GetNode(), "Edict")) Run(*edict, GetNode());
}

void NodeActions::OnVisit() {
    // Both actions are fetched before either runs, so a BeforeVisit that rewrites OnVisit does not
    // affect this visit. Without an OnVisit action neither runs. The two are given the same match
    // list, unlike actions started through Run.
    std::shared_ptr<Action> before = ActionOf(GetNode(), "BeforeVisit");
    std::shared_ptr<Action> visit = ActionOf(GetNode(), "OnVisit");
    if (!visit) return;
    ThatScope that(CurrentContext(), GetNode());
    MatchList matches;
    if (before) before->Apply(GetNode(), matches);
    visit->Apply(GetNode(), matches);
}

bool NodeActions::CanSort() const {
    Attribute const* attribute = Invalid() ? nullptr : GetNode()->SortAttribute();
    return attribute != nullptr && attribute->IsValid();
}

// Every delivery asks this of every note, so two children are looked for without counting them.
bool NodeActions::NeedsSort() const {
    Node* eldest = Son();
    return eldest != nullptr && eldest->Brother() != nullptr && CanSort();
}

namespace {

// Read-only attributes and renamed, deprecated ones count as computed; a missing or invalid key
// does not.
bool IsComputed(Attribute const* key) {
    return key != nullptr && key->IsValid() &&
           (dynamic_cast<ReadOnlyAttribute const*>(key) != nullptr ||
            dynamic_cast<RenamedAndDeprecatedAttribute const*>(key) != nullptr);
}

}  // namespace

bool NodeActions::SortsByComputedKey() const {
    Node* note = GetNode();
    return IsComputed(note->SortAttribute()) || IsComputed(note->GetAttribute(GetString("SortAlso")));
}

// Building the comparator also has an effect on the document: a computed primary or secondary key
// makes it note that such a key is in use.
std::unique_ptr<AttributeValueComparator> NodeActions::Comparator() const {
    Node* note = GetNode();
    Attribute const* primary = note->SortAttribute();
    Attribute const* secondary = note->GetAttribute(GetString("SortAlso"));
    // A computed key may change with any change below the children: from now on a change is
    // followed up to the root.
    if (Hypertext* document = GetHypertext(); document != nullptr && (IsComputed(primary) || IsComputed(secondary)))
        document->NoteComputedSortKey();
    return std::make_unique<AttributeValueComparator>(
        primary, secondary, GetBoolean("SortBackward"), GetBoolean("SortBackwardAlso"),
        GetString("SortTransform"), GetString("SortAlsoTransform"));
}

// The children are read and sorted under one exclusive hold: an agent sorts its aliases on the
// work queue while the main thread may destroy them.
bool NodeActions::DoSortNow() {
    Hypertext* document = GetHypertext();
    std::unique_lock<StructureLock> structure;
    if (document != nullptr) {
        // Most containers need no sort: they are told so under a shared hold.
        std::shared_lock hold(document->Structure());
        if (!NeedsSort()) return false;
        // The shared hold must go before the exclusive one is asked for, or this thread would wait
        // for itself. The tree may change in the gap, so NeedsSort is asked again below.
        hold.unlock();
        structure = std::unique_lock(document->Structure());
    }
    if (!NeedsSort()) return false;
    NodeVector before = NodeCollections(GetNode()).Children();
    GetNode()->SortChildren(TreeComparator(Comparator()));
    return NodeCollections(GetNode()).Children() != before;
}

void NodeActions::SortNow() {
    // Reached after DoSortNow has let go of the structure lock. Sorting children already in order
    // adds no change.
    if (DoSortNow()) AddChange(Node::ChangedChildren);
}

// Gathers the adornments behind the other children, going from the last to the first so that they
// keep their order. Here last is the youngest child ahead of those already settled at the end.
// With A1, n1, A2, n2, first A2 and then A1 is put after n2, giving n1, n2, A1, A2.
void NodeActions::SortAdornments() {
    if (Invalid()) return;
    NodeVector adornments = AdornmentList(GetNode()).Adornments();
    if (adornments.empty()) return;
    Node* last = YoungestSon();
    for (auto it = adornments.rbegin(); it != adornments.rend(); ++it) {
        Node* adornment = *it;
        if (adornment == last) {
            // This adornment already stands where it belongs, so it is not moved and the insertion
            // point steps back past it.
            last = adornment->ElderBrother();
            continue;
        }
        NodeFacade place(adornment);
        NodePosition(adornment).DoMoveToInternal(GetNode(), last, place.GetDouble("Xpos"),
                                                 place.GetDouble("Ypos"));
    }
}

std::shared_ptr<ActionContext> NodeActions::CurrentContext() const {
    Hypertext* document = GetHypertext();
    return document == nullptr ? nullptr : document->CurrentContext();
}

void NodeActions::AddChange(std::uint64_t bits) const {
    if (Valid()) GetNode()->AddChange(bits);
}

// Off the main thread the note may be gone by the time the main loop runs the block, so the
// block carries the note's identity and looks it up again there.
void NodeActions::AddChangeAsync(std::uint64_t bits) const {
    if (Invalid()) return;
    if (platform::IsMainThread()) {
        AddChange(bits);
        return;
    }
    Hypertext* document = GetHypertext();
    if (document == nullptr) return;
    // The identity is copied while the note can still be asked for it. If the index no longer
    // finds the note when the block runs, the change is dropped.
    NodeID id = GetID();
    platform::RunOnMain(document->Token(), [id, bits](Hypertext*& alive) {
        if (Node* note = alive->GetIndex()->Find(id.GetID(), id.GetCreator())) note->AddChange(bits);
    });
}

}  // namespace weft
