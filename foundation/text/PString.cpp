/*
 * Keeps a short text in two buffers that must agree, one zero-terminated and one length-prefixed.
 * Assignments and edits write one of them, then rebuild the other through CtoPstr() or PtoCstr();
 * new code that changes a buffer has to do the same.
 */
#include "foundation/text/PString.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace weft {

PString::PString() {
    cstr_[0] = 0;
    pstr_[0] = 0;
}

PString::PString(unsigned char const* lengthPrefixed, int limit) {
    *this = lengthPrefixed;
    if (limit > 0) Truncate(limit);
}

PString::PString(char const* text, int limit) {
    *this = text;
    if (limit > 0) Truncate(limit);
}

PString::PString(std::string const& text, int limit) : PString(text.c_str(), limit) {}

PString& PString::operator=(PString const& other) {
    return *this = other.c_str();
}

PString& PString::operator=(char const* text) {
    // Longer text is cut at 255 bytes, the most a length byte can express and what leaves room for
    // the terminating zero.
    std::size_t length = std::min<std::size_t>(std::strlen(text), 255);
    // The regions may overlap, since text can be this object's own c_str().
    std::memmove(cstr_, text, length);
    cstr_[length] = 0;
    CtoPstr();
    return *this;
}

PString& PString::operator=(std::string const& text) {
    return *this = text.c_str();
}

PString& PString::operator=(unsigned char const* lengthPrefixed) {
    std::memmove(pstr_, lengthPrefixed, lengthPrefixed[0] + 1);
    PtoCstr();
    return *this;
}

bool PString::operator==(PString const& other) const {
    return std::strcmp(cstr_, other.cstr_) == 0;
}

bool PString::operator==(char const* text) const {
    return std::strcmp(cstr_, text) == 0;
}

bool PString::operator==(unsigned char const* lengthPrefixed) const {
    return *this == PString(lengthPrefixed);
}

unsigned char const* PString::CtoPstr() {
    std::size_t length = std::strlen(cstr_);
    pstr_[0] = static_cast<unsigned char>(length);
    std::memcpy(pstr_ + 1, cstr_, length);
    return pstr_;
}

char const* PString::PtoCstr() {
    std::memcpy(cstr_, pstr_ + 1, pstr_[0]);
    cstr_[pstr_[0]] = 0;
    return cstr_;
}

void PString::Truncate(int n) {
    // The length byte takes one of the n: 10 leaves 9 bytes of text, 300 leaves 255, and anything
    // below 1 empties it.
    int longest = n < 1 ? 0 : n <= 256 ? n - 1 : 255;
    if (pstr_[0] > longest) {
        pstr_[0] = static_cast<unsigned char>(longest);
        PtoCstr();
    }
}

void PString::RemoveSpecialMenuCharacters() {
    if (pstr_[0] == 0) {
        *this = "...";
        return;
    }
    // A hyphen counts only in first place: "-a-b" becomes " a-b".
    if (pstr_[1] == '-') pstr_[1] = ' ';
    for (int i = 1; i <= pstr_[0]; ++i)
        if (std::string_view("^!(/;<\r").find(static_cast<char>(pstr_[i])) != std::string_view::npos)
            pstr_[i] = ' ';
    PtoCstr();
}

void PString::CopyTo(unsigned char* buffer, int n) {
    // The cut shortens this object as well as the copy. Without a limit, buffer may need 256
    // bytes.
    if (n > 0) Truncate(n);
    std::memmove(buffer, pstr_, pstr_[0] + 1);
}

}  // namespace weft
