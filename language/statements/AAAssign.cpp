#include "language/statements/AAAssign.h"

#include "language/statements/Assignment.h"
#include "model/attributes/AttributeInfo.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"

namespace weft {

AAAssign::AAAssign(std::string target, std::string expression)
    : target_(std::move(target)),
      expression_(std::move(expression)),
      attribute_(target_),
      tree_(Action::ParseExpression(expression_, false)) {}

void AAAssign::Apply(Node* note, MatchList& matches) {
    if (note == nullptr) return;
    // A copy, so that the target's name outlives a write that destroys this statement.
    AttributeToken const attribute = attribute_;
    for (Node* target : attribute.TargetsFor(note, matches)) ApplyTo(target, note, attribute, matches);
}

bool AAAssign::IsValid(Node const* note) const {
    return tree_ && tree_->IsValid(note);
}

std::string AAAssign::Error() const {
    return tree_ ? tree_->Error() : std::string();
}

bool AAAssign::IsTemplateExpression() const {
    return !expression_.empty() && expression_.front() == '^';
}

void AAAssign::ApplyTo(Node* target, Node const* context, AttributeToken const& attribute,
                       MatchList& matches) {
    if (target == nullptr || !tree_) return;
    if (AttributeInfo(target).AttributeIsReadOnly(attribute.Name())) {
        if (matches.HasBinding(attribute.Name())) DoAssign(*tree_, target, context, attribute, matches);
        return;
    }
    // The write may replace the very text this statement was parsed from; the mark is shared,
    // so it can be read even when the statement is gone.
    DeletedMark const deleted = Deleted();
    DoAssign(*tree_, target, context, attribute, matches);
    if (deleted->load()) throw ActionDeletedException();
}

}  // namespace weft
