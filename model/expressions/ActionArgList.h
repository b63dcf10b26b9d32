#pragma once

#include "model/expressions/ArgList.h"

namespace weft {

class Node;

// An argument list whose items are expressions, evaluated for a note as numbers (the values of
// a plot drawn inside a note). Empty items are dropped.
class ActionArgList : public ArgList {
public:
    ActionArgList() = default;
    ActionArgList(std::string const& text, char separator) : ArgList(text, separator) {}

    // The item evaluated for the note: a date as its seconds since 1970, anything else as its
    // leading number; 0 for an index out of range or an item that does not parse.
    virtual double GetFor(Node const* note, int index) const;
};

}  // namespace weft
