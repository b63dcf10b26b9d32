/*
 * Converts between typed durations and a count of seconds. FromString walks the text once from
 * left to right through an IntervalReader, whose position moves past whatever each call accepts,
 * so the order of the calls is the grammar. The marks between the numbers decide which are days,
 * hours, minutes or seconds. ToString goes the other way, choosing a layout by size that
 * FromString reads back to the same whole second, up to its bound.
 */
#include "foundation/time/STimeInterval.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace weft {

namespace {

// Reads whole numbers and one-character marks, each after optional blanks.
class IntervalReader {
public:
    explicit IntervalReader(std::string const& text) : text_(text) {}

    bool TakeMinus() {
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
            return true;
        }
        return false;
    }

    // A number that cannot be read is 0 and leaves the position where it was.
    double Number() {
        SkipBlanks();
        size_t p = pos_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
        if (p >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[p]))) return 0;
        double value = 0;
        while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p])))
            value = value * 10 + (text_[p++] - '0');
        pos_ = p;
        return negative ? -value : value;
    }

    // The next non-blank character, or 0 at the end.
    char Mark() {
        SkipBlanks();
        return pos_ < text_.size() ? text_[pos_++] : 0;
    }

    void SkipToDigit() {
        while (pos_ < text_.size() && !std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // Held by reference, so the text must outlive the reader.
    std::string const& text_;
    size_t pos_ = 0;
};

}  // namespace

STimeInterval STimeInterval::FromString(std::string const& text) {
    IntervalReader reader(text);
    // A leading minus is taken off first so that it negates the whole sum: "-1:30" is -90, not -60
    // + 30.
    double sign = reader.TakeMinus() ? -1 : 1;
    double days = 0;
    double a = reader.Number();
    char p = reader.Mark();
    if (p == 'd') {
        days = a;
        // Passes the rest of a word such as "days" along with blanks; "3 days 04:05" goes on with
        // a = 4 and p = ':'.
        reader.SkipToDigit();
        a = reader.Number();
        p = reader.Mark();
        if (p == 0) return STimeInterval(sign * (days * 86400 + a * 3600));  // a lone number counts hours
    }
    if (p == 0) return STimeInterval(sign * a);  // a bare number counts seconds
    double b = 0, c = 0;
    if (p == 'h') {
        b = reader.Number();
        if (reader.Mark() == 'm') c = reader.Number();
    } else {
        b = reader.Number();
        char q = reader.Mark();
        c = reader.Number();
        // "5:30" arrives as a = 5, b = 30 and shifts to 5 * 60 + 30 = 330; "1:02:03" has a second
        // mark and stays 3723.
        if (q == 0) {  // two numbers are minutes and seconds
            c = b;
            b = a;
            a = 0;
        }
    }
    return STimeInterval(sign * (days * 86400 + a * 3600 + b * 60 + c));
}

std::string STimeInterval::ToString() const {
    // Durations beyond any calendar are written at this bound rather than overflowing.
    constexpr double kLargest = 9e15;
    // Rounding comes before the split into fields so that carries work: 59.6 becomes 60 and prints
    // "01:00". NaN and infinities print as zero.
    double rounded = std::isfinite(seconds_) ? std::round(seconds_) : 0;
    if (rounded > kLargest) rounded = kLargest;
    if (rounded < -kLargest) rounded = -kLargest;
    long long s = static_cast<long long>(rounded);
    const char* sign = "";
    if (s < 0) {
        sign = "-";
        s = -s;
    }
    long long days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, secs = s % 60;
    char buffer[96];
    if (s < 3600)
        std::snprintf(buffer, sizeof buffer, "%s%.2lld:%.2lld", sign, minutes, secs);
    else if (s < 86400)
        std::snprintf(buffer, sizeof buffer, "%s%.2lld:%.2lld:%.2lld", sign, hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%s%lld %s %.2lld:%.2lld:%.2lld", sign, days,
                      days < 2 ? "day" : "days", hours, minutes, secs);
    return buffer;
}

}  // namespace weft
