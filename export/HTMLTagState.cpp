/*
 * Scans text for one kind of element with a state that moves on by at most one step per character:
 * 0 is outside, 1 the opening tag, 2 and 3 what follows its ">", and 4 the closing tag, whose ">"
 * leads back to 0. The state lasts between calls, so characters must be passed in text order.
 */
#include "export/HTMLTagState.h"

namespace weft {

template <typename Unit>
void HTMLTagState::Step(Unit const* position, Unit const* end) {
    switch (state_) {
        case 0:
            if (Matches(opening_, position, end)) state_ = 1;
            break;
        case 1:
            if (*position == '>') state_ = 2;
            break;
        case 2:
            state_ = 3;
            break;
        case 3:
            if (Matches(closing_, position, end)) state_ = 4;
            break;
        default:
            if (*position == '>') state_ = 0;
            break;
    }
}

template <typename Unit>
bool HTMLTagState::Matches(std::string const& text, Unit const* position, Unit const* end) const {
    for (char c : text) {
        // A text that ends partway through counts as a match: "<pr" at the very end matches
        // "<pre".
        if (position >= end) return true;
        if (*position++ != static_cast<Unit>(c)) return false;
    }
    return true;
}

template <typename Unit>
Unit const* HTMLTagState::Through(Unit const* position, Unit const* end) {
    // When already outside, this returns the position unmoved.
    while (position < end && state_ != 0) {
        Step(position, end);
        ++position;
    }
    return position;
}

void HTMLTagState::Scan(char const* position, char const* end) {
    Step(position, end);
}

void HTMLTagState::Scan(char16_t const* position, char16_t const* end) {
    Step(position, end);
}

bool HTMLTagState::Match(std::string const& text, char const* position, char const* end) const {
    return Matches(text, position, end);
}

bool HTMLTagState::Match(std::string const& text, char16_t const* position, char16_t const* end) const {
    return Matches(text, position, end);
}

char const* HTMLTagState::EndOfTag(char const* position, char const* end) {
    return Through(position, end);
}

char16_t const* HTMLTagState::EndOfTag(char16_t const* position, char16_t const* end) {
    return Through(position, end);
}

}  // namespace weft
