#include "model/nodes/NotANode.h"

namespace weft {

NotANode* NotANode::Get() {
    static NotANode* const note = new NotANode();
    return note;
}

}  // namespace weft
