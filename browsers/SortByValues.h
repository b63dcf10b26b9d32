#pragma once

#include "model/collections/NodeVector.h"

namespace weft {

class Attribute;

// Sorts the notes by their values of one attribute, then of a second (either may be none or
// invalid), in the order AttributeValueComparator gives, the first optionally reversed. Each
// note's values are read once before the sort rather than at every comparison. Equal notes keep
// their order.
void SortByValues(NodeVector& notes, Attribute const* primary, Attribute const* secondary, bool reverse);

}  // namespace weft
