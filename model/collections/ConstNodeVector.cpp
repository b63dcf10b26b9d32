/*
 * Rejects a negative index before the unsigned cast; the vector checks the upper end.
 */
#include "model/collections/ConstNodeVector.h"

#include <stdexcept>

namespace weft {

Node const* ConstNodeVector::at(int index) const {
    if (index < 0) throw std::out_of_range("ConstNodeVector::at");
    return notes_.at(static_cast<std::size_t>(index));
}

}  // namespace weft
