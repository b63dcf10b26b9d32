#pragma once

#include "language/operators/AABinaryOperator.h"

namespace weft {

// a + b: numbers add, dates move, sets unite, lists append, intervals add, texts join.
class AAPlus : public AABinaryOperator {
public:
    AAPlus(AAValue* left, AAValue* right) : AABinaryOperator("+", left, right) {}
    int Priority() const override { return 3; }
    double Compute(Node const* note, MatchList& matches) override;
    bool ComputeBoolean(Node const* note, MatchList& matches) override;
    double ComputeDate(Node const* note, MatchList& matches) override;
    std::string ComputeSet(Node const* note, MatchList& matches) override;
    std::string ComputeList(Node const* note, MatchList& matches) override;
    std::string ComputeInterval(Node const* note, MatchList& matches) override;
};

// a - b: numbers subtract, dates move back or count the days between, sets and lists lose
// the right side's items, texts are written with a "-" between them.
class AAMinus : public AABinaryOperator {
public:
    AAMinus(AAValue* left, AAValue* right) : AABinaryOperator("-", left, right) {}
    int Priority() const override { return 3; }
    double Compute(Node const* note, MatchList& matches) override;
    double ComputeDate(Node const* note, MatchList& matches) override;
    std::string ComputeSet(Node const* note, MatchList& matches) override;
    std::string ComputeList(Node const* note, MatchList& matches) override;
    std::string ComputeInterval(Node const* note, MatchList& matches) override;
    std::string ComputeString(Node const* note, MatchList& matches) override;
};

// a * b: numbers and intervals multiply; a text times a count repeats it.
class AAMultiply : public AABinaryOperator {
public:
    // A repetition that would make a text longer than this many bytes answers the error
    // instead, and so does a product of that error.
    static constexpr std::size_t kRepetitionLimit = 1024 * 1024;
    static constexpr char kTextTooLong[] = "*: text too long";

    AAMultiply(AAValue* left, AAValue* right) : AABinaryOperator("*", left, right) {}
    int Priority() const override { return 4; }
    double Compute(Node const* note, MatchList& matches) override;
    std::string ComputeInterval(Node const* note, MatchList& matches) override;
    std::string ComputeString(Node const* note, MatchList& matches) override;
};

// a / b: numbers and intervals divide (by zero as floating point does).
class AADivide : public AABinaryOperator {
public:
    AADivide(AAValue* left, AAValue* right) : AABinaryOperator("/", left, right) {}
    int Priority() const override { return 4; }
    double Compute(Node const* note, MatchList& matches) override;
    std::string ComputeInterval(Node const* note, MatchList& matches) override;
};

}  // namespace weft
