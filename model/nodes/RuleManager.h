#pragma once

namespace weft {

class Node;

// Runs the rules of a document's notes.
class RuleManager {
public:
    virtual ~RuleManager() = default;
    // Forgets the note's rule.
    virtual void Remove(Node*) {}
    // Runs the next count rules in turn.
    virtual void Run(int count) {}
    virtual void RunFor(Node* note) {}
};

}  // namespace weft
