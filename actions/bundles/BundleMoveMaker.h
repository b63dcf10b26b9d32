#pragma once

#include <memory>

#include "model/edits/MoveActionMaker.h"

namespace weft {

// Lets a drop in the model build the edits of moved, duplicated and aliased notes; installed
// once at start-up.
class BundleMoveMaker : public MoveActionMaker {
public:
    std::unique_ptr<LAction> MakeAfter(Kind kind, Node* note, NodeVector const& others, Node* parent,
                                       Node* elder) const override;
    std::unique_ptr<LAction> MakeAt(Kind kind, Node* note, NodeVector const& others, Node* parent,
                                    Node* elder, double x, double y) const override;
};

}  // namespace weft
