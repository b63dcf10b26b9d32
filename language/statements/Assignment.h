#pragma once

#include <string>

#include "model/expressions/AAValue.h"

namespace weft {

class AttributeToken;
class MatchList;
class Node;

// A node that, as the right side of an assignment, writes to its target in its own way
// instead of storing its value.
class Assignable {
public:
    virtual ~Assignable() = default;
    virtual std::string DoAssign(Node* target, Node const* context, AttributeToken const& attribute,
                                 MatchList& matches) = 0;
};

// Assigns the node, evaluated for the context note, to the attribute, facet or variable the
// token names on the target: a set attribute takes the value as a set, a bound variable is
// rebound, any other name is stored on the target. Answers the text that now stands there.
std::string DoAssign(AAValue& value, Node* target, Node const* context, AttributeToken const& attribute,
                     MatchList& matches);

// Replaces one part of a date (year .. second) or colour (red, green, blue on a 0-255 scale;
// hue in degrees, saturation and brightness in percent) with the number the text begins
// with. An unknown facet stores nothing and answers the empty text.
std::string SetFacet(AAValue const& value, Node* target, AttributeToken const& attribute,
                     std::string const& text);

}  // namespace weft
