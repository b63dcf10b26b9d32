#pragma once

#include "language/operators/AABinaryOperator.h"

namespace weft {

// == and !=: numbers answer 1 or 0, everything else "true" or the empty text. Dates compare
// by calendar day, sets by members, colours also by the colour their names stand for.
class AAEquality : public AABinaryOperator {
public:
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 2; }
    double Compute(Node const* note, MatchList& matches) override;
    bool ComputeBoolean(Node const* note, MatchList& matches) override;
    double ComputeDate(Node const* note, MatchList& matches) override;
    std::string ComputeSet(Node const* note, MatchList& matches) override;
    std::string ComputeList(Node const* note, MatchList& matches) override;
    std::string ComputeColor(Node const* note, MatchList& matches) override;
    std::string ComputeInterval(Node const* note, MatchList& matches) override;
    std::string ComputeString(Node const* note, MatchList& matches) override;
    // A reference to an attribute compared with a quoted text, when they compare as texts.
    std::unique_ptr<QueryLook> LookFor(Node const* note) override;

protected:
    enum class Sense { Equal, NotEqual };
    AAEquality(std::string keyword, AAValue* left, AAValue* right, Sense sense);

private:
    // The answer for operands found equal or not.
    bool Answer(bool equal) const { return equal == (sense_ == Sense::Equal); }

    Sense const sense_;
};

class AAEqual : public AAEquality {
public:
    AAEqual(AAValue* left, AAValue* right) : AAEquality("==", left, right, Sense::Equal) {}
};

class AANotEqual : public AAEquality {
public:
    AANotEqual(AAValue* left, AAValue* right) : AAEquality("!=", left, right, Sense::NotEqual) {}
};

// <, <=, > and >=: numbers answer 1 or 0; texts compare bytes; a date of "never" on the left
// comes before everything.
class AAOrdering : public AABinaryOperator {
public:
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 2; }
    double Compute(Node const* note, MatchList& matches) override;
    bool ComputeBoolean(Node const* note, MatchList& matches) override;
    double ComputeDate(Node const* note, MatchList& matches) override;
    std::string ComputeInterval(Node const* note, MatchList& matches) override;
    std::string ComputeString(Node const* note, MatchList& matches) override;

protected:
    enum class Direction { Less, Greater };
    enum class Bound { Strict, OrEqual };
    AAOrdering(std::string keyword, AAValue* left, AAValue* right, Direction direction, Bound bound);

private:
    // Whether the operator holds for operands whose order is negative, zero or positive.
    bool Holds(int order) const;
    template <typename Number>
    bool HoldsFor(Number left, Number right) const;

    Direction const direction_;
    Bound const bound_;
};

class AALess : public AAOrdering {
public:
    AALess(AAValue* left, AAValue* right) : AAOrdering("<", left, right, Direction::Less, Bound::Strict) {}
};

class AALessEqual : public AAOrdering {
public:
    AALessEqual(AAValue* left, AAValue* right)
        : AAOrdering("<=", left, right, Direction::Less, Bound::OrEqual) {}
};

class AAGreater : public AAOrdering {
public:
    AAGreater(AAValue* left, AAValue* right)
        : AAOrdering(">", left, right, Direction::Greater, Bound::Strict) {}
};

class AAGreaterEqual : public AAOrdering {
public:
    AAGreaterEqual(AAValue* left, AAValue* right)
        : AAOrdering(">=", left, right, Direction::Greater, Bound::OrEqual) {}
};

}  // namespace weft
