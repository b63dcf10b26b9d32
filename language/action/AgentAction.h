#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "language/action/AATokenList.h"
#include "model/expressions/Action.h"

namespace weft {

// The action of a non-empty text: its statements, parsed once when it is made. A run holds a
// share of the action, so a statement that replaces the very value holding the action (a rule
// rewriting its own rule) finishes on an action that is still whole.
class AgentAction : public Action, public std::enable_shared_from_this<AgentAction> {
public:
    explicit AgentAction(std::string text);
    ~AgentAction() override;

    void Apply(Node* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return statements_.IsValid(note); }

private:
    std::string const text_;
    AATokenList statements_;
    std::shared_ptr<std::atomic<bool>> deleted_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace weft
