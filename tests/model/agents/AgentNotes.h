#pragma once

#include <string>

#include "model/agents/Agent.h"
#include "model/agents/AgentState.h"
#include "model/nodes/NodeMaker.h"
#include "tests/language/statements/StatementNotes.h"

namespace weft::test {

// A document with the built-in attributes and the action language, for agents.
class AgentNotes : public StatementNotes {
protected:
    Agent* MakeAgent(std::string const& name, std::string const& query, std::string const& cleanup = "none") {
        auto* agent =
            static_cast<Agent*>(NodeMaker(document.get()).MakeAgent(name, document->Root(), nullptr));
        agent->Set("AgentQuery", query);
        agent->Set("CleanupAction", cleanup);
        return agent;
    }
    // The names of the originals of the agent's alias children, in child order.
    static std::vector<std::string> Gathered(Node* agent) {
        std::vector<std::string> names;
        for (Node* child = agent->Son(); child != nullptr; child = child->Brother())
            if (child->IsAlias()) names.push_back(child->GetOriginal()->Name());
        return names;
    }
};

}  // namespace weft::test
