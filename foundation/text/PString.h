#pragma once

#include <string>

namespace weft {

// Text of at most 255 bytes, kept both length-prefixed (for legacy records) and zero-terminated.
class PString {
public:
    PString();
    // A limit above 0 truncates the text to fit a length-prefixed buffer of that many bytes.
    PString(unsigned char const* lengthPrefixed, int limit = 0);
    PString(char const* text, int limit = 0);
    PString(std::string const& text, int limit = 0);
    PString(PString const& other) = default;

    PString& operator=(PString const& other);
    PString& operator=(char const* text);
    PString& operator=(std::string const& text);
    PString& operator=(unsigned char const* lengthPrefixed);

    // Compare the C texts byte by byte.
    bool operator==(PString const& other) const;
    bool operator==(char const* text) const;
    bool operator==(unsigned char const* lengthPrefixed) const;

    unsigned char const* CtoPstr();
    char const* PtoCstr();
    unsigned char const* p_str() const { return pstr_; }
    char const* c_str() const { return cstr_; }
    bool empty() const { return pstr_[0] == 0; }
    int size() const { return pstr_[0]; }
    int length() const { return pstr_[0]; }

    // Cuts the text to fit a length-prefixed buffer of n bytes, length byte included.
    void Truncate(int n);
    // Blanks the characters that have a meaning of their own in menu item text.
    void RemoveSpecialMenuCharacters();
    // Copies the length-prefixed form into buffer, first truncating to n bytes when n is above 0.
    void CopyTo(unsigned char* buffer, int n);

private:
    char cstr_[256];
    unsigned char pstr_[256];
};

}  // namespace weft
