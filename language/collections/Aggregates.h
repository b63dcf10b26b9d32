#pragma once

#include <cstddef>
#include <string>

#include "language/collections/AACollect.h"

namespace weft {

// sum(group, expression): the total of the expression's leading number over the group,
// written with six significant digits. A missing argument answers the syntax-error text.
class AASum : public AACollect {
public:
    explicit AASum(AAValue* arguments) : AASum("sum", arguments) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

protected:
    struct Tally {
        double total = 0;
        std::size_t members = 0;
        std::size_t counted = 0;
    };

    AASum(std::string keyword, AAValue* arguments) : AACollect(std::move(keyword), arguments) {}
    // What a missing group or expression answers.
    virtual std::string SyntaxError() const { return "sum: syntax error"; }
    virtual double Result(Tally const& tally) const { return tally.total; }
};

// avg(group, expression): the total divided by the size of the whole group (0 when empty).
class AAAvg : public AASum {
public:
    explicit AAAvg(AAValue* arguments) : AASum("avg", arguments) {}

protected:
    std::string SyntaxError() const override { return "avg: syntax error"; }
    double Result(Tally const& tally) const override;
};

// sum_if(group, condition, expression): only the members for which the condition holds;
// adornments count like other notes.
class AASumIf : public AASum {
public:
    explicit AASumIf(AAValue* arguments) : AASumIf("sum_if", arguments) {}

    bool Included(Node const* note, MatchList& matches) override;

protected:
    AASumIf(std::string keyword, AAValue* arguments) : AASum(std::move(keyword), arguments) {}
    AAValue* Expression() const override { return Third(); }
};

// avg_if(group, condition, expression): divided by the members that qualified (0 for none).
class AAAvgIf : public AASumIf {
public:
    explicit AAAvgIf(AAValue* arguments) : AASumIf("avg_if", arguments) {}

protected:
    std::string SyntaxError() const override { return "avg_if: syntax error"; }
    double Result(Tally const& tally) const override;
};

// every(group, condition): "true" unless the condition fails for some member (so also for an
// empty group). Its declared type stays the list of collect.
class AAEvery : public AACollect {
public:
    explicit AAEvery(AAValue* arguments) : AAEvery("every", arguments) {}

    std::string Value(Node const* note, MatchList& matches) override;

protected:
    AAEvery(std::string keyword, AAValue* arguments) : AACollect(std::move(keyword), arguments) {}
    std::string SyntaxError() const { return Token() + ": syntax error"; }
};

// any(group, condition): "true" when the condition holds for some member.
class AAAny : public AAEvery {
public:
    explicit AAAny(AAValue* arguments) : AAEvery("any", arguments) {}

    std::string Value(Node const* note, MatchList& matches) override;
};

}  // namespace weft
