#pragma once

#include <string>

namespace weft {

class MatchList;
class Node;

// The smallest thing that can be evaluated for a note: a text, a number, and whether it can
// be evaluated at all.
class Actable {
public:
    Actable() = default;
    Actable(Actable const&) = delete;
    Actable& operator=(Actable const&) = delete;
    virtual ~Actable() = default;

    virtual std::string Value(Node const* note, MatchList& matches) { return {}; }
    virtual double GetDouble(Node const* note, MatchList& matches) { return 0; }
    virtual bool IsValid(Node const* note) const { return false; }
    // Why the thing is not valid; the empty text when there is nothing to say.
    virtual std::string Error() const { return {}; }
};

}  // namespace weft
