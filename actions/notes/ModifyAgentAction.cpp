/*
 * Captures the agent's settings at construction for undo. Agents are updated after each write, so
 * the update works from the settings just written.
 */
#include "actions/notes/ModifyAgentAction.h"

#include "model/nodes/NodeActions.h"

namespace weft {

ModifyAgentAction::ModifyAgentAction(Node* agent, AgentSpec const& spec)
    : NodeAction(agent, false), old_(GetNode() != nullptr ? AgentSpec(GetNode()) : AgentSpec()), new_(spec) {}

void ModifyAgentAction::Apply(AgentSpec const& spec) {
    Node* agent = GetNode();
    if (agent == nullptr) return;
    spec.Set(agent);
    NodeActions(agent).UpdateAgentsNow();
}

}  // namespace weft
