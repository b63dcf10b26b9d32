#pragma once

#include <vector>

#include "foundation/graphics/SPoint.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// Arranges the notes on a smart adornment in rows from its top-left corner, below room for its
// title; notes that do not fit pile up near the corner.
class AdornmentValet {
public:
    // Adornments among the notes are left out.
    AdornmentValet(Node* adornment, NodeVector const& notes);
    virtual ~AdornmentValet() = default;

    virtual void Do();
    virtual void Place(Node* note, double x, double y);
    virtual void Sort();

private:
    Node* adornment_;
    std::vector<Node*> notes_;
    double width_ = 0;
    double height_ = 0;
    SPoint origin_;
};

}  // namespace weft
