/*
 * Carries out an assignment whose right side is empty: the removal comes first, so the text read
 * back is what the attribute shows without it.
 */
#include "language/nodes/AADefaultValue.h"

#include "language/statements/AttributeToken.h"
#include "model/nodes/Node.h"

namespace weft {

std::string AADefaultValue::DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                                     MatchList& matches) {
    if (target == nullptr) return std::string();
    target->Remove(attribute.Name());
    return target->GetString(attribute.Name());
}

}  // namespace weft
