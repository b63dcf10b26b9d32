#pragma once

#include <memory>

#include "language/action/AAToken.h"
#include "model/expressions/AAValue.h"

namespace weft {

// A statement that evaluates an expression for its effect (a link made, a command run) and
// drops the text.
class AAExpressionToken : public AAToken {
public:
    explicit AAExpressionToken(std::unique_ptr<AAValue> expression) : expression_(std::move(expression)) {}

    void Apply(Node* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return true; }

private:
    std::unique_ptr<AAValue> const expression_;
};

}  // namespace weft
