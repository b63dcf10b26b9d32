#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/action/AAToken.h"
#include "model/expressions/AAValue.h"

namespace weft {

// "var x(expression), y": binds each name, in order, to its expression's value and type for
// the rest of the run; a name without an expression is bound to the empty text.
class AAVars : public AAToken {
public:
    explicit AAVars(std::string const& declarations);

    void Apply(Node* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return true; }

private:
    struct Declaration {
        std::string name;
        std::unique_ptr<AAValue> initial;
    };
    std::vector<Declaration> declarations_;
};

}  // namespace weft
