#pragma once

#include <cstdint>
#include <string>

#include "language/operators/AABinaryOperator.h"

namespace weft {

// The base of the two-operand dot operators: the value written before the dot is the left
// operand and the head of the parenthesised arguments the right one. Each computes its own
// text; its number is read from that text.
class AADotOperator : public AABinaryOperator {
public:
    AADotOperator(std::string keyword, AAValue* value, AAValue* arguments)
        : AABinaryOperator(std::move(keyword), value, arguments) {}

    std::string Value(Node const* note, MatchList& matches) override = 0;
    int ResultType(Node const* note, MatchList& matches) const override = 0;
    std::int32_t GetNum(Node const* note, MatchList& matches) override {
        return AAValue::GetNum(note, matches);
    }
    int Priority() const override { return 5; }
    // The first error among the value, the arguments and the operator's own.
    std::string Error() const override;

protected:
    // The parser puts the default-value node where no parentheses, or empty ones, were
    // written: such an argument counts as missing.
    static bool IsWritten(AAValue const* argument);
    AAValue* FirstArgument() const { return IsWritten(Right()) ? Right() : nullptr; }
    // The argument after the given one; null when there is none.
    static AAValue* After(AAValue const* argument) {
        return argument != nullptr ? argument->GetNextArgument() : nullptr;
    }
};

}  // namespace weft
