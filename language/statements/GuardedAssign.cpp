/*
 * Checks the present state of the target before passing the assignment on to AAAssign::ApplyTo; a
 * target that fails the check, or is null, is left untouched.
 */
#include "language/statements/GuardedAssign.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"

namespace weft {

void AAOrAssign::ApplyTo(Node* target, Node const* context, AttributeToken const& attribute,
                         MatchList& matches) {
    if (target == nullptr || target->GetBoolean(attribute.Name())) return;
    AAAssign::ApplyTo(target, context, attribute, matches);
}

void AAAndAssign::ApplyTo(Node* target, Node const* context, AttributeToken const& attribute,
                          MatchList& matches) {
    // Asks where the value is held, not what it is.
    if (target == nullptr || !NodeDefaults(target).HasImmediate(attribute.Name())) return;
    AAAssign::ApplyTo(target, context, attribute, matches);
}

}  // namespace weft
