/*
 * Orders attribute definitions by name, as a less-than test that puts valid ones first and as a
 * three-way compare that ignores validity.
 */
#include "model/attributes/AttributeNameComparator.h"

#include "model/attributes/Attribute.h"

namespace weft {

bool AttributeNameComparator::operator()(Tree const* a, Tree const* b) const {
    auto const* x = dynamic_cast<Attribute const*>(a);
    auto const* y = dynamic_cast<Attribute const*>(b);
    // Two trees that are not attributes tie, which keeps the order strict.
    if (x == nullptr || y == nullptr) return x != nullptr && y == nullptr;
    if (x->IsValid() != y->IsValid()) return x->IsValid();
    return x->Name() < y->Name();
}

// Pass pointers that were Attribute pointers before they became void; nothing here can check or
// adjust them.
int AttributeNameComparator::xCompare(void const* a, void const* b, unsigned int, unsigned int) const {
    auto const* x = static_cast<Attribute const*>(a);
    auto const* y = static_cast<Attribute const*>(b);
    if (x == nullptr) return y == nullptr ? 0 : 1;
    if (y == nullptr) return -1;
    int c = x->Name().compare(y->Name());
    return c == 0 ? 0 : c > 0 ? 1 : -1;
}

}  // namespace weft
