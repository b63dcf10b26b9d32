#pragma once

#include <string>
#include <unordered_map>

#include "actions/bundles/NodeBundleAction.h"
#include "actions/attributes/OwnValue.h"

namespace weft {

// Gives every note a shape and the name alignment that suits it. "normal" takes the notes'
// own shapes away: each then shows the shape it inherits, aligned for that shape.
class BundleShapeAction : public NodeBundleAction {
public:
    BundleShapeAction(NodeVector const& notes, std::string const& shape);

    virtual std::string AlignmentFor(std::string const& shape) const;

protected:
    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    struct Old {
        OwnCopy shape;
        OwnCopy alignment;
    };
    std::string shape_;
    std::unordered_map<Node const*, Old> old_;
};

}  // namespace weft
