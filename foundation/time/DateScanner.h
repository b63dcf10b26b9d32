#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace weft {

// Reads numbers, characters and words from date text one after another, the way the date
// readers expect: numbers and words skip blanks before them, characters do not, and once a
// read fails every later read fails too.
class DateScanner {
public:
    explicit DateScanner(std::string_view text, size_t position = 0) : text_(text), position_(position) {}

    // A whole number with an optional sign, kept within 32 bits.
    std::optional<long> Number();
    std::optional<char> Character();
    // A run of characters without white space.
    std::optional<std::string> Word();
    // Takes the character when it comes next; a miss is no failure.
    bool Take(char c);
    bool Failed() const { return failed_; }
    size_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= text_.size(); }

private:
    void SkipBlanks();

    std::string_view text_;
    size_t position_;
    bool failed_ = false;
};

bool IsBlank(char c);
bool IsDigit(char c);
std::string Trimmed(std::string_view text);

}  // namespace weft
