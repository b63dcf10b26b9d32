#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace weft {

class Unicoder;

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or stray bytes).
bool IsUTF8(std::string_view bytes);

// Text kept as UTF-8 or Mac Roman bytes, converted between the two on demand, with a UTF-16 form
// made on first need for lengths, characters, substrings, comparisons and case changes.
// Positions and lengths count UTF-16 units. Bytes given as UTF-8 that are not valid UTF-8 are
// read as Mac Roman once the UTF-16 form is made.
// Read-only operations fill caches, so one string must not be used from two threads at once.
class UnicodeString {
public:
    class iterator;
    using const_iterator = iterator;

    UnicodeString() = default;
    explicit UnicodeString(std::string const& utf8);
    UnicodeString(std::string const& text, bool isUTF8);
    // Takes the UTF-16 text as its own and fills the UTF-8 text from it.
    explicit UnicodeString(std::u16string utf16);
    UnicodeString(iterator const& from, iterator const& to);
    UnicodeString(UnicodeString const& other) = default;
    UnicodeString(UnicodeString&& other) noexcept = default;
    // Copies the texts but not the other's UTF-16 form, which is made again when needed.
    UnicodeString& operator=(UnicodeString const& other);
    UnicodeString& operator=(UnicodeString&& other) noexcept;
    ~UnicodeString() = default;

    // UTF-16 bytes; a byte-order mark decides the order, big-endian without one.
    static UnicodeString FromUTF16(std::string const& bytes);
    static UnicodeString FromUTF16LE(std::string const& bytes);

    std::string UTF8() const;
    // Empty when the text holds a character Mac Roman lacks.
    std::string MacRoman() const;
    // The UTF-16 form, made on first need and kept.
    std::u16string const& UTF16() const;
    bool IsValidUnicode() const;

    bool empty() const;
    int size() const;
    int length() const { return size(); }
    // The UTF-16 unit at index i; 0 outside the text.
    char16_t at(int i) const;
    UnicodeString substr(int pos) const;
    // Clamped: a negative pos counts as 0, a pos past the end as the end, a negative len gives "".
    UnicodeString substr(int pos, int len) const;

    // Remove control units other than tab, line feed and carriage return; answer a copy.
    UnicodeString RemoveControlCharacters();
    // Put a backslash before every slash; answer a copy.
    UnicodeString EscapeSlashes();
    // Case changes by the rules of the current default locale.
    UnicodeString Lowercase() const;
    UnicodeString Uppercase() const;
    void clear();

    bool operator==(UnicodeString const& other) const { return UTF8() == other.UTF8(); }
    bool Less(UnicodeString const& other) const;
    bool LessCaseInsensitive(UnicodeString const& other) const;
    bool EqualCaseInsensitive(UnicodeString const& other) const;
    // The UTF-8 text escaped for the inside of a JSON string, without the quotes.
    std::string ToJSON() const;

    iterator begin() const;
    iterator end() const;

    // The converter between UTF-8 and Mac Roman that all strings of this thread share.
    static Unicoder& translator();

private:
    void FillUTF8FromUTF16() const;
    void ReplaceUTF16(std::u16string utf16);

    mutable bool utf8Valid_ = false;
    mutable bool macRomanValid_ = false;
    mutable std::string utf8_;
    mutable std::string macRoman_;
    mutable std::optional<std::u16string> utf16_;
};

// A string made from the Mac Roman bytes of legacy data.
class UnicodeStringFromMacRoman : public UnicodeString {
public:
    explicit UnicodeStringFromMacRoman(std::string const& bytes) : UnicodeString(bytes, false) {}
};

// Walks a string by UTF-16 units.
class UnicodeString::iterator {
public:
    iterator(UnicodeString const& string, int offset) : string_(&string), offset_(offset) {}

    int offset() const { return offset_; }
    iterator operator+(int n) const { return iterator(*string_, offset_ + n); }
    int operator-(iterator const& other) const { return offset_ - other.offset_; }
    // The text from this iterator up to the other.
    UnicodeString _substr(iterator const& to) const { return string_->substr(offset_, to.offset_ - offset_); }

    // Iterators compare by offset only.
    bool operator==(iterator const& other) const { return offset_ == other.offset_; }
    char16_t operator*() const { return string_->at(offset_); }
    iterator& operator++() {
        ++offset_;
        return *this;
    }

private:
    UnicodeString const* string_;
    int offset_;
};

}  // namespace weft
