#pragma once

#include "model/agents/AgentSpec.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Writes new settings into an agent, undo the settings it had; either way every agent of the
// document is brought up to date at once.
class ModifyAgentAction : public NodeAction {
public:
    ModifyAgentAction(Node* agent, AgentSpec const& spec);

protected:
    void RedoSelf() override { Apply(new_); }
    void UndoSelf() override { Apply(old_); }

private:
    void Apply(AgentSpec const& spec);

    AgentSpec old_;
    AgentSpec new_;
};

}  // namespace weft
