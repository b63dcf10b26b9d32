#pragma once

#include <memory>
#include <string>

#include "language/action/AAToken.h"
#include "model/expressions/AAValue.h"

namespace weft {

class Action;

// "if(condition){statements}else{statements}": runs one branch on the note with the same
// bindings, so groups matched and variables bound by the condition reach it.
class AAIf : public AAToken {
public:
    // An empty else text gives no else branch.
    AAIf(std::string const& condition, std::string const& then, std::string const& otherwise);

    void Apply(Node* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override;

private:
    std::unique_ptr<AAValue> const condition_;
    std::shared_ptr<Action> const then_;
    std::shared_ptr<Action> const otherwise_;
};

}  // namespace weft
