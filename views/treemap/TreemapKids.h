#pragma once

#include <unordered_map>
#include <vector>

namespace weft {

class LayoutInfo;
class Node;

// The records of each note's children that are not adornments, in order, by the note, gathered
// in one walk of a treemap's subtree: weighing and dividing read a note's kids from here rather
// than look every child's record up again. Good for one pass only, since records may go after it.
using TreemapKids = std::unordered_map<Node const*, std::vector<LayoutInfo*>>;

}  // namespace weft
