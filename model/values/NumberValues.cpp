/*
 * Implements copying, writing, rounding and ordering for the number values. Comparisons first
 * convert the other value to the type they compare in, then share one three-way helper.
 */
#include "model/values/NumberValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/values/NumberText.h"

namespace weft {

namespace {

template <typename T>
int Order(T a, T b) {
    // Comparing avoids the wrap a subtraction would have with unsigned numbers, where 1 - 2 is
    // huge.
    return a > b ? 1 : a < b ? -1 : 0;
}

// x + 0.5 truncated toward zero, held within the range of long.
long RoundHalfUp(double x) {
    double y = std::trunc(x + 0.5);
    // NaN would pass both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(y)) return 0;
    // As a double, the largest 64-bit long rounds up to 2^63, which no longer fits, so equality
    // must be clamped too.
    if (y >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (y <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return static_cast<long>(y);
}

}  // namespace

Value const* LongValue::Clone() const {
    return new LongValue(number_);
}

std::string LongValue::AsString() const {
    return std::to_string(number_);
}

int LongValue::compare(Value const* other) const {
    return Order(AsDouble(), other->AsDouble());
}

Value const* UnsignedValue::Clone() const {
    return new UnsignedValue(number_);
}

void UnsignedValue::AppendXML(std::string& out) const {
    // A 32-bit number has at most 10 digits, so the buffer cannot run out.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number_).ptr);
}

int UnsignedValue::compare(Value const* other) const {
    // The cast undoes the sign that AsLong gives a large UnsignedValue: 4000000000 arrives as
    // -294967296 and becomes 4000000000 again.
    return Order(number_, static_cast<std::uint32_t>(other->AsLong()));
}

Value const* DoubleValue::Clone() const {
    return new DoubleValue(number_);
}

std::string DoubleValue::AsString() const {
    return NumberText::Format(number_, 10);
}

void DoubleValue::AppendXML(std::string& out) const {
    NumberText::Append(out, number_, 10);
}

long DoubleValue::AsLong() const {
    return RoundHalfUp(number_);
}

unsigned long DoubleValue::AsUnsignedLong() const {
    // Negative numbers and NaN fail the test and give 0 instead of wrapping to a huge number.
    return number_ > 0 ? static_cast<unsigned long>(RoundHalfUp(number_)) : 0;
}

int DoubleValue::compare(Value const* other) const {
    double b = other->AsDouble();
    if (std::isnan(number_) || std::isnan(b)) return 0;
    return Order(number_, b);
}

}  // namespace weft
