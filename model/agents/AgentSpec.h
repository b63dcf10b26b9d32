#pragma once

#include <string>

#include "model/nodes/AbstractSpec.h"

namespace weft {

class Hypertext;
class Node;

// The settings of an agent as plain values: read from the document's defaults or from an
// agent, copied into undo actions, and written into an agent in one step.
class AgentSpec : public AbstractSpec {
public:
    AgentSpec() = default;
    // A new agent's settings, from the document's defaults.
    explicit AgentSpec(Hypertext* document);
    // The settings of an existing agent.
    explicit AgentSpec(Node* agent);

    // Writes every setting, storing a value only where it differs from the inherited one.
    virtual void Set(Node* agent) const;

    std::string name;
    std::string query;
    std::string action;
    std::string color = "normal";
    std::string rule;
    bool caseSensitive = true;
    Node* agent = nullptr;
    int priority = 1;
    std::string displayExpression;
};

}  // namespace weft
