#pragma once

#include "language/operators/AABinaryOperator.h"

namespace weft {

// a | b: whether either side is true; on texts, sets and lists the left text when it is true,
// else the right one, so it serves as a fallback. The right side is evaluated only when needed.
class AAOr : public AABinaryOperator {
public:
    AAOr(AAValue* left, AAValue* right) : AABinaryOperator("|", left, right) {}
    int Priority() const override { return 0; }
    double Compute(Node const* note, MatchList& matches) override;
    bool ComputeBoolean(Node const* note, MatchList& matches) override;
    double ComputeDate(Node const* note, MatchList& matches) override;
    std::string ComputeSet(Node const* note, MatchList& matches) override;
    std::string ComputeList(Node const* note, MatchList& matches) override;
    std::string ComputeString(Node const* note, MatchList& matches) override;
};

// a & b: whether both sides are true; on numbers, Booleans and dates the right side is
// evaluated only when the left one is true.
class AAAnd : public AABinaryOperator {
public:
    AAAnd(AAValue* left, AAValue* right) : AABinaryOperator("&", left, right) {}
    int Priority() const override { return 0; }
    double Compute(Node const* note, MatchList& matches) override;
    bool ComputeBoolean(Node const* note, MatchList& matches) override;
    double ComputeDate(Node const* note, MatchList& matches) override;
    std::string ComputeSet(Node const* note, MatchList& matches) override;
    std::string ComputeList(Node const* note, MatchList& matches) override;
    std::string ComputeString(Node const* note, MatchList& matches) override;
};

}  // namespace weft
