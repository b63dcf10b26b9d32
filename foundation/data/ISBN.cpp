#include "foundation/data/ISBN.h"

namespace weft {

namespace {

constexpr std::size_t kLongest = 13;

// An X stands for ten, as in a ten-character book number's check place.
int Worth(char c) {
    return c == 'X' ? 10 : c - '0';
}

// Weights 10 down to 2 over nine characters; 10 is written X.
char Isbn10Check(std::string const& nine) {
    int sum = 0;
    for (std::size_t i = 0; i < nine.size(); ++i) sum += Worth(nine[i]) * static_cast<int>(10 - i);
    int const check = (11 - sum % 11) % 11;
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

// Weights 1 and 3 alternating over twelve characters.
char Ean13Check(std::string const& twelve) {
    int sum = 0;
    for (std::size_t i = 0; i < twelve.size(); ++i) sum += Worth(twelve[i]) * (i % 2 == 0 ? 1 : 3);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace

ISBN::ISBN(std::string const& text) {
    std::string const cleaned = StripUnwantedCharacters(text);
    if (cleaned.size() == 10) data10_ = cleaned;
    if (cleaned.size() == 13) data13_ = cleaned;
}

std::string ISBN::StripUnwantedCharacters(std::string const& text) {
    std::string kept;
    for (char const c : text) {
        if (kept.size() == kLongest) break;
        if ((c >= '0' && c <= '9') || c == 'X') kept += c;
    }
    return kept;
}

std::string ISBN::Isbn10() const {
    if (!data10_.empty() || data13_.empty()) return data10_;
    std::string const body = data13_.substr(3, 9);
    return body + Isbn10Check(body);
}

std::string ISBN::Isbn13() const {
    if (!data13_.empty() || data10_.empty()) return data13_;
    std::string const body = "978" + data10_.substr(0, 9);
    return body + Ean13Check(body);
}

}  // namespace weft
