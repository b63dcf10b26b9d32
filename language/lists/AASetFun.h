#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"
#include "model/expressions/ArgList.h"

namespace weft {

// The functions of a whole list (items separated by ";", empty ones dropped): its single
// argument is the list.
class AASetFun : public AAUnaryOperator {
public:
    AASetFun(std::string keyword, AAValue* list) : AAUnaryOperator(std::move(keyword), list) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 9997; }

    // The items the function answers, for items of the given type; the base answers them all.
    virtual ArgList Compute(ArgList const& items, int type) const { return items; }
    // Every item, trimmed, is written as a number (an empty list is).
    virtual bool IsNumeric(ArgList const& items) const;
    // Every item, trimmed, is a date: "never", "0" or a text with ":" that reads as a date
    // other than the start of 1970 (an empty list is).
    virtual bool IsDate(ArgList const& items) const;
    virtual bool IsDate(std::string const& text) const;
    using AAValue::IsNumeric;

protected:
    // Number when the items are numbers, else date when they are dates, else untyped.
    int TypeOf(ArgList const& items) const;
};

// count(list): the number of items.
class AACount : public AASetFun {
public:
    explicit AACount(AAValue* list) : AACount("count", list) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

protected:
    AACount(std::string keyword, AAValue* list) : AASetFun(std::move(keyword), list) {}
};

// max(list): the largest item as it is written, compared as numbers, dates or bytes as the
// items allow; the first of equal items wins. An empty list gives "0" for numbers and dates.
class AAMax : public AASetFun {
public:
    explicit AAMax(AAValue* list) : AAMax("max", list) {}
    // The type the items allow, found by evaluating the list.
    int ResultType(Node const* note, MatchList& matches) const override;
    ArgList Compute(ArgList const& items, int type) const override;

protected:
    AAMax(std::string keyword, AAValue* list) : AASetFun(std::move(keyword), list) {}
    // Whether a replaces b as the pick.
    virtual bool Beats(double a, double b) const { return a > b; }
    virtual bool Beats(std::string const& a, std::string const& b) const { return a > b; }
};

// min(list): as max, the smallest item.
class AAMin : public AAMax {
public:
    explicit AAMin(AAValue* list) : AAMax("min", list) {}

protected:
    bool Beats(double a, double b) const override { return a < b; }
    bool Beats(std::string const& a, std::string const& b) const override { return a < b; }
};

// The dot forms .count, .max and .min: the list is the value written before the dot; they
// bind as dot operators.
class AADotCount : public AACount {
public:
    explicit AADotCount(AAValue* list) : AACount("count", list) {}
    int Priority() const override { return 5; }
};

class AADotMax : public AAMax {
public:
    explicit AADotMax(AAValue* list) : AAMax(list) {}
    int Priority() const override { return 5; }
};

class AADotMin : public AAMin {
public:
    explicit AADotMin(AAValue* list) : AAMin(list) {}
    int Priority() const override { return 5; }
};

}  // namespace weft
