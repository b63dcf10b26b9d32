#pragma once

#include <string>

namespace weft::HTMLMarkup {

// Follows a text character by character and tells whether the position lies inside an element
// with the given opening ("<code") and closing ("</code") texts.
class TagState {
public:
    TagState(std::string opening, std::string closing)
        : opening_(std::move(opening)), closing_(std::move(closing)) {}

    void Scan(char const* position, char const* end);
    bool Match(std::string const& text, char const* position, char const* end) const;
    bool Inside() const { return state_ != 0; }
    bool InBody() const { return state_ == 3; }
    // Just after the character that brings the scanner back outside, or the end.
    char const* EndOfTag(char const* position, char const* end);

private:
    std::string opening_;
    std::string closing_;
    int state_ = 0;
};

}  // namespace weft::HTMLMarkup
