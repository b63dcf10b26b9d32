#include "language/action/AgentAction.h"

#include "model/expressions/StNoSideEffects.h"

namespace weft {

AgentAction::AgentAction(std::string text) : text_(std::move(text)) {
    statements_.Parse(text_);
}

AgentAction::~AgentAction() {
    deleted_->store(true);
}

void AgentAction::Apply(Node* note, MatchList& matches) {
    // Statements are what changes notes; while side effects are off none runs.
    if (StNoSideEffects::Active()) return;
    std::shared_ptr<AgentAction> self = weak_from_this().lock();
    std::shared_ptr<std::atomic<bool>> deleted = deleted_;
    statements_.Apply(note, matches, *deleted);
}

}  // namespace weft
