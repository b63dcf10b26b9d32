/*
 * Holds one text in up to three forms, UTF-8, Mac Roman and UTF-16, and converts between them on
 * demand. The two byte forms have validity flags, while the UTF-16 form is an optional built by
 * UTF16(), on which sizes, positions, comparisons and case changes rest. Bytes given as UTF-8 are
 * not checked until then; if they prove malformed they are reinterpreted as Mac Roman. Const
 * methods fill these caches, so using one object from several threads needs a lock even for
 * reading. Edits replace the UTF-16 form first and then refill UTF-8 from it.
 */
#include "foundation/text/UnicodeString.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "foundation/text/Unicoder.h"

namespace weft {
namespace {

// Fails for bytes that are not well-formed UTF-8.
std::optional<std::u16string> DecodeUTF8(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // A first call without a buffer only measures. It reports a buffer overflow for non-empty
    // text, which is expected here and not a failure.
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string units(length, u'\0');
    // ICU functions return at once when handed a failed status, so the overflow must be cleared
    // before the real conversion.
    status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), length, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return units;
}

// Fails for unpaired surrogates.
std::optional<std::string> EncodeUTF8(std::u16string const& units) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, units.data(), static_cast<int32_t>(units.size()), &status);
    // As in DecodeUTF8, the overflow status of the measuring call is the normal outcome.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::string text(length, '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(text.data(), length, &length, units.data(), static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return text;
}

UnicodeString FromUTF16Bytes(std::string const& bytes, std::size_t start, bool littleEndian) {
    std::u16string units;
    // An odd byte at the end is ignored. The bytes E9 00 read as little-endian give U+00E9, read
    // as big-endian U+E900.
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second));
    }
    return UnicodeString(std::move(units));
}

icu::UnicodeString ToICU(std::u16string const& units) {
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

std::u16string FromICU(icu::UnicodeString const& text) {
    // The ICU buffer need not be zero-terminated, so the length is passed along.
    return std::u16string(text.getBuffer(), text.length());
}

}  // namespace

UnicodeString::UnicodeString(std::string const& utf8) : utf8Valid_(true), utf8_(utf8) {}

UnicodeString::UnicodeString(std::string const& text, bool isUTF8) {
    if (isUTF8) {
        utf8_ = text;
        utf8Valid_ = true;
    } else {
        macRoman_ = text;
        macRomanValid_ = true;
    }
}

UnicodeString::UnicodeString(std::u16string utf16) : utf16_(std::move(utf16)) {
    FillUTF8FromUTF16();
}

UnicodeString::UnicodeString(iterator const& from, iterator const& to) : UnicodeString(from._substr(to)) {}

UnicodeString& UnicodeString::operator=(UnicodeString const& other) {
    // Without this test, assigning an object to itself would throw away its UTF-16 form.
    if (this == &other) return *this;
    utf8Valid_ = other.utf8Valid_;
    macRomanValid_ = other.macRomanValid_;
    utf8_ = other.utf8_;
    macRoman_ = other.macRoman_;
    // The UTF-16 form is not copied; the next UTF16() builds it again from the byte forms.
    utf16_.reset();
    return *this;
}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept {
    if (this == &other) return *this;
    utf8Valid_ = other.utf8Valid_;
    macRomanValid_ = other.macRomanValid_;
    utf8_ = std::move(other.utf8_);
    macRoman_ = std::move(other.macRoman_);
    utf16_.reset();
    return *this;
}

UnicodeString UnicodeString::FromUTF16(std::string const& bytes) {
    if (bytes.size() >= 2) {
        auto first = static_cast<unsigned char>(bytes[0]);
        auto second = static_cast<unsigned char>(bytes[1]);
        // The byte order mark decides the order and is left out of the text. Without one the bytes
        // are read as big-endian.
        if (first == 0xFE && second == 0xFF) return FromUTF16Bytes(bytes, 2, false);
        if (first == 0xFF && second == 0xFE) return FromUTF16Bytes(bytes, 2, true);
    }
    return FromUTF16Bytes(bytes, 0, false);
}

UnicodeString UnicodeString::FromUTF16LE(std::string const& bytes) {
    // No mark is looked for here, so one at the start becomes the character U+FEFF.
    return FromUTF16Bytes(bytes, 0, true);
}

