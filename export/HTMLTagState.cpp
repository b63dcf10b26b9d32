#include "export/HTMLTagState.h"

namespace weft::HTMLMarkup {

void TagState::Scan(char const* position, char const* end) {
    switch (state_) {
        case 0:
            if (Match(opening_, position, end)) state_ = 1;
            break;
        case 1:
            if (*position == '>') state_ = 2;
            break;
        case 2:
            state_ = 3;
            break;
        case 3:
            if (Match(closing_, position, end)) state_ = 4;
            break;
        default:
            if (*position == '>') state_ = 0;
            break;
    }
}

bool TagState::Match(std::string const& text, char const* position, char const* end) const {
    for (char c : text) {
        if (position >= end) return true;
        if (*position++ != c) return false;
    }
    return true;
}

char const* TagState::EndOfTag(char const* position, char const* end) {
    while (position < end && state_ != 0) {
        Scan(position, end);
        ++position;
    }
    return position;
}

}  // namespace weft::HTMLMarkup
