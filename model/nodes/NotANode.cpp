/*
 * The null note is built on the first request and never deleted, so it still answers during exit.
 */
#include "model/nodes/NotANode.h"

#include "model/expressions/Action.h"

namespace weft {

NotANode* NotANode::Get() {
    static NotANode* const note = new NotANode();
    return note;
}

std::shared_ptr<Action> NotANode::GetAction(std::string const&) const {
    return Action::Create(std::string());
}

}  // namespace weft
