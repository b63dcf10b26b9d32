#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "model/expressions/MatchList.h"
#include "model/collections/NodeSet.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Node;

// What an agent found between passes: the originals it held when the pass began, those
// that matched during the pass with their bindings, those it holds an alias of now, and the
// aliases it hid that wait to be deleted. The pass runs on the work queue and the blocks it
// hands to the main thread change the same state, so every operation takes the state's own
// lock, and none holds it while hiding notes or waiting for the main thread.
class AgentState {
public:
    // Seconds a pass waits for the main thread to take aliases away.
    static constexpr double kMainThreadWait = 10.0;

    AgentState() = default;
    AgentState(AgentState const&) = delete;
    AgentState& operator=(AgentState const&) = delete;
    virtual ~AgentState() = default;

    // Starts a pass: the held originals become the previous results; matches and bindings go.
    virtual void PrepareToMatch();
    virtual bool ResultsContain(Node const* note) const;
    // A copy of the bindings the note's original matched with; empty when it did not match.
    virtual MatchList ResultsFor(Node const* note) const;
    virtual void RecordMatches(Node* original, MatchList const& bindings);
    virtual void WillDelete(Node* alias);
    // Deletes the hidden aliases on the main thread; from elsewhere it is queued there.
    virtual void FinalizeDeletions(Node* agent);
    // Deletes every alias of the agent and forgets the results in one main-thread step, which
    // a pass elsewhere waits for; false when the wait ran out and nothing was done.
    virtual bool QueryHasChanged(Node* agent);
    // Whether the agent's alias children no longer agree with the held originals.
    virtual bool ResultsHaveBeenAltered(Node* agent) const;
    virtual void Reconstruct(Node* agent);
    // Whether the original was held when the pass began.
    virtual bool NowHas(Node const* original) const;
    // A copy of the originals held when the pass began.
    NodeSet PreviousResults() const;
    // Whether the matches of this pass differ from the originals held when it began.
    virtual bool MatchesDiffer() const;
    // Takes away the aliases of the originals that stopped matching, on the main thread;
    // when the wait for it runs out they stay held, so the next pass takes them away.
    virtual void RemoveUnwantedNodes(Node* agent);
    virtual void AddNewNodes(Node* agent);
    virtual int CountCurrentResults(Node* agent) const;
    virtual void RemoveAliasOf(Node* original, Node* agent);
    virtual Node* Add(Node* original, Node* elder, Node* agent);
    virtual void DeleteNode(Node* alias);

    NodeSet CurrentResults() const;
    void SetMainThreadWait(double seconds);

private:
    struct Found {
        NoteHandle original;
        MatchList bindings;
    };

    // On the main thread.
    void DeletePending(Node* agent);
    void DoQueryHasChanged(Node* agent);
    void DoRemoveUnwantedNodes(Node* agent);

    mutable std::mutex lock_;
    NodeSet previous_;
    NodeSet matches_;
    NodeSet current_;
    std::vector<NoteHandle> pending_;
    std::map<Node const*, Found> bindings_;
    double mainThreadWait_ = kMainThreadWait;
};

}  // namespace weft
