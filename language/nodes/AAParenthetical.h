#pragma once

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// A parenthesised sub-expression: the value, the date and the type of what it holds, so a date
// in parentheses still compares as a date and keeps its exact time.
class AAParenthetical : public AAUnaryOperator {
public:
    explicit AAParenthetical(AAValue* inner) : AAUnaryOperator("()", inner) {}

    int ResultType(Node const* note, MatchList& matches) const override {
        AAValue const* inner = GetArgument();
        return inner != nullptr ? inner->ResultType(note, matches) : kAnyType;
    }
    STime GetDate(Node const* note, MatchList& matches) override {
        AAValue* inner = GetArgument();
        return inner != nullptr ? inner->GetDate(note, matches) : AAValue::GetDate(note, matches);
    }
};

}  // namespace weft
