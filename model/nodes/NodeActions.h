#pragma once

#include <memory>
#include <string>

#include "model/nodes/NodeFacade.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Action;
class ActionContext;
class AttributeValueComparator;

// The facet through which a note's behaviour runs: expressions and action texts on the note,
// the actions that fire when a note arrives in a container or on an adornment, smart
// adornments, rules, edicts, visit actions and the sorting of a container's children.
// Runs that name a "that" note or an adornment set them in the document's action context and
// restore them afterwards.
class NodeActions : public NodeFacade {
public:
    explicit NodeActions(Node const* note) : NodeFacade(note) {}

    virtual std::string Evaluate(std::string const& expression, bool caseSensitive);
    virtual std::string EvaluateFor(std::string const& expression, Node const* other) const;
    // Compiles the action text and runs it once on the note; a text that cannot be compiled
    // does nothing.
    virtual void Do(std::string const& actionText);
    // Asks the document to run the note's periodic work now; nothing for an invalid note.
    virtual void Do();
    // Runs the container's OnAdd on this note; never for an adornment.
    virtual void OnAdd(Node* container);
    // Runs the adornment's OnAdd on this note with the adornment as current adornment.
    virtual void OnAdornment(Node* adornment);
    // For each adornment the note lies on that is not in skip.
    virtual void OnAdornments(NodeVector const& skip);
    virtual void OnAdornments();
    // Whether the document's action context counts the note among those being dragged.
    virtual bool IsBeingDragged() const;
    virtual void MoveOnto(Node* adornment);
    // Moves the note just right of the adornment, further by 0.1 for each index step.
    virtual void MoveOff(Node* adornment, int index);
    virtual NodeVector SmartAdornments() const;
    // The children that are neither adornments, separators nor locked.
    virtual NodeVector MovableChildren() const;
    // Gathers onto each smart adornment of this container the children its query matches and
    // moves the others off it.
    virtual void RunSmartAdornments();
    virtual void RunRule();
    virtual void UpdateAgentsNow() const;
    // BeforeVisit then OnVisit, only when OnVisit is set.
    virtual void OnVisit();
    virtual void SortNow();
    // Moves the adornments behind the other children, keeping their order and places.
    virtual void SortAdornments();
    virtual bool CanSort() const;
    virtual std::unique_ptr<AttributeValueComparator> Comparator() const;
    // Whether the note sorts its children by a key it does not hold itself (a count, an outline
    // place, a computed name), which may change with a change anywhere below it.
    bool SortsByComputedKey() const;
    virtual std::shared_ptr<ActionContext> CurrentContext() const;
    // Adds the bits at once on the main thread; elsewhere the main thread adds them later to
    // the note with this identity, when it is still there.
    virtual void AddChangeAsync(std::uint64_t bits) const;
    virtual void AddChange(std::uint64_t bits) const;
    virtual bool HasEdict() const { return !GetString("Edict").empty(); }
    virtual void PerformEdict();
    // Fills the smart adornments and movable children; true when there is nothing to do.
    virtual bool NoSmartAdornments();
    virtual bool SatisfiesQuery(Node* note, Node* adornment) const;
    // Answers the index for the next pair: the same after a match, one more otherwise.
    virtual int MoveIfRequired(Node* note, Node* adornment, int index);
    // Whether the order of the children changed.
    virtual bool DoSortNow();
    virtual bool NeedsSort() const;

private:
    // The note's compiled action of that attribute; none when its text is empty.
    std::shared_ptr<Action> ActionOf(Node const* note, std::string const& name) const;

    NodeVector smartAdornments_;
    NodeVector movableChildren_;
};

}  // namespace weft
