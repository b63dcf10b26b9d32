#pragma once

namespace weft {

// Runs a document's agents.
class AgentManager {
public:
    virtual ~AgentManager() = default;
};

}  // namespace weft
