#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace weft {

// Reads numbers and words from text the way a C++ stream does in the classic locale:
// blanks before each item are skipped, a number ends at the first character that cannot
// continue it, and after one failed read every later read fails too (and gives 0).
class NumberText {
public:
    explicit NumberText(std::string_view text) : text_(text) {}

    std::string Word();
    double Double();
    std::int64_t Long();
    bool Failed() const { return failed_; }

    // A double as a stream writes it in its default notation at the given precision.
    static std::string Format(double number, int precision);
    // The same, added to the end of out.
    static void Append(std::string& out, double number, int precision);
    // The leading number of a text, 0 when the text does not start with one.
    static double LeadingDouble(std::string_view text) { return NumberText(text).Double(); }
    static std::int64_t LeadingLong(std::string_view text) { return NumberText(text).Long(); }
    // The text without any commas.
    static std::string StripCommas(std::string_view text);

private:
    void SkipBlanks();

    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace weft
