/*
 * Keeps an agent's alias children in step with the originals its query matches. PrepareToMatch
 * must open a pass: it freezes the held originals in previous_, RecordMatches then fills matches_,
 * and RemoveUnwantedNodes and AddNewNodes apply the difference between the two sets to the tree
 * and to current_. Aliases taken out are hidden first and queued, and FinalizeDeletions detaches
 * them from their originals later. The sets hold originals, not aliases, so lookups go through
 * GetOriginal.
 */
#include "model/agents/AgentState.h"

#include <algorithm>

#include "foundation/graphics/SPoint.h"
#include "model/agents/Agent.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// Gathers the aliases into a list of their own, so callers can hide or delete them without
// disturbing the walk over the children. Children that are not aliases are left out.
NodeVector AliasChildren(Node* agent) {
    NodeVector aliases;
    NodeFacade(agent).ApplyToChildren([&](Node* child) {
        if (child->IsAlias()) aliases.Add(child);
    });
    return aliases;
}

}  // namespace

void AgentState::SetMainThreadWait(double seconds) {
    std::lock_guard guard(lock_);
    mainThreadWait_ = seconds;
}

NodeSet AgentState::CurrentResults() const {
    std::lock_guard guard(lock_);
    return current_;
}

void AgentState::PrepareToMatch() {
    std::lock_guard guard(lock_);
    matches_.clear();
    bindings_.clear();
    // current_ is kept, since the aliases still stand in the tree; from here on it changes while
    // previous_ stays as the yardstick for the pass.
    previous_ = current_;
}

bool AgentState::ResultsContain(Node const* note) const {
    std::lock_guard guard(lock_);
    return bindings_.contains(note->GetOriginal());
}

MatchList AgentState::ResultsFor(Node const* note) const {
    std::lock_guard guard(lock_);
    auto found = bindings_.find(note->GetOriginal());
    return found != bindings_.end() ? found->second.bindings : MatchList();
}

void AgentState::RecordMatches(Node* original, MatchList const& bindings) {
    {
        // An original met again through its aliases mostly matches with the same bindings,
        // which are recorded already.
        std::lock_guard guard(lock_);
        auto found = bindings_.find(original);
        if (found != bindings_.end() && found->second.bindings == bindings && matches_.contains(original))
            return;
    }
    NoteHandle handle(original);
    std::lock_guard guard(lock_);
    // Overwrites an earlier entry, so an original matched twice with different bindings keeps the
    // later ones.
    bindings_[original] = Found{std::move(handle), bindings};
    matches_.Add(original);
}

void AgentState::WillDelete(Node* alias) {
    // A handle and not a pointer, because the alias may be destroyed before the queue is worked
    // off; Get then gives null.
    NoteHandle handle(alias);
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(handle));
}

bool AgentState::NowHas(Node const* original) const {
    std::lock_guard guard(lock_);
    return previous_.contains(original);
}

NodeSet AgentState::PreviousResults() const {
    std::lock_guard guard(lock_);
    return previous_;
}

bool AgentState::MatchesDiffer() const {
    std::lock_guard guard(lock_);
    return matches_ != previous_;
}

int AgentState::CountCurrentResults(Node* agent) const {
    return static_cast<int>(AliasChildren(agent).size());
}

bool AgentState::ResultsHaveBeenAltered(Node* agent) const {
    // Counted before lock_ is taken, as it walks the tree. Only the numbers are compared: three
    // held originals and two remaining aliases count as altered.
    int count = CountCurrentResults(agent);
    std::lock_guard guard(lock_);
    return count != static_cast<int>(current_.size());
}

void AgentState::Reconstruct(Node* agent) {
    NodeSet originals;
    NodeFacade(agent).ApplyToChildren([&](Node* child) { originals.Add(child->GetOriginal()); });
    std::lock_guard guard(lock_);
    current_ = std::move(originals);
    // Both sets get the same originals, so the next matches are measured against what the agent
    // really contains.
    previous_ = current_;
}

void AgentState::FinalizeDeletions(Node* agent) {
    if (platform::IsMainThread()) {
        DeletePending(agent);
        return;
    }
    // The block captures a handle and not this: the agent, and its state with it, may be gone by
    // the time the main thread gets there.
    platform::RunOnMain([handle = NoteHandle(agent)] {
        if (auto* alive = dynamic_cast<Agent*>(handle.Get())) alive->State().DeletePending(alive);
    });
}

void AgentState::DeletePending(Node* agent) {
    std::vector<NoteHandle> pending;
    {
        std::lock_guard guard(lock_);
        // Taking the whole list at once frees lock_ before any alias is deleted; aliases queued
        // meanwhile wait for the next call.
        pending.swap(pending_);
    }
    for (NoteHandle const& handle : pending)
        if (Node* alias = handle.Get(); alias != nullptr && (alias->Father() == agent || alias->IsHidden()))
            DeleteNode(alias);
}

