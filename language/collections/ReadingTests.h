#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// guard(text): whether a guard field of the older guard language holds for the reader's
// current word. The text is the argument as written, never its value; an empty one holds.
class AAGuardField : public AAUnaryOperator {
public:
    explicit AAGuardField(AAValue* argument) : AAUnaryOperator("guard", argument) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 5; }
};

// visited(name): whether the note of that name (or path) has been visited; the name is the
// argument as written, "destination" without one.
class AAVisited : public AAUnaryOperator {
public:
    explicit AAVisited(AAValue* argument) : AAVisited("visited", argument) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 5; }

protected:
    AAVisited(std::string keyword, AAValue* argument) : AAUnaryOperator(std::move(keyword), argument) {}
    bool HasVisited(Node const* note) const;
};

// unvisited(name): exactly when visited(name) is false.
class AAUnvisited : public AAVisited {
public:
    explicit AAUnvisited(AAValue* argument) : AAVisited("unvisited", argument) {}

    std::string Value(Node const* note, MatchList& matches) override;
};

}  // namespace weft
