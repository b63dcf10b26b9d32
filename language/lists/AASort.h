#pragma once

#include <string>
#include <vector>

#include "language/text/AADotOperator.h"

namespace weft {

// .sort(e): the items of a list in ascending order. Without an expression the items are
// compared themselves, as bytes; with one, e is evaluated once for the note each item names,
// and its type for the context note chooses the comparison: numbers, dates or bytes.
// An item without a key (naming no note, or not a number where numbers are compared) goes
// after the others, in list order, so every comparison is a strict weak ordering.
class AASort : public AADotOperator {
public:
    AASort(AAValue* value, AAValue* expression) : AASort("sort", value, expression) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

protected:
    using Items = std::vector<std::string>;

    AASort(std::string keyword, AAValue* value, AAValue* expression)
        : AADotOperator(std::move(keyword), value, expression) {}

    virtual void SortItems(Items& items) const;
    virtual void SortByExpression(Items& items, AAValue& expression, Node const* note,
                                  MatchList& matches) const;
};

// .isort(e): as .sort, with texts compared without regard to case.
class AASortCaseInsensitive : public AASort {
public:
    AASortCaseInsensitive(AAValue* value, AAValue* expression) : AASort("isort", value, expression) {}

protected:
    void SortItems(Items& items) const override;
    void SortByExpression(Items& items, AAValue& expression, Node const* note,
                          MatchList& matches) const override;
};

// .nsort(e): as .sort, comparing the leading numbers of the items or of e.
class AASortNumeric : public AASort {
public:
    AASortNumeric(AAValue* value, AAValue* expression) : AASort("nsort", value, expression) {}

protected:
    void SortItems(Items& items) const override;
    void SortByExpression(Items& items, AAValue& expression, Node const* note,
                          MatchList& matches) const override;
};

}  // namespace weft
