#pragma once

#include <memory>

#include "model/collections/NodeVector.h"

namespace weft {

class LAction;
class Node;

// Builds the undoable edit that moves, duplicates or aliases a dropped note together with the
// other dragged notes. The edits live above the model, which installs a maker at start-up;
// until then a drop changes nothing.
class MoveActionMaker {
public:
    enum class Kind { kMove, kDuplicate, kAlias };

    virtual ~MoveActionMaker() = default;
    // Into parent after elder, first among the children without one.
    virtual std::unique_ptr<LAction> MakeAfter(Kind kind, Node* note, NodeVector const& others, Node* parent,
                                               Node* elder) const = 0;
    // Into parent at the map point (x, y); a moved note goes after elder among its new siblings.
    virtual std::unique_ptr<LAction> MakeAt(Kind kind, Node* note, NodeVector const& others, Node* parent,
                                            Node* elder, double x, double y) const = 0;

    static void Install(std::shared_ptr<MoveActionMaker const> maker);
    static std::shared_ptr<MoveActionMaker const> Installed();
};

}  // namespace weft
