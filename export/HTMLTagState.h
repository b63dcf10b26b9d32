#pragma once

#include <string>

namespace weft {

// Follows a text character by character and tells whether the position lies inside an element
// with the given opening ("<code") and closing ("</code") texts. Reads UTF-8 bytes or UTF-16
// units alike: the texts it looks for are ASCII.
class HTMLTagState {
public:
    HTMLTagState(std::string opening, std::string closing)
        : opening_(std::move(opening)), closing_(std::move(closing)) {}

    void Scan(char const* position, char const* end);
    void Scan(char16_t const* position, char16_t const* end);
    bool Match(std::string const& text, char const* position, char const* end) const;
    bool Match(std::string const& text, char16_t const* position, char16_t const* end) const;
    bool Inside() const { return state_ != 0; }
    bool InBody() const { return state_ == 3; }
    // Just after the character that brings the scanner back outside, or the end.
    char const* EndOfTag(char const* position, char const* end);
    char16_t const* EndOfTag(char16_t const* position, char16_t const* end);

private:
    template <typename Unit>
    void Step(Unit const* position, Unit const* end);
    template <typename Unit>
    bool Matches(std::string const& text, Unit const* position, Unit const* end) const;
    template <typename Unit>
    Unit const* Through(Unit const* position, Unit const* end);

    std::string opening_;
    std::string closing_;
    int state_ = 0;
};

}  // namespace weft
