#pragma once

#include <vector>

#include "model/nodes/NodeVector.h"

namespace weft {

class Node;

// Lays the children of a container out as a grid of about the square root of their number in
// each row, every second row staggered by half a cell when asked. The plan is made at the
// first Redo and kept.
class NodeCleanupAction {
public:
    NodeCleanupAction(Node* container, double spacing, bool stagger)
        : stagger_(stagger), spacing_(spacing), container_(container) {}
    virtual ~NodeCleanupAction() = default;

    // Moves the planned notes inside one change batch; when nothing is selected, selects the
    // first of them.
    virtual void Redo();

protected:
    virtual void Prepare();
    // The children to arrange: the selected ones when two or more are, otherwise all, leaving
    // out locked notes, adornments and separators.
    virtual NodeVector MovedNodes() const;

private:
    bool prepared_ = false;
    bool stagger_;
    double spacing_;
    Node* container_;
    NodeVector notes_;
    std::vector<double> newX_, newY_, oldX_, oldY_;
};

}  // namespace weft
