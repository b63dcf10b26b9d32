#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace weft {

// The number truncated toward zero and held within the range of T; NaN gives 0. Numbers read
// from documents can be anything, and a plain cast of one out of range is undefined.
template <std::integral T>
T WholeNumber(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (x <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(x);
}

// The number held within the range of the floating type T (NaN stays NaN), for the same reason.
template <std::floating_point T>
T HeldNumber(double x) {
    double const largest = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::isnan(x) ? x : std::clamp(x, -largest, largest));
}

}  // namespace weft
