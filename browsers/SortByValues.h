#pragma once

#include <vector>

#include "model/collections/NodeVector.h"
#include "model/values/Value.h"

namespace weft {

class Attribute;

// Sorts the notes by their values of one attribute, then of a second (either may be none or
// invalid), in the order AttributeValueComparator gives, the first optionally reversed. Each
// note's values are read once before the sort rather than at every comparison. Equal notes keep
// their order. Answers the notes' values of the first attribute in their new order (none when
// it is not used), for a caller that groups by them to read no note again.
std::vector<ValueRef> SortByValues(NodeVector& notes, Attribute const* primary, Attribute const* secondary,
                                   bool reverse);

}  // namespace weft
