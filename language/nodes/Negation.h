#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// Prefix "-": a number or text becomes its negated leading number (0 gives -0), a Boolean its
// opposite; other types (dates, colours, sets, untyped values) give the empty text.
class AANegate : public AAUnaryOperator {
public:
    explicit AANegate(AAValue* operand) : AAUnaryOperator("-", operand) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

// Prefix "!" or "~": "true" for a false text and for a number written as zero ("0.0", "00").
class AANot : public AAUnaryOperator {
public:
    explicit AANot(AAValue* operand) : AAUnaryOperator("!", operand) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 1; }
};

}  // namespace weft
