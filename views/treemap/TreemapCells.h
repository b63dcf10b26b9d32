#pragma once

#include <cstdint>
#include <deque>

#include "foundation/graphics/SRect.h"

namespace weft {

class Node;

// One note of a treemap pass, weighed and framed apart from its layout record: a crowded treemap
// has a hundred thousand notes, and most of their cells are too small to draw or to need one.
struct TreemapCell {
    Node* note = nullptr;
    // Its own weight and its subtree's.
    double size = 0;
    // Its size over the sum of its siblings' sizes; 0 for a hidden note.
    double share = 0;
    SRect frame;
    // Its kids, the cells of its children that are not adornments, in order.
    std::uint32_t firstKid = 0;
    std::uint32_t kids = 0;
    // Not hidden: a hidden note keeps its place among its siblings, weighs nothing and, unless
    // it is the container, has no kids of its own.
    bool valid = true;
    // Some of its children are adornments, which are no kids.
    bool adorned = false;
    bool placed = false;
};

// The cells of the shown container's subtree, the container's first; every note's kids lie
// side by side. In small blocks, which the heap has at hand: a hundred thousand cells in one
// block would take fresh pages from the system each time the block grew.
using TreemapCells = std::deque<TreemapCell>;

}  // namespace weft
