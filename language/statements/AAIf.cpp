/*
 * Parses the condition and both branches once, when built; each run then evaluates the condition
 * and applies the chosen branch with the same match list.
 */
#include "language/statements/AAIf.h"

#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"

namespace weft {

AAIf::AAIf(std::string const& condition, std::string const& then, std::string const& otherwise)
    : condition_(Action::ParseExpression(condition, false)),
      then_(Action::Create(then)),
      otherwise_(otherwise.empty() ? nullptr : Action::Create(otherwise)) {}

void AAIf::Apply(Node* note, MatchList& matches) {
    // A missing condition is judged as the empty text, and a chosen branch that is null runs
    // nothing.
    std::string const truth = condition_ ? condition_->Value(note, matches) : std::string();
    Action* branch = LogicalResult(truth).IsTrue() ? then_.get() : otherwise_.get();
    if (branch != nullptr) branch->Apply(note, matches);
}

bool AAIf::IsValid(Node const* note) const {
    return condition_ && condition_->IsValid(note) && then_->IsValid(note);
}

}  // namespace weft
