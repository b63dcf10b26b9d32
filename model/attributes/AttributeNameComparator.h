#pragma once

#include "foundation/trees/Tree.h"

namespace weft {

// Orders attribute definitions: valid ones first, then by name byte by byte.
class AttributeNameComparator : public TreeComparison {
public:
    bool operator()(Tree const* a, Tree const* b) const override;
    // Three-way, in the manner of a C sort callback: a missing definition sorts last.
    virtual int xCompare(void const* a, void const* b, unsigned int, unsigned int) const;
};

}  // namespace weft
