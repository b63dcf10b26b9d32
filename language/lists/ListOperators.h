#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"
#include "language/text/AADotOperator.h"

namespace weft {

// Dot operators that read the value written before the dot as a list of items separated by
// ";" (empty items dropped).

// .at(x): the item at a zero-based index x (negative: counted from the end); for an x that is
// not a number, the value read as a lookup table of "key:value" items, falling back to the
// key "default".
class AAAt : public AADotOperator {
public:
    AAAt(AAValue* value, AAValue* argument) : AADotOperator("at", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    virtual std::string Element(std::string const& list, std::string const& index) const;
};

// .intersect(list): the value's items that the other list holds too, each once, in the value's
// order.
class AAIntersect : public AADotOperator {
public:
    AAIntersect(AAValue* value, AAValue* argument) : AADotOperator("intersect", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .unique: every item once, where it first appears.
class AAUnique : public AADotOperator {
public:
    AAUnique(AAValue* value, AAValue* argument) : AADotOperator("unique", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .reverse: the items in reverse order; for a text value (or an untyped one without ";"), its
// characters in reverse order, each character kept whole.
class AAReverse : public AAUnaryOperator {
public:
    explicit AAReverse(AAValue* value) : AAUnaryOperator("reverse", value) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 5; }
};

}  // namespace weft
