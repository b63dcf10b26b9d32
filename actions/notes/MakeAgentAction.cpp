/*
 * Makes an agent on the first redo and from then on hides and shows that same agent. The base
 * action holds the container, so the agent has a handle of its own, and what that handle finds
 * decides between making and putting back.
 */
#include "actions/notes/MakeAgentAction.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"

namespace weft {

MakeAgentAction::MakeAgentAction(AgentSpec const& spec, Node* parent, Node* elder, double x, double y,
                                 std::shared_ptr<KlxActor> actor)
    : NodeAction(parent, false), spec_(spec), place_(parent, elder, x, y), actor_(std::move(actor)) {}

std::unique_ptr<LAction> MakeAgentAction::Clone() const {
    return std::unique_ptr<LAction>(new MakeAgentAction(*this));
}

void MakeAgentAction::RedoSelf() {
    Node* parent = place_.parent.Get();
    if (parent == nullptr) return;
    Node* agent = agent_.Get();
    if (agent != nullptr) {
        place_.PutBack(agent);
    } else {
        agent = NodeMaker(parent).MakeAgent(spec_.name, parent, place_.elder.Get(), place_.x, place_.y, true);
        if (agent == nullptr) return;
        agent_ = NoteHandle(agent);
        // Settings are written only to a newly made agent; one put back keeps those it has.
        spec_.Set(agent);
    }
    if (actor_) actor_->DidCreate(agent, editName_);
    editName_ = false;
}

void MakeAgentAction::UndoSelf() {
    if (Node* agent = agent_.Get()) place_.TakeBack(agent);
}

}  // namespace weft
