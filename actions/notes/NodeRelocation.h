#pragma once

#include <vector>

#include "foundation/graphics/SPoint.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Node;

// Notes that an edit moves together, with the place each held on its map and the sibling
// each followed, so that undoing the move puts them back in their old order.
class NodeRelocation {
public:
    // The notes from first on, up to the end of their sibling list.
    explicit NodeRelocation(Node* first);

    // The recorded notes still alive, in their old order.
    std::vector<Node*> Notes() const;
    // Moves them into parent in their old order, after elder, each to the place it held.
    void MoveBack(Node* parent, Node* elder) const;

private:
    struct Moved {
        NoteHandle note;
        SPoint place;
    };
    std::vector<Moved> moved_;
};

}  // namespace weft
