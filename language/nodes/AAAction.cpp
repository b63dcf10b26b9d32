#include "language/nodes/AAAction.h"

#include "model/expressions/Action.h"
#include "model/expressions/StNoSideEffects.h"

namespace weft {

std::string AAAction::Run(Node* target, std::string const& text, MatchList&) {
    // What the action did before anything went wrong stays done.
    if (!StNoSideEffects::Active()) Action::Do(target, text);
    return {};
}

}  // namespace weft
