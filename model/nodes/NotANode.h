#pragma once

#include "model/nodes/Node.h"

namespace weft {

// The shared null note: not valid, in no document, named "not a node"; it keeps no value.
class NotANode : public Node {
public:
    static NotANode* Get();

    bool IsValid() const override { return false; }
    std::string Name() const override { return "not a node"; }

private:
    NotANode() : Node(nullptr) {}
};

}  // namespace weft