void AgentState::DeleteNode(Node* alias) {
    Node* original = alias->GetOriginal();
    alias->Hide(true);
    // A note that is its own original has nothing to be detached from and is only hidden.
    if (original != alias) original->RemoveAlias(alias);
}

bool AgentState::QueryHasChanged(Node* agent) {
    double wait = 0;
    {
        std::lock_guard guard(lock_);
        // Copied out so that lock_ is free during the wait: the block on the main thread takes it
        // too and could not finish otherwise.
        wait = mainThreadWait_;
    }
    return NodeFacade(agent).OnMainQueueWithTimeout(wait, [this, agent] { DoQueryHasChanged(agent); });
}

void AgentState::DoQueryHasChanged(Node* agent) {
    NodeVector aliases = AliasChildren(agent);
    if (!aliases.empty()) {
        // The batch is opened on the first alias, so it needs a list that is not empty.
        StChanges batch(aliases.First());
        for (Node* alias : aliases) DeleteNode(alias);
    }
    std::lock_guard guard(lock_);
    // With nothing held any more, the next pass sees each match as new and makes its alias afresh.
    previous_.clear();
    current_.clear();
    matches_.clear();
}

void AgentState::RemoveUnwantedNodes(Node* agent) {
    // The main thread does the work directly, as it cannot wait for a block queued to itself.
    if (platform::IsMainThread()) {
        DoRemoveUnwantedNodes(agent);
        return;
    }
    double wait = 0;
    {
        std::lock_guard guard(lock_);
        wait = mainThreadWait_;
    }
    NodeFacade(agent).OnMainQueueWithTimeout(wait, [this, agent] { DoRemoveUnwantedNodes(agent); });
}

void AgentState::DoRemoveUnwantedNodes(Node* agent) {
    NodeVector unwanted;
    {
        std::lock_guard guard(lock_);
        // With A and B held before and B and C matching now, only A is unwanted; AddNewNodes finds
        // C from the same two sets.
        for (Node* original : previous_)
            if (!matches_.contains(original)) unwanted.Add(original);
    }
    for (Node* original : unwanted) {
        RemoveAliasOf(original, agent);
        // Taken anew for each note, because RemoveAliasOf locks it through WillDelete and the
        // mutex is not recursive.
        std::lock_guard guard(lock_);
        current_.erase(original);
    }
}

void AgentState::RemoveAliasOf(Node* original, Node* agent) {
    Node* alias = NodeFacade(agent).First(
        [original](Node* child) { return child->IsAlias() && child->GetOriginal() == original; });
    // With no alias left there is nothing to hide, and the caller still drops the original from
    // current_.
    if (alias == nullptr) return;
    alias->Hide(true);
    WillDelete(alias);
}

void AgentState::AddNewNodes(Node* agent) {
    std::vector<std::pair<Node*, NoteHandle>> added;
    {
        std::lock_guard guard(lock_);
        // RecordMatches files a match in both matches_ and bindings_, so the lookup finds an
        // existing entry and its handle.
        for (Node* original : matches_)
            if (!previous_.contains(original)) added.emplace_back(original, bindings_[original].original);
    }
    // Each original and the alias made before are looked up again with the tree held
    // exclusively, so the main thread cannot hide or destroy them while the alias is made.
    NoteHandle elder;
    for (auto const& [original, handle] : added) {
        {
            std::unique_lock structure(agent->GetHypertext()->Structure());
            Node* alive = handle.Get();
            // Skipping here also skips adding to current_, so a later pass in which the note
            // matches again can still give it an alias.
            if (alive == nullptr || alive->IsHidden()) continue;
            // An alias hidden with its original may have come back with it: the agent holds it.
            if (!alive->HasAliasIn(agent)) {
                Node* neighbour = elder.Get();
                // The alias made before may have been hidden or moved out of the agent since the
                // last turn, and then cannot serve as the neighbour.
                if (neighbour != nullptr && (neighbour->IsHidden() || neighbour->Father() != agent))
                    neighbour = nullptr;
                if (Node* alias = Add(alive, neighbour, agent)) elder = NoteHandle(alias);
            }
        }
        std::lock_guard guard(lock_);
        // Reached too when the agent already had an alias of the note, so that one is counted as
        // held.
        current_.Add(original);
    }
}

Node* AgentState::Add(Node* original, Node* elder, Node* agent) {
    SPoint place(0, 0);
    std::string cleanup = agent->GetString("CleanupAction");
    // A free spot is looked for only when no cleanup action is set; otherwise the alias starts at
    // 0, 0.
    if (cleanup.empty() || cleanup == "none") NodePosition(agent).AvoidCollision(agent, place);
    return NodeMaker(agent).MakeAlias(original, agent, elder, place.x, place.y);
}

}  // namespace weft
