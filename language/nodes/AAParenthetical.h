#pragma once

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// A parenthesised sub-expression: the value and the type of what it holds, so a date in
// parentheses still compares as a date.
class AAParenthetical : public AAUnaryOperator {
public:
    explicit AAParenthetical(AAValue* inner) : AAUnaryOperator("()", inner) {}

    int ResultType(Node const* note, MatchList& matches) const override {
        AAValue const* inner = GetArgument();
        return inner != nullptr ? inner->ResultType(note, matches) : kAnyType;
    }
};

}  // namespace weft
