/*
 * Compares two notes by a primary attribute and, when that ties or is not valid, by a secondary
 * one. Each side has its own transform, which picks the note whose value is read and also takes
 * part in comparing the values. The tree form of the call casts its arguments and hands them to
 * the note form, which does the work through Compare.
 */
#include "model/attributes/AttributeValueComparator.h"

#include "foundation/transformers/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"
#include "model/values/StValue.h"

namespace weft {

// The transforms are made from the name members because the parameters have been moved from by
// then. This relies on the names being declared before the transforms in the class.
AttributeValueComparator::AttributeValueComparator(Attribute const* primary, Attribute const* secondary,
                                                   bool primaryBackward, bool secondaryBackward,
                                                   std::string primaryTransform,
                                                   std::string secondaryTransform)
    : primary_(primary),
      secondary_(secondary),
      primaryBackward_(primaryBackward),
      secondaryBackward_(secondaryBackward),
      primaryTransformName_(std::move(primaryTransform)),
      secondaryTransformName_(std::move(secondaryTransform)),
      primaryTransform_(Transformer::Create(primaryTransformName_)),
      secondaryTransform_(Transformer::Create(secondaryTransformName_)) {}

// The transforms are held by unique_ptr, so they cannot be copied member by member; the delegated
// constructor makes new ones.
AttributeValueComparator::AttributeValueComparator(AttributeValueComparator const& other)
    : AttributeValueComparator(other.primary_, other.secondary_, other.primaryBackward_,
                               other.secondaryBackward_, other.primaryTransformName_,
                               other.secondaryTransformName_) {}

AttributeValueComparator& AttributeValueComparator::operator=(AttributeValueComparator const& other) {
    if (this != &other) {
        primary_ = other.primary_;
        secondary_ = other.secondary_;
        primaryBackward_ = other.primaryBackward_;
        secondaryBackward_ = other.secondaryBackward_;
        primaryTransformName_ = other.primaryTransformName_;
        secondaryTransformName_ = other.secondaryTransformName_;
        // The names must be assigned first, since the new transforms are made from them.
        primaryTransform_ = Transformer::Create(primaryTransformName_);
        secondaryTransform_ = Transformer::Create(secondaryTransformName_);
    }
    return *this;
}

AttributeValueComparator::~AttributeValueComparator() = default;

// A tree that is not a note casts to null and so sorts as a missing note.
bool AttributeValueComparator::operator()(Tree const* a, Tree const* b) const {
    return (*this)(dynamic_cast<Node const*>(a), dynamic_cast<Node const*>(b));
}

int AttributeValueComparator::Compare(Node const* a, Node const* b, Attribute const* attribute,
                                      Transformer const& transform) {
    Node const* x = transform.Do(a);
    Node const* y = transform.Do(b);
    StValue va(x ? x->Get(attribute).get() : nullptr, a);
    StValue vb(y ? y->Get(attribute).get() : nullptr, b);
    // With a's value missing and b's present this gives 1 - 0 = 1, so a sorts after b; with both
    // missing it gives 0, a tie.
    if (va.Get() == nullptr || vb.Get() == nullptr) return (va.Get() == nullptr) - (vb.Get() == nullptr);
    return va.compare(vb.Get(), &transform);
}

bool AttributeValueComparator::operator()(Node const* a, Node const* b) const {
    // Two missing notes give false both ways round, as a strict order needs.
    if (a == nullptr || b == nullptr) return a != nullptr;  // missing notes sort last
    if (primary_ != nullptr && primary_->IsValid()) {
        int c = Compare(a, b, primary_, *primaryTransform_);
        if (primaryBackward_) c = -c;
        // Only a tie falls through to the secondary attribute.
        if (c != 0) return c < 0;
    }
    if (secondary_ != nullptr && secondary_->IsValid()) {
        int c = Compare(a, b, secondary_, *secondaryTransform_);
        if (secondaryBackward_) c = -c;
        return c < 0;
    }
    return false;
}

}  // namespace weft
