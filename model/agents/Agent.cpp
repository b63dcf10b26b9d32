#include "model/agents/Agent.h"

#include <absl/container/flat_hash_set.h>
#include <absl/container/inlined_vector.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/agents/AgentState.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/CommonAttributes.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/edits/NodeArrangements.h"
#include "model/edits/NodeCleanupAction.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/expressions/QueryLook.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NoteHandle.h"
#include "model/nodes/NoteHold.h"

namespace weft {

namespace {

// Sets the pass's current agent for this thread and clears it however the pass ends.
class StCurrentAgent {
public:
    StCurrentAgent(std::shared_ptr<ActionContext> context, Node* agent) : context_(std::move(context)) {
        if (context_) context_->CurrentAgent(agent);
    }
    ~StCurrentAgent() {
        if (context_) {
            context_->CurrentThat(nullptr);
            context_->CurrentAgent(nullptr);
        }
    }
    StCurrentAgent(StCurrentAgent const&) = delete;
    StCurrentAgent& operator=(StCurrentAgent const&) = delete;

private:
    std::shared_ptr<ActionContext> context_;
};

constexpr double kCleanupSpacing = 0.5;
constexpr std::uint32_t kNotesBetweenClosingChecks = 256;

// Every agent walks every note, so a note is seldom still in cache when the next agent
// examines it. The walk goes over the note list, whose order needs no note read to be known, so
// the notes a few places ahead are fetched while one is examined: their fields and lock first,
// their values once the fields that say where those are have arrived.
constexpr std::size_t kFetchAhead = 8;
constexpr std::size_t kValuesAhead = 4;

// Whether a note of the document's list stands in its tree, as a walk of the tree would find
// it: a note joins the list before it is placed, and so does a copy's subtree before the copy
// is. Each container is climbed through once a pass, so a deep tree costs no more per note.
class TreeMembers {
public:
    explicit TreeMembers(Node const* root) : root_(root) { placed_.insert(root); }
    // The caller holds the structure lock.
    bool Holds(Node const* note) {
        if (note == root_) return false;
        absl::InlinedVector<Tree const*, 8> climbed;
        Tree const* above = static_cast<Tree const*>(note)->Father();
        while (above != nullptr && !placed_.contains(above)) {
            Tree const* next = above->Father();
            // Another root, which is its own father.
            if (next == above) return false;
            climbed.push_back(above);
            above = next;
        }
        if (above == nullptr) return false;
        placed_.insert(climbed.begin(), climbed.end());
        return true;
    }

private:
    Node const* const root_;
    absl::flat_hash_set<Tree const*> placed_;
};

// Tells most notes that are not among an agent's results without searching the results: a
// search per note of every pass costs more than the test itself once the walk has pushed the
// results out of the nearer caches, while these bits take a few lines.
class HeldFilter {
public:
    explicit HeldFilter(NodeSet const& held) {
        for (Node const* note : held) bits_.set(Bit(note));
    }
    // False only for a note that is not held.
    bool MayHold(Node const* note) const { return bits_.test(Bit(note)); }

private:
    static constexpr std::size_t kBits = 4096;
    // A note takes more than a cache line, so neighbours fall on different bits.
    static std::size_t Bit(Node const* note) { return (reinterpret_cast<std::uintptr_t>(note) >> 6) % kBits; }

