#pragma once

#include <string>

#include "foundation/trees/Tree.h"

namespace weft {

// Orders notes by name, byte by byte as UTF-8, for sorting a container's children and for
// three-way sorts of arrays of note pointers.
class NodeNameComparator : public TreeComparison {
public:
    bool operator()(Tree const* a, Tree const* b) const override;
    // pa and pb point to note pointers; a null note comes after every other.
    virtual int Compare(void const* pa, void const* pb, unsigned int, unsigned int) const;
};

// The same ignoring the case of ASCII letters; names that differ only in case still have a
// fixed order, capitals first.
class NodeNameComparatorNoCase : public TreeComparison {
public:
    static int Compare(std::string const& a, std::string const& b);

    bool operator()(Tree const* a, Tree const* b) const override;
    virtual int Compare(void const* pa, void const* pb, unsigned int, unsigned int) const;
};

}  // namespace weft
