#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "model/nodes/Node.h"

namespace weft {

class AAValue;
class Attribute;
class Action;
class ActionContext;
class AgentState;
class MatchList;
class QueryLook;

// A note that gathers, as its children, one alias of every note of the document that its
// query matches, runs its action on them and keeps them arranged and sorted. Its passes run
// on the document's work queue; aliases are hidden and deleted on the main thread.
class Agent : public Node {
public:
    // A new agent under parent after elder at (x, y); initialize gives it the document's
    // first values too. None within another agent.
    static Agent* Create(std::string const& name, Node* parent, Node* elder, double x, double y,
                         bool initialize);
    ~Agent() override;

    // A copy with fresh results, half a unit to the right.
    Node* Clone(bool withLinks) const override;
    bool CanHaveSummaryTable() const override { return true; }
    std::string XMLKind() const override { return "agent"; }
    // One pass; true when the children changed, and when the agent is read-only or off.
    bool Do(bool flag) override;
    void Loaded() override;
    bool CanBeAliased() const override { return true; }
    bool AcceptsDrop(Node const* note) const override;
    bool IsAgent() const override { return true; }
    bool CanReceiveChildren() const override { return false; }
    // The attribute named by "Sort", else "OutlineOrder".
    Attribute const* SortAttribute() const override;

    // Reads the query and its case flag, parsing them again when either changed (answered),
    // and fetches the agent action afresh.
    virtual bool Prepare();
    virtual bool IsReady();
    virtual bool IsActiveAgent() const;
    virtual bool Match(Node const* note, MatchList& bindings);
    virtual void SetQuery(std::shared_ptr<AAValue> query);
    virtual bool EvaluateQuery(Node const* note, MatchList& bindings);
    virtual void Reconstruct();
    virtual bool CanSearch(Node const* note) const;
    virtual void PerformActions();
    virtual void Finalize();
    virtual void PrepareToMatch();
    virtual bool Examine(Node* note);
    virtual NodeVector AliasesOf(Node const* note) const;
    virtual void Cleanup(bool flag);
    virtual std::shared_ptr<ActionContext> CurrentContext() const;

    AgentState& State() const { return *state_; }

private:
    explicit Agent(Hypertext* document);
    Agent(Agent const& source);
    void InitializeAgent();
    std::shared_ptr<AAValue> Query() const;
    // Examine and Match with the pass's query, taken and checked once for the pass; Examine
    // without a query only takes the note out of the results.
    bool Examine(Node* note, AAValue* query);
    // CanSearch, with the note's "Searchable" and whether it has aliases looked at under one
    // hold of its lock, which the pass's look at the note for its query shares; aliased stays
    // true when the look cannot tell.
    bool CanSearch(Node const* note, bool& aliased, QueryLook* look = nullptr) const;
    // The note whose own values are looked at for the definition and the look: the original of
    // an alias that keeps none of them itself, whose values it then shows; otherwise the note.
    static Node const* ShownBy(Node const* note, Attribute const* definition, QueryLook const* look);
    // Whether the note, or an alias of it, matches; a match is recorded for its original. A
    // note known to have no aliases has none tested. A look that took the note answers for it
    // where it can tell.
    bool Test(Node* note, Node* original, AAValue* query, bool aliased = true, QueryLook* look = nullptr);
    bool MatchWith(AAValue& query, Node const* note, MatchList& bindings, bool aliased = true,
                   QueryLook* look = nullptr) const;
    // Whether the query holds for the note; a query that throws does not.
    static bool Holds(AAValue& query, Node const* note, MatchList& bindings);
    std::shared_ptr<Action> FetchedAction() const;

    // Guards the query, its text and flag and the agent action, which the reader and the
    // work queue both reach.
    mutable std::mutex queryLock_;
    std::string queryText_;
    bool caseSensitive_ = true;
    std::shared_ptr<AAValue> query_;
    // Shared with the value that compiled it, so it outlives a run even if the value goes.
    std::shared_ptr<Action> agentAction_;
    // A new query whose aliases could not be taken away yet: the next pass tries again first.
    bool queryChangePending_ = false;
    std::unique_ptr<AgentState> state_;
};

}  // namespace weft
