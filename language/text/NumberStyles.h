#pragma once

#include <string>

namespace weft {

// The ways the format operators write a number.
class NumberStyles {
public:
    // Document texts choose the digits and the width; more than this many is not honoured, so
    // a format cannot ask for unbounded memory.
    static constexpr int kLargestCount = 1000;

    // Fixed notation with the digits after the point, padded on the left with spaces to the
    // width; counts below 0 count as 0 and counts above kLargestCount as kLargestCount.
    static std::string Fixed(double number, int digits, int width = 0);
    // The decimal style of the user's locale.
    static std::string Decimal(double number);
    // The currency style of the locale dates are written in; whole amounts round a half toward
    // zero.
    static std::string Currency(double number);
    static std::string WholeCurrency(double number);
};

}  // namespace weft