std::string UnicodeString::UTF8() const {
    // Relies on macRoman_ holding the text whenever the UTF-8 form is not valid.
    if (!utf8Valid_) {
        utf8_ = translator().ToUnicode(macRoman_);
        utf8Valid_ = true;
    }
    return utf8_;
}

std::string UnicodeString::MacRoman() const {
    if (!macRomanValid_) {
        // Goes through UTF8(), so the text is converted from that form whatever it was built from.
        macRoman_ = translator().FromUnicode(UTF8());
        macRomanValid_ = true;
    }
    return macRoman_;
}

std::u16string const& UnicodeString::UTF16() const {
    // The result is a reference into this object, good only until the text is changed or assigned.
    if (utf16_) return *utf16_;
    std::string bytes = UTF8();
    // Like C text, the UTF-16 form ends at the first zero byte.
    std::string_view head(bytes.c_str());
    if (auto units = DecodeUTF8(head)) {
        utf16_ = std::move(*units);
        return *utf16_;
    }
    // Not UTF-8: these are Mac Roman bytes, which the next UTF8() turns into valid UTF-8.
    utf16_ = DecodeUTF8(translator().ToUnicode(std::string(head))).value_or(std::u16string());
    // Has to follow the conversion above, because head points into bytes. For example, the single
    // byte 0x8E is malformed UTF-8 but is é in Mac Roman, so UTF8() answers C3 A9 from now on.
    macRoman_ = std::move(bytes);
    macRomanValid_ = true;
    utf8_.clear();
    utf8Valid_ = false;
    return *utf16_;
}

bool UnicodeString::IsValidUnicode() const {
    UTF16();
    return utf16_.has_value();
}

bool UnicodeString::empty() const {
    return utf8Valid_ ? utf8_.empty() : macRoman_.empty();
}

int UnicodeString::size() const {
    // Counts UTF-16 units, neither bytes nor characters: é counts 1, and U+1F600 counts 2.
    return static_cast<int>(UTF16().size());
}

char16_t UnicodeString::at(int i) const {
    std::u16string const& units = UTF16();
    // Any position outside the text reads as a zero unit, so callers may look past either end.
    return i >= 0 && i < static_cast<int>(units.size()) ? units[i] : u'\0';
}

UnicodeString UnicodeString::substr(int pos) const {
    // A negative pos counts as 0 here as in substr(pos, len); it is not subtracted, so it cannot overflow.
    return substr(pos, size() - std::max(pos, 0));
}

UnicodeString UnicodeString::substr(int pos, int len) const {
    int count = size();
    // A start past the end arrives here too: for size 5, substr(7) passes a length of -2 and gives
    // empty text.
    if (len < 0) return UnicodeString(std::u16string());
    pos = std::clamp(pos, 0, count);
    // Subtracting from count avoids the overflow that adding pos and len could cause. With size 5,
    // pos 3 and len 10 leave 2 units.
    len = std::min(len, count - pos);
    return UnicodeString(UTF16().substr(pos, len));
}

UnicodeString UnicodeString::RemoveControlCharacters() {
    std::u16string units = UTF16();
    auto removed = std::erase_if(
        units, [](char16_t unit) { return unit < 32 && unit != u'\t' && unit != u'\n' && unit != u'\r'; });
    // Both byte forms are invalid after this, so the refill below has to follow. The method
    // changes this object and returns a copy of it.
    if (removed > 0) ReplaceUTF16(std::move(units));
    FillUTF8FromUTF16();
    return *this;
}

UnicodeString UnicodeString::EscapeSlashes() {
    std::u16string const& units = UTF16();
    if (units.find(u'/') != std::u16string::npos) {
        std::u16string escaped;
        for (char16_t unit : units) {
            if (unit == u'/') escaped.push_back(u'\\');
            escaped.push_back(unit);
        }
        // This overwrites the string units refers to, which is why the escaped text is built
        // apart. "a/b" becomes "a\/b".
        ReplaceUTF16(std::move(escaped));
    }
    FillUTF8FromUTF16();
    return *this;
}

UnicodeString UnicodeString::Lowercase() const {
    return UnicodeString(FromICU(ToICU(UTF16()).toLower()));
}

UnicodeString UnicodeString::Uppercase() const {
    // Uses ICU's full mapping for the default locale, so the length can change: "ß" becomes "SS".
    return UnicodeString(FromICU(ToICU(UTF16()).toUpper()));
}

