#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// distance(path A, path B): the straight-line distance between the centres of the two notes
// on the map; "0" when either path names no note.
class AADistance : public AAUnaryOperator {
public:
    explicit AADistance(AAValue* arguments) : AAUnaryOperator("distance", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

// isbn10(number): the book number in its ten-character form; the empty text when the text
// holds no ten- or thirteen-character book number.
class AAISBN10 : public AAUnaryOperator {
public:
    explicit AAISBN10(AAValue* number) : AAUnaryOperator("isbn10", number) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// isbn13(number): the same in its thirteen-character form.
class AAISBN13 : public AAUnaryOperator {
public:
    explicit AAISBN13(AAValue* number) : AAUnaryOperator("isbn13", number) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// interval(start, end): the signed time from the first date to the second, as an interval.
class AAInterval : public AAUnaryOperator {
public:
    explicit AAInterval(AAValue* arguments) : AAUnaryOperator("interval", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

}  // namespace weft