    std::bitset<kBits> bits_;
};

}  // namespace

Agent::Agent(Hypertext* document) : Node(document), state_(std::make_unique<AgentState>()) {}

Agent::Agent(Agent const& source) : Node(source, true), state_(std::make_unique<AgentState>()) {
    SetDouble("Xpos", source.GetDouble("Xpos") + 0.5);
    SetDouble("Ypos", source.GetDouble("Ypos"));
    InitializeAgent();
}

Agent::~Agent() = default;

Agent* Agent::Create(std::string const& name, Node* parent, Node* elder, double x, double y,
                     bool initialize) {
    // An agent's children are the aliases it gathers; another agent among them would not be kept.
    if (parent == nullptr || parent->GetHypertext() == nullptr || parent->IsAgent()) return nullptr;
    auto* agent = new Agent(parent->GetHypertext());
    Join(agent, name, parent, elder, x, y, false);
    agent->InitializeAgent();
    if (initialize) agent->Initialize();
    agent->NewlyCreated(true);
    return agent;
}

Node* Agent::Clone(bool) const {
    return new Agent(*this);
}

void Agent::InitializeAgent() {
    SetBoolean("Agent", true);
    SetDouble("Width", 3.0);
    SetDouble("Height", 3.0);
    SetBoolean("HTMLExportChildren", false);
    Changed(ChangedShape);
}

std::shared_ptr<AAValue> Agent::Query() const {
    std::lock_guard guard(queryLock_);
    return query_;
}

std::shared_ptr<Action> Agent::FetchedAction() const {
    std::lock_guard guard(queryLock_);
    return agentAction_;
}

void Agent::SetQuery(std::shared_ptr<AAValue> query) {
    std::lock_guard guard(queryLock_);
    if (query_ != query) query_ = std::move(query);
}

bool Agent::Prepare() {
    std::string text = GetString("AgentQuery");
    bool caseSensitive = GetBoolean("AgentCaseSensitive");
    bool changed = false;
    {
        std::lock_guard guard(queryLock_);
        changed = text != queryText_ || caseSensitive != caseSensitive_;
        queryText_ = text;
    }
    if (changed) {
        std::shared_ptr<AAValue> query = Action::Parse(text, caseSensitive);
        SetQuery(std::move(query));
        std::lock_guard guard(queryLock_);
        caseSensitive_ = caseSensitive;
    }
    std::shared_ptr<Action> action = GetAction("AgentAction");
    std::lock_guard guard(queryLock_);
    agentAction_ = std::move(action);
    return changed;
}

bool Agent::IsReady() {
    auto valid = [this] {
        std::shared_ptr<AAValue> query = Query();
        return query && query->IsValid(this);
    };
    if (valid()) return true;
    Prepare();
    return valid();
}

bool Agent::IsActiveAgent() const {
    return GetDouble("AgentPriority") >= 0;
}

void Agent::PrepareToMatch() {
    state_->PrepareToMatch();
    if (Prepare() || queryChangePending_) queryChangePending_ = !state_->QueryHasChanged(this);
    Finalize();
    // Aliases still waiting to go must not be taken for results.
    if (queryChangePending_) return;
    if (state_->ResultsHaveBeenAltered(this)) state_->Reconstruct(this);
}

bool Agent::Do(bool flag) {
    if (ReadOnly()) return true;
    if (GetDouble("AgentPriority") < 0) return true;
    bool changed = false;
    PrepareToMatch();
    if (queryChangePending_ || !IsReady()) return false;
    // The query is taken and checked once for the pass, not for every note.
    std::shared_ptr<AAValue> query = Query();
    if (!query) return false;
    std::shared_ptr<ActionContext> context = CurrentContext();
    StCurrentAgent current(context, this);
    Hypertext* document = GetHypertext();
    if (document->IsClosing()) return false;
    // Asking whether the document closes takes its lock, so the walk asks now and then; what
    // it found is dropped below when the answer came late.
    std::uint32_t walked = 0;
    bool closing = false;
    // The results held when the pass began, read once rather than under the state's lock for
    // every note.
    NodeSet const held = state_->PreviousResults();
    HeldFilter const filter(held);
    // Most notes are answered from what one hold of their lock shows.
    std::unique_ptr<QueryLook> look = query->LookFor(this);
    {
        // The tree does not change, and no note of the list is destroyed, while the walk lasts.
        auto structure = ReadStructure();
        NodeVector const listed = document->GetAllNodes();
        auto const notes = listed.begin();
        std::size_t const count = listed.size();
        TreeMembers members(document->Root());
        for (std::size_t i = 0; i < count; ++i) {
            if (!closing && ++walked % kNotesBetweenClosingChecks == 0) closing = document->IsClosing();
            if (closing) break;
            if (i + kFetchAhead < count) notes[i + kFetchAhead]->Prefetch();
            if (i + kValuesAhead < count) notes[i + kValuesAhead]->PrefetchValues();
            Node* note = notes[i];
            if (!members.Holds(note)) continue;
            context->CurrentThat(note);
            bool aliased = true;
            if (!CanSearch(note, aliased, look.get())) continue;
            Node* original = note->GetOriginal();
            bool const matched = Test(note, original, query.get(), aliased, look.get());
            if (matched != (filter.MayHold(original) && held.contains(original))) changed = true;
        }
    }
    // A held note that was not examined (hidden, unsearchable) has stopped matching too.
    if (!changed) changed = state_->MatchesDiffer();
    if (document->IsClosing()) return false;
    StChanges batch(this);
    if (changed) {
        state_->RemoveUnwantedNodes(this);
        state_->AddNewNodes(this);
        Cleanup(flag);
        PerformActions();
        context->CurrentThat(nullptr);
        NodeActions(this).SortNow();
        Finalize();
        Changed(ChangedChildren);
        return true;
    }
    PerformActions();
    context->CurrentThat(nullptr);
    Cleanup(flag);
    return false;
}

void Agent::Loaded() {
    Reconstruct();
    IsReady();
}

bool Agent::Examine(Node* note) {
    bool const ready = IsReady() && !GetHypertext()->IsClosing();
    std::shared_ptr<AAValue> query = ready ? Query() : nullptr;
    return Examine(note, query.get());
}

bool Agent::Examine(Node* note, AAValue* query) {
    if (!CanSearch(note)) return false;
    Node* original = note->GetOriginal();
    return Test(note, original, query) != state_->NowHas(original);
}

bool Agent::Test(Node* note, Node* original, AAValue* query, bool aliased, QueryLook* look) {
    MatchList bindings;
    bool const matched = query != nullptr && MatchWith(*query, note, bindings, aliased, look);
    if (matched) state_->RecordMatches(original, bindings);
    return matched;
}

bool Agent::CanSearch(Node const* note) const {
    bool aliased = true;
    return CanSearch(note, aliased);
}

bool Agent::CanSearch(Node const* note, bool& aliased, QueryLook* look) const {
    if (note == nullptr || !note->IsValid() || note->Father() == nullptr || note->IsHidden()) return false;
    if (note->Father() == this || !note->CanBeAliased()) return false;
    // The definition is found once for each state of the document's names, not by name for
    // every note.
    Hypertext const* document = note->GetHypertext();
    if (document == nullptr) return note->GetBoolean("Searchable");
    Attribute const* definition = document->Common().searchable;
    if (definition == nullptr) return false;
    Node const* shown = ShownBy(note, definition, look);
    ValueRef own;
    Value const* looked = nullptr;
    {
        NoteHold hold(shown);
        looked = definition->Look(hold, own);
        // The aliases of an alias are none.
        if (looked != nullptr) aliased = shown == note && hold.HasAliases();
        if (look != nullptr) look->Look(hold);
    }
    bool searchable = false;
    if (looked != nullptr) {
        searchable = looked->AsBoolean();
    } else {
        ValueRef value = note->Get(definition);
        searchable = value && value->AsBoolean();
    }
    // A note not searched still has its look answered, which lets go of what it took.
    if (!searchable && look != nullptr) look->Answer();
    return searchable;
}

Node const* Agent::ShownBy(Node const* note, Attribute const* definition, QueryLook const* look) {
    if (!note->IsAlias()) return note;
    Node const* original = note->GetOriginal();
    // An alias of a hidden note shows nothing of it.
    if (original == note || original->IsHidden()) return note;
    NoteHold hold(note);
    bool const keeps = hold.Keeps(definition) || (look != nullptr && look->KeptBy(hold));
    return keeps ? note : original;
}

bool Agent::Match(Node const* note, MatchList& bindings) {
    bool ready = IsReady();
    if (note == this || !ready || note->GetHypertext()->IsClosing()) return false;
    std::shared_ptr<AAValue> query = Query();
    return query && MatchWith(*query, note, bindings);
}

bool Agent::MatchWith(AAValue& query, Node const* note, MatchList& bindings, bool aliased,
                      QueryLook* look) const {
    std::optional<bool> const answer = look != nullptr ? look->Answer() : std::nullopt;
    if (note == this) return false;
    if (answer ? *answer : Holds(query, note, bindings)) return true;
    if (!aliased) return false;
    for (Node const* alias : AliasesOf(note))
        if (Holds(query, alias, bindings)) return true;
    return false;
}

bool Agent::EvaluateQuery(Node const* note, MatchList& bindings) {
    std::shared_ptr<AAValue> query = Query();
    return query && Holds(*query, note, bindings);
}

bool Agent::Holds(AAValue& query, Node const* note, MatchList& bindings) {
    try {
        return LogicalResult(query.Value(note, bindings)).IsTrue();
    } catch (...) {
        return false;
    }
}

NodeVector Agent::AliasesOf(Node const* note) const {
    if (!note->CanBeAliased() || note->IsAlias()) return {};
    return note->Aliases();
}

void Agent::Reconstruct() {
    state_->Reconstruct(this);
}

void Agent::Finalize() {
    state_->FinalizeDeletions(this);
}

void Agent::PerformActions() {
    std::shared_ptr<Action> action = FetchedAction();
    if (!action) return;
    std::shared_ptr<ActionContext> context = CurrentContext();
    std::vector<NoteHandle> children;
    NodeFacade(this).ApplyToChildren([&](Node* child) { children.emplace_back(child); });
    // Each child is looked up again under a shared hold, kept while its action runs: the main
    // thread may have taken it away since.
    for (NoteHandle const& handle : children) {
        auto hold = ReadStructure();
        Node* child = handle.Get();
        if (child == nullptr || child->IsHidden() || child->Father() != this) continue;
        if (!state_->ResultsContain(child)) continue;
        context->CurrentThat(child);
        MatchList bindings = state_->ResultsFor(child);
        action->Apply(child, bindings);
        NodeActions(child).OnAdornments();
        context->CurrentThat(nullptr);
    }
}

void Agent::Cleanup(bool flag) {
    std::string cleanup = GetString("CleanupAction");
    if (cleanup == "grid")
        NodeCleanupAction(this, kCleanupSpacing, false).Redo();
    else if (cleanup == "box")
        NodeCleanupBoxAction(this, kCleanupSpacing).Redo();
    else
        Node::Do(flag);
}

bool Agent::AcceptsDrop(Node const* note) const {
    if (note == nullptr || note->IsAdornment() || note->Father() == this) return true;
    return GetDouble("AgentPriority") == 0;
}

Attribute const* Agent::SortAttribute() const {
    Attribute const* attribute = Node::SortAttribute();
    return attribute != nullptr && attribute->IsValid() ? attribute : GetAttribute("OutlineOrder");
}

std::shared_ptr<ActionContext> Agent::CurrentContext() const {
    return GetHypertext()->CurrentContext();
}

}  // namespace weft
