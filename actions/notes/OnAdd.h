#pragma once

namespace weft {

class Node;

// Runs the container's OnAdd action on a note that has arrived in it; adornments are left
// alone, and so is a container without one.
void RunOnAdd(Node* note, Node const* container);

}  // namespace weft
