#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// mod(a, b): the integer remainder, with the sign of a; 0 without b or when b is 0.
class AAMod : public AAUnaryOperator {
public:
    explicit AAMod(AAValue* arguments) : AAUnaryOperator("mod", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

// pow(base, exponent). Empty for no note or a hidden one, 0 for the root.
class AAPower : public AAUnaryOperator {
public:
    explicit AAPower(AAValue* arguments) : AAUnaryOperator("pow", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// between(v, low, high): dates include both ends; numbers (whole parts) and texts (bytes)
// include low and exclude high. Empty for no note, a hidden one or the root.
class AABetween : public AAUnaryOperator {
public:
    explicit AABetween(AAValue* arguments) : AAUnaryOperator("between", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
