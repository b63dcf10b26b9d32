#pragma once

#include <string>

#include "language/text/AADotOperator.h"

namespace weft {

// The dot operators whose argument is a regular expression. A pattern the library rejects, or
// a search it gives up on, gives the empty result and keeps the library's message as the
// node's error; nothing is thrown.

// .contains(p), .icontains(p): on a list or set value the one-based index of the item equal to
// p; on other values the one-based byte position of the first match of the pattern p, whose
// match and groups are added to the match groups. False when there is none.
class AADotContains : public AADotOperator {
public:
    AADotContains(AAValue* value, AAValue* argument, bool caseSensitive)
        : AADotOperator("contains", value, argument), caseSensitive_(caseSensitive) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

private:
    bool const caseSensitive_;
};

// .split(p): the pieces between matches (or, for a pattern with groups, the groups of each
// match), each followed by ";".
class AASplit : public AADotOperator {
public:
    AASplit(AAValue* value, AAValue* argument) : AADotOperator("split", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .replace(p, r): every match of p replaced by r, in which "$1" stands for the first group and
// "$&" for the whole match.
class AAReplace : public AADotOperator {
public:
    AAReplace(AAValue* value, AAValue* arguments) : AADotOperator("replace", value, arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
