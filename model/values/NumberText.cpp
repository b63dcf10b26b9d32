#include "model/values/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace weft {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::size_t kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

void NumberText::SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

std::string NumberText::Word() {
    if (failed_) return {};
    SkipBlanks();
    std::size_t start = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    if (start == pos_) failed_ = true;
    return std::string(text_.substr(start, pos_ - start));
}

double NumberText::Double() {
    if (failed_) return 0;
    SkipBlanks();
    std::size_t start = pos_;
    std::size_t p = pos_;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
    std::size_t digits = 0;
    std::size_t fraction = 0;
    std::uint64_t mantissa = 0;
    auto digit = [&] {
        mantissa = mantissa * 10 + static_cast<unsigned>(text_[p++] - '0');
        ++digits;
    };
    while (p < text_.size() && IsDigit(text_[p])) digit();
    if (p < text_.size() && text_[p] == '.') {
        ++p;
        while (p < text_.size() && IsDigit(text_[p])) digit(), ++fraction;
    }
    if (digits == 0) {
        failed_ = true;
        return 0;
    }
    bool exponent = false;
    if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text_.size() && (text_[q] == '+' || text_[q] == '-')) ++q;
        if (q < text_.size() && IsDigit(text_[q])) {
            while (q < text_.size() && IsDigit(text_[q])) ++q;
            p = q;
            exponent = true;
        }
    }
    pos_ = p;
    // Up to 15 digits the mantissa and the power of ten are exact doubles, so one division
    // rounds the quotient correctly: the same double from_chars makes, found far sooner.
    if (!exponent && digits <= kExactDigits) {
        double result = static_cast<double>(mantissa) / kPowersOfTen[fraction];
        return text_[start] == '-' ? -result : result;
    }
    std::string_view number = text_.substr(start, p - start);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double result = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (error == std::errc::result_out_of_range)
        result = number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos
                     ? 0.0
                     : (number.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    return result;
}

std::int64_t NumberText::Long() {
    if (failed_) return 0;
    SkipBlanks();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
    std::size_t start = p;
    while (p < text_.size() && IsDigit(text_[p])) ++p;
    if (p == start) {
        failed_ = true;
        return 0;
    }
    pos_ = p;
    // Too large a number is clamped to the nearest 64-bit value.
    std::uint64_t magnitude = 0;
    std::uint64_t const limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (std::size_t i = start; i < p; ++i) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text_[i] - '0');
        if (magnitude > limit) {
            magnitude = limit;
            break;
        }
    }
    if (negative)
        return magnitude == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                     : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

namespace {

// Room for a double in the default notation at any precision up to well past a double's 17
// digits: a sign, the digits, a point and an exponent.
constexpr std::size_t kNotationRoom = 64;

// The default notation of a stream at the given precision: the number's significant digits,
// then a point or an exponent as printf's %g places them. Writes at `out`; answers the end.
char* Notation(char* out, bool negative, std::string_view digits, int exponent, int precision) {
    auto put = [&out](std::string_view part) { out = std::copy(part.begin(), part.end(), out); };
    if (negative) *out++ = '-';
    auto const count = static_cast<int>(digits.size());
    if (exponent < -4 || exponent >= precision) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            put(digits.substr(1));
        }
        put(exponent < 0 ? "e-" : "e+");
        int const magnitude = std::abs(exponent);
        if (magnitude < 10) *out++ = '0';
        out = std::to_chars(out, out + 4, magnitude).ptr;
    } else if (exponent < 0) {
        put("0.");
        out = std::fill_n(out, -exponent - 1, '0');
        put(digits);
    } else if (count <= exponent + 1) {
        put(digits);
        out = std::fill_n(out, exponent + 1 - count, '0');
    } else {
        put(digits.substr(0, static_cast<std::size_t>(exponent + 1)));
        *out++ = '.';
        put(digits.substr(static_cast<std::size_t>(exponent + 1)));
    }
    return out;
}

