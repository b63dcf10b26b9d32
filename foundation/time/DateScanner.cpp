/*
 * Steps a cursor through text it does not own, so the text must outlive the scanner. A read that
 * finds nothing sets a lasting failure flag, which lets a caller make several reads in a row and
 * check once at the end.
 */
#include "foundation/time/DateScanner.h"

#include <cctype>

namespace weft {

namespace {

constexpr long kLargest = 2147483647L;

}  // namespace

bool IsBlank(char c) {
    // isspace is undefined for negative values, which bytes above 127 have where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Accepts ASCII digits only, whatever the C locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

void DateScanner::SkipBlanks() {
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
}

std::optional<long> DateScanner::Number() {
    if (failed_) return std::nullopt;
    SkipBlanks();
    // Works on a copy, so a lone sign is not consumed: on failure the position stays just after
    // the blanks.
    size_t p = position_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
    if (p >= text_.size() || !IsDigit(text_[p])) {
        failed_ = true;
        return std::nullopt;
    }
    long value = 0;
    for (; p < text_.size() && IsDigit(text_[p]); ++p) {
        value = value * 10 + (text_[p] - '0');
        if (value > kLargest) value = kLargest;
    }
    position_ = p;
    return negative ? -value : value;
}

std::optional<char> DateScanner::Character() {
    if (failed_ || position_ >= text_.size()) {
        failed_ = true;
        return std::nullopt;
    }
    return text_[position_++];
}

std::optional<std::string> DateScanner::Word() {
    if (failed_) return std::nullopt;
    SkipBlanks();
    size_t begin = position_;
    while (position_ < text_.size() && !IsBlank(text_[position_])) ++position_;
    // Nothing but blanks was left.
    if (begin == position_) {
        failed_ = true;
        return std::nullopt;
    }
    return std::string(text_.substr(begin, position_ - begin));
}

bool DateScanner::Take(char c) {
    if (failed_ || position_ >= text_.size() || text_[position_] != c) return false;
    ++position_;
    return true;
}

}  // namespace weft
