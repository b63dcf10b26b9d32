#include "language/nodes/AAAction.h"

#include "model/language/Action.h"
#include "model/language/MatchList.h"

namespace weft {

std::string AAAction::Value(Node const* note, MatchList& matches) {
    if (GetArgument() == nullptr) return {};
    Node* target = Target(note);
    if (target == nullptr) return {};
    Nesting nesting;
    if (nesting.TooDeep()) return {};
    try {
        std::shared_ptr<Action> action = Action::Create(LastArgumentText(target, matches));
        if (action) {
            MatchList fresh;
            action->Apply(target, fresh);
        }
    } catch (std::exception const&) {
        // A text that cannot be compiled runs nothing.
    }
    return {};
}

}  // namespace weft
