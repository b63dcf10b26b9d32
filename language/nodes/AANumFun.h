#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// The one-argument mathematical functions: the argument's leading number goes through one
// standard function and is written with six significant digits.
class AANumFun : public AAUnaryOperator {
public:
    using Function = double (*)(double x);

    AANumFun(std::string keyword, Function function, AAValue* argument);

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 9997; }

private:
    Function function_;
};

// Registers with the node factory the numeric functions, each under its operator code.
void RegisterNumericFunctions();

}  // namespace weft
