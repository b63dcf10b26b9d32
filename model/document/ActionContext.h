#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "model/collections/NodeVector.h"

namespace weft {

class Link;
class Node;

// What the action language is working on: the notes that context words of designators name,
// the link being followed and the word chosen with it, the notes being dragged. One per
// document, read and set from whichever thread runs an action, so every field is guarded.
// The current agent and "that" belong to the thread that set them: an agent's pass on the
// work queue and an expression shown on the main thread meanwhile each keep their own.
class ActionContext {
public:
    ActionContext();
    virtual ~ActionContext() = default;
    ActionContext(ActionContext const&) = delete;
    ActionContext& operator=(ActionContext const&) = delete;

    // While true, notes hand out no actions.
    virtual bool Inhibited() const;
    virtual void Inhibited(bool flag);

    // Each is null while not set.
    virtual Node* CurrentAgent() const;
    virtual void CurrentAgent(Node* agent);
    virtual Node* CurrentExport() const;
    virtual void CurrentExport(Node* note);
    virtual Node* CurrentThat() const;
    virtual void CurrentThat(Node* note);
    virtual Node* CurrentAdornment() const;
    virtual void CurrentAdornment(Node* adornment);

    // The ends of the link being followed are kept rather than the link, which may be gone by
    // the time a designator asks; a link is current while its source is set.
    virtual bool HasCurrentLink() const;
    virtual Node* CurrentSource() const;
    virtual Node* CurrentDestination() const;
    virtual void CurrentLink(Link const* link);
    virtual void CurrentLink(Node* source, Node* destination);

    virtual std::string CurrentWord() const;
    virtual void CurrentWord(std::string const& word);

    // A copy of the notes being dragged.
    virtual NodeVector IsDragging() const;
    virtual void IsDragging(NodeVector const& notes);
    // The adornments a note lay on when its drag began (none when not recorded); an empty list
    // forgets the note.
    virtual NodeVector OldAdornments(Node const* note) const;
    virtual void SetOldAdornments(Node const* note, NodeVector const& adornments);

private:
    mutable std::mutex lock_;
    // Tells this context's entries apart in each thread's own list of "that" notes: an agent
    // pass sets one for every note it tests, so that takes no lock.
    std::uint64_t const serial_;
    bool inhibited_ = false;
    std::map<std::thread::id, Node*> agents_;
    Node* export_ = nullptr;
    Node* adornment_ = nullptr;
    Node* source_ = nullptr;
    Node* destination_ = nullptr;
    std::string word_;
    NodeVector dragging_;
    std::map<Node const*, NodeVector> oldAdornments_;
};

}  // namespace weft
