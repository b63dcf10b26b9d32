/*
 * Chooses a branch by the condition's truth and either returns that branch's value or lets it
 * carry out an assignment, with one shared helper making the choice for both.
 */
#include "language/statements/AAIfExpression.h"

#include "language/nodes/AADefaultValue.h"
#include "model/expressions/LogicalResult.h"

namespace weft {

AAIfExpression::AAIfExpression(std::unique_ptr<AAValue> condition, std::unique_ptr<AAValue> then,
                               std::unique_ptr<AAValue> otherwise)
    : AAValue("if"),
      condition_(std::move(condition)),
      then_(std::move(then)),
      otherwise_(std::move(otherwise)) {}

AAValue* AAIfExpression::Chosen(Node const* note, MatchList& matches) const {
    std::string truth;
    // An invalid condition is not evaluated; its truth is then judged from the empty text.
    if (condition_ && condition_->IsValid(note)) truth = condition_->Value(note, matches);
    return LogicalResult(truth).IsTrue() ? then_.get() : otherwise_.get();
}

std::string AAIfExpression::Value(Node const* note, MatchList& matches) {
    AAValue* branch = Chosen(note, matches);
    return branch != nullptr ? branch->Value(note, matches) : std::string();
}

bool AAIfExpression::IsValid(Node const* note) const {
    return condition_ && condition_->IsValid(note) && then_ && then_->IsValid(note);
}

std::string AAIfExpression::DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                                     MatchList& matches) {
    // The condition is judged for the context note, not for the target being written.
    AAValue* branch = Chosen(context, matches);
    // An omitted branch parses to the empty expression, which as a right side would remove
    // the target's value.
    if (branch == nullptr || dynamic_cast<AADefaultValue*>(branch) != nullptr) return std::string();
    // The qualifier is needed because this class's own DoAssign hides the free function of the
    // same name.
    return weft::DoAssign(*branch, target, context, attribute, matches);
}

}  // namespace weft
