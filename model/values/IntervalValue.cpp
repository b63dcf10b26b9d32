/*
 * Copies, rounds and orders durations by their count of seconds.
 */
#include "model/values/IntervalValue.h"

#include <cmath>

namespace weft {

Value const* IntervalValue::Clone() const {
    return new IntervalValue(STimeInterval(interval_.Seconds()));
}

long IntervalValue::AsLong() const {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::lround(interval_.Seconds());
}

int IntervalValue::compare(Value const* other) const {
    double a = interval_.Seconds();
    double b = other->AsDouble();
    // NaN has no order, so it answers 0.
    if (std::isnan(a) || std::isnan(b)) return 0;
    return a > b ? 1 : a < b ? -1 : 0;
}

}  // namespace weft
