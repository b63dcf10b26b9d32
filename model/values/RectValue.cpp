/*
 * Writes a rectangle as text and orders it against another value's.
 */
#include "model/values/RectValue.h"

namespace weft {

std::string RectValue::AsString() const {
    return rect_.ToString();
}

int RectValue::compare(Value const* other) const {
    SRect r = other->AsRect();
    // The first side that differs decides: with equal tops, a left of 5 against 8 gives -1.
    double const mine[] = {rect_.Top(), rect_.Left(), rect_.Right(), rect_.Bottom()};
    double const theirs[] = {r.Top(), r.Left(), r.Right(), r.Bottom()};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] > theirs[i]) return 1;
        if (mine[i] < theirs[i]) return -1;
    }
    return 0;
}

}  // namespace weft
