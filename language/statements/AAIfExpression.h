#pragma once

#include <memory>

#include "language/statements/Assignment.h"
#include "model/expressions/AAValue.h"

namespace weft {

// "if(condition){value}else{value}" inside an expression: the value of the branch the
// condition chooses; only that branch is evaluated.
class AAIfExpression : public AAValue, public Assignable {
public:
    // Any part may be absent.
    AAIfExpression(std::unique_ptr<AAValue> condition, std::unique_ptr<AAValue> then,
                   std::unique_ptr<AAValue> otherwise);

    std::string Value(Node const* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override;
    // Assigns what the chosen branch assigns; a branch that is missing or empty assigns
    // nothing.
    std::string DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                         MatchList& matches) override;

private:
    // The branch the condition chooses for the note, or null.
    AAValue* Chosen(Node const* note, MatchList& matches) const;

    std::unique_ptr<AAValue> const condition_;
    std::unique_ptr<AAValue> const then_;
    std::unique_ptr<AAValue> const otherwise_;
};

}  // namespace weft
