#pragma once

namespace weft {

class Node;

// Runs the rules of a document's notes.
class RuleManager {
public:
    virtual ~RuleManager() = default;
    // Forgets the note's rule.
    virtual void Remove(Node*) {}
};

}  // namespace weft
