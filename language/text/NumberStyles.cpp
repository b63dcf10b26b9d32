/*
 * Writes numbers as UTF-8 text along two paths. Fixed uses std::to_chars, which no locale affects,
 * and pads the result itself. The other styles share Styled, which builds an ICU formatter;
 * Decimal takes ICU's default locale, the currency styles the one DateFormatterUtilities reports.
 */
#include "language/text/NumberStyles.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "foundation/time/DateFormatterUtilities.h"

namespace weft {

namespace {

int Bounded(int count) {
    return std::clamp(count, 0, NumberStyles::kLargestCount);
}

enum class Rounding { kDefault, kWholeHalfDown };

// A formatter is made for each number: ICU formatters are not to be shared between threads.
std::string Styled(double number, icu::Locale const& locale, UNumberFormatStyle style, Rounding rounding) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, style, status));
    // A formatter ICU cannot create gives the empty text; nothing is thrown.
    if (U_FAILURE(status) || !format) return {};
    if (rounding == Rounding::kWholeHalfDown) {
        // With no fraction digits and halves going toward zero, 2.5 becomes 2 and -2.5 becomes -2,
        // while 2.51 still becomes 3.
        format->setRoundingMode(icu::NumberFormat::kRoundHalfDown);
        format->setMaximumFractionDigits(0);
    }
    icu::UnicodeString text;
    format->format(number, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace

std::string NumberStyles::Fixed(double number, int digits, int width) {
    // The largest double has 309 digits before the point.
    char buffer[2 * kLargestCount];
    // Bounding the digits is what makes the buffer large enough: a sign, 309 digits, the point and
    // 1000 more digits are 1311 bytes of 2000.
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, Bounded(digits));
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string();
    auto const padded = static_cast<std::size_t>(Bounded(width));
    // "3.5" with width 6 gets three spaces; a text longer than the width is kept whole.
    if (text.size() < padded) text.insert(0, padded - text.size(), ' ');
    return text;
}

std::string NumberStyles::Decimal(double number) {
    return Styled(number, icu::Locale::getDefault(), UNUM_DECIMAL, Rounding::kDefault);
}

std::string NumberStyles::Currency(double number) {
    return Styled(number, DateFormatterUtilities::Get().CurrentLocale(), UNUM_CURRENCY, Rounding::kDefault);
}

std::string NumberStyles::WholeCurrency(double number) {
    return Styled(number, DateFormatterUtilities::Get().CurrentLocale(), UNUM_CURRENCY,
                  Rounding::kWholeHalfDown);
}

}  // namespace weft
