/*
 * Hides or destroys a note; after Delete the facade lets go of the destroyed pointer.
 */
#include "model/nodes/NodeDeleter.h"

#include "model/nodes/Node.h"

namespace weft {

void NodeDeleter::Hide(bool hiding) {
    if (Valid()) GetNode()->Hide(hiding);
}

void NodeDeleter::Delete() {
    if (Invalid()) return;
    Node::Destroy(GetNode());
    *this = NodeDeleter(nullptr);
}

}  // namespace weft
