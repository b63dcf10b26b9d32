#pragma once

#include "language/statements/Assignment.h"
#include "model/expressions/AAValue.h"

namespace weft {

// The empty expression, whose value is the empty text.
class AADefaultValue : public AAValue, public Assignable {
public:
    AADefaultValue() = default;

    // As a right side it removes the target's own value, so the inherited or default value
    // shows through; answers that value.
    std::string DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                         MatchList& matches) override;
};

}  // namespace weft