// The number rounded to the precision by scaling it with one exact power of ten: the scaling
// errs by at most half a unit in its last place, which decides the rounding unless the scaled
// number lies that close to a tie. Then, and for numbers out of reach of the exact powers,
// nothing is written and null answered; otherwise the end of what was written at `out`.
char* ScaledNotation(char* out, double number, int precision) {
    if (number == 0) {
        std::string_view const zero = std::signbit(number) ? "-0" : "0";
        return std::copy(zero.begin(), zero.end(), out);
    }
    if (precision < 1 || precision > static_cast<int>(kExactDigits) || !std::isnormal(number)) return nullptr;
    double const magnitude = std::fabs(number);
    // The powers of ten place most numbers without a logarithm; the loop below mends a guess one
    // place off either way.
    int exponent = 0;
    if (magnitude >= 1 && magnitude < kPowersOfTen[kExactDigits])
        while (magnitude >= kPowersOfTen[exponent + 1]) ++exponent;
    else
        exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    auto const least = static_cast<std::uint64_t>(kPowersOfTen[precision - 1]);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int const shift = precision - 1 - exponent;
        if (std::abs(shift) > static_cast<int>(kExactDigits)) return nullptr;
        double const scaled = shift >= 0 ? magnitude * kPowersOfTen[shift] : magnitude / kPowersOfTen[-shift];
        double const whole = std::floor(scaled);
        double const rest = scaled - whole;
        if (std::fabs(rest - 0.5) <= scaled * 0x1p-52) return nullptr;
        // The logarithm can come out a little high or low next to a power of ten.
        if (whole >= static_cast<double>(least * 10)) {
            ++exponent;
            continue;
        }
        std::uint64_t digits = static_cast<std::uint64_t>(whole) + (rest > 0.5 ? 1 : 0);
        if (digits < least) {
            --exponent;
            continue;
        }
        if (digits == least * 10) {  // rounding carried into a new place: 99.96 to 100.0
            digits = least;
            ++exponent;
        }
        while (digits % 10 == 0 && digits >= 10) digits /= 10;
        char text[24];
        char const* const end = std::to_chars(text, text + sizeof text, digits).ptr;
        return Notation(out, std::signbit(number), std::string_view(text, end - text), exponent, precision);
    }
    return nullptr;
}

// The number as printf's %g writes it, for what the scaling leaves: the exponent gets at least
// two digits and a sign ("1e-07", "1e+20").
char* GeneralNotation(char* out, double number, int precision) {
    char text[kNotationRoom];
    char* const end =
        std::to_chars(text, text + sizeof text, number, std::chars_format::general, precision).ptr;
    char* const e = std::find(text, end, 'e');
    out = std::copy(text, e, out);
    if (e == end) return out;
    char const* exponent = e + 1;
    char sign = '+';
    if (*exponent == '-' || *exponent == '+') sign = *exponent++;
    *out++ = 'e';
    *out++ = sign;
    if (end - exponent < 2) *out++ = '0';
    return std::copy(exponent, static_cast<char const*>(end), out);
}

}  // namespace

void NumberText::Append(std::string& out, double number, int precision) {
    char text[kNotationRoom + 2];  // the general notation's with its exponent widened
    char* end = nullptr;
    // A whole number of no more digits than the precision is written as those digits, the
    // commonest case by far (counts, places, sums of them).
    if (number != 0 && precision >= 1 && precision <= static_cast<int>(kExactDigits) &&
        std::fabs(number) < kPowersOfTen[precision] && std::trunc(number) == number)
        end = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(number)).ptr;
    else if (end = ScaledNotation(text, number, precision); end == nullptr)
        end = GeneralNotation(text, number, precision);
    out.append(text, end);
}

std::string NumberText::Format(double number, int precision) {
    std::string text;
    Append(text, number, precision);
    return text;
}

std::string NumberText::StripCommas(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ',') result += c;
    return result;
}

}  // namespace weft
