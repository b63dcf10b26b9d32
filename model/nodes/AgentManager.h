#pragma once

namespace weft {

class Hypertext;
class Node;

// Runs a document's agents.
class AgentManager {
public:
    virtual ~AgentManager() = default;
    // Switches agent updates on or off for the whole program.
    virtual void Enable(bool flag) {}
    virtual bool Enabled() const { return true; }
    // One time slice of the document's agent updates; all asks for every agent at once.
    virtual void Update(Hypertext* document, bool all) {}
    virtual void Update(Node* agent) {}
};

}  // namespace weft
