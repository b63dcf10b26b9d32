#pragma once

#include <memory>
#include <string>

#include "foundation/trees/Tree.h"

namespace weft {

class Attribute;
class Node;
class Transformer;

// Orders notes by the values of one or two attributes, each optionally reversed and passed
// through a named sort-key transform. A strict weak order: missing notes and missing values
// sort after present ones, and without a valid attribute all notes are equal.
class AttributeValueComparator : public TreeComparison {
public:
    AttributeValueComparator(Attribute const* primary, Attribute const* secondary, bool primaryBackward,
                             bool secondaryBackward, std::string primaryTransform,
                             std::string secondaryTransform);
    // Copies make transforms of their own from the names.
    AttributeValueComparator(AttributeValueComparator const& other);
    AttributeValueComparator& operator=(AttributeValueComparator const& other);
    ~AttributeValueComparator() override;

    bool operator()(Tree const* a, Tree const* b) const override;
    virtual bool operator()(Node const* a, Node const* b) const;

private:
    // Negative, zero or positive as a's value sorts before, with or after b's.
    static int Compare(Node const* a, Node const* b, Attribute const* attribute,
                       Transformer const& transform);

    Attribute const* primary_;
    Attribute const* secondary_;
    bool primaryBackward_;
    bool secondaryBackward_;
    std::string primaryTransformName_;
    std::string secondaryTransformName_;
    std::unique_ptr<Transformer> primaryTransform_;
    std::unique_ptr<Transformer> secondaryTransform_;
};

}  // namespace weft
