#include "language/nodes/AAAction.h"

#include "model/expressions/Action.h"

namespace weft {

std::string AAAction::Value(Node const* note, MatchList& matches) {
    if (GetArgument() == nullptr) return {};
    Node* target = Target(note);
    if (target == nullptr) return {};
    Nesting nesting;
    if (nesting.TooDeep()) return {};
    try {
        Action::Do(target, LastArgumentText(target, matches));
    } catch (std::exception const&) {
        // Nothing escapes an evaluation; what the action did so far stays done.
    }
    return {};
}

}  // namespace weft
