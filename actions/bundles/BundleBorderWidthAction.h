/*
 * Declares a border edit that remembers, for each note, whether its earlier width was its own or
 * inherited, so undo can tell the two apart.
 */
#pragma once

#include <cstdint>
#include <unordered_map>

#include "actions/bundles/NodeBundleAction.h"
#include "actions/attributes/OwnValue.h"

namespace weft {

// Gives every note one border width.
class BundleBorderWidthAction : public NodeBundleAction {
public:
    BundleBorderWidthAction(NodeVector const& notes, std::int32_t width);

protected:
    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    std::int32_t width_;
    // Filled at construction; the note addresses serve only as lookup keys.
    std::unordered_map<Node const*, OwnCopy> old_;
};

}  // namespace weft