void UnicodeString::clear() {
    utf16_.reset();
    utf8_.clear();
    macRoman_.clear();
    // Empty text is the same in both encodings, so both forms can count as valid.
    utf8Valid_ = true;
    macRomanValid_ = true;
}

bool UnicodeString::Less(UnicodeString const& other) const {
    // Orders by UTF-16 unit, not by code point: U+1F600 starts with the unit D83D and so sorts
    // before U+FF5E.
    return UTF16() < other.UTF16();
}

bool UnicodeString::LessCaseInsensitive(UnicodeString const& other) const {
    std::u16string const& mine = UTF16();
    std::u16string const& theirs = other.UTF16();
    UErrorCode status = U_ZERO_ERROR;
    // Full case folding makes "ß" and "SS" equal, so neither is less than the other.
    return u_strCaseCompare(mine.data(), static_cast<int32_t>(mine.size()), theirs.data(),
                            static_cast<int32_t>(theirs.size()), U_FOLD_CASE_DEFAULT, &status) < 0;
}

bool UnicodeString::EqualCaseInsensitive(UnicodeString const& other) const {
    if (!IsValidUnicode() || !other.IsValidUnicode()) return false;
    std::u16string const& mine = UTF16();
    std::u16string const& theirs = other.UTF16();
    UErrorCode status = U_ZERO_ERROR;
    return u_strCaseCompare(mine.data(), static_cast<int32_t>(mine.size()), theirs.data(),
                            static_cast<int32_t>(theirs.size()), U_FOLD_CASE_DEFAULT, &status) == 0;
}

std::string UnicodeString::ToJSON() const {
    // Making the UTF-16 form first repairs bytes that are not UTF-8, so the result is valid UTF-8.
    UTF16();
    std::string json;
    for (char c : UTF8()) {
        switch (c) {
            case '\b':
                json += "\\b";
                break;
            case '\t':
                json += "\\t";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\f':
                json += "\\f";
                break;
            case '\r':
                json += "\\r";
                break;
            // The slash is escaped as well, which JSON permits but does not require. The
            // surrounding quotes are left to the caller.
            case '"':
            case '/':
            case '\\':
                json += '\\';
                json += c;
                break;
            default:
                if (static_cast<unsigned char>(c) < 32) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                    json += escape;
                } else {
                    json += c;
                }
        }
    }
    return json;
}

UnicodeString::iterator UnicodeString::begin() const {
    return iterator(*this, 0);
}

UnicodeString::iterator UnicodeString::end() const {
    return iterator(*this, size());
}

Unicoder& UnicodeString::translator() {
    // One converter per thread: it is built once and reused, and threads do not share it.
    thread_local Unicoder converter(Unicoder::Form::UTF8, Unicoder::Encoding::MacRoman);
    return converter;
}

void UnicodeString::FillUTF8FromUTF16() const {
    // Needs utf16_ to be set. If the units hold an unpaired surrogate, the UTF-8 form and its flag
    // stay as they were.
    if (auto text = EncodeUTF8(*utf16_)) {
        utf8_ = std::move(*text);
        utf8Valid_ = true;
    }
}

void UnicodeString::ReplaceUTF16(std::u16string utf16) {
    utf16_ = std::move(utf16);
    // Leaves UTF-16 as the only current form; a caller must run FillUTF8FromUTF16() next, since
    // UTF8() does not read utf16_.
    utf8Valid_ = false;
    macRomanValid_ = false;
    utf8_.clear();
    macRoman_.clear();
}

bool IsUTF8(std::string_view bytes) {
    auto const* text = reinterpret_cast<uint8_t const*>(bytes.data());
    auto length = static_cast<int32_t>(bytes.size());
    int32_t i = 0;
    // Plain ASCII, which most texts are, is passed over eight bytes at a time.
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        // Copying avoids a misaligned read, as the text may start at any address.
        std::memcpy(&word, text + i, sizeof word);
        // The mask tests the top bit of all eight bytes. On a hit, i still points at the start of
        // this word, and since only ASCII came before, that is a character boundary where decoding
        // can begin.
        if ((word & 0x8080808080808080) != 0) break;
    }
    // Also handles the last bytes that do not fill a word. Empty input skips both loops and counts
    // as valid.
    while (i < length) {
        UChar32 c;
        U8_NEXT(text, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace weft
