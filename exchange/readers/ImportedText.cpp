#include "exchange/readers/ImportedText.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <memory>

namespace weft {

namespace {

// Bytes in a charset ICU knows, as UTF-8; what the charset cannot read becomes U+FFFD.
std::string Converted(std::string_view bytes, char const* charset) {
    icu::UnicodeString const text(bytes.data(), static_cast<int32_t>(bytes.size()), charset);
    std::string out;
    return text.toUTF8String(out);
}

bool Known(std::string const& charset) {
    if (charset.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> const converter(ucnv_open(charset.c_str(), &status),
                                                                       ucnv_close);
    return U_SUCCESS(status) && converter != nullptr;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// UTF-8 text without what no document can hold: control characters other than tab and the line
// breaks are dropped, and U+FFFE and U+FFFF become U+FFFD.
std::string Holdable(std::string text) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        auto const c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        text[kept++] = text[at];
        if (c == 0xEF && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
            static_cast<unsigned char>(text[at + 2]) >= 0xBE) {
            text[kept++] = text[++at];
            text[kept++] = '\xBD';
            ++at;
        }
    }
    text.resize(kept);
    return text;
}

}  // namespace

bool ImportedText::IsUTF8(std::string_view bytes) {
    auto const* data = reinterpret_cast<std::uint8_t const*>(bytes.data());
    auto const length = static_cast<int32_t>(bytes.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c;
        U8_NEXT(data, at, length, c);
        if (c < 0) return false;
    }
    return true;
}

ImportedText::Encoding ImportedText::Detect(std::string_view bytes) {
    auto const* data = reinterpret_cast<std::uint8_t const*>(bytes.data());
    auto const length = static_cast<int32_t>(bytes.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c;
        U8_NEXT(data, at, length, c);
        if (c >= 0x80) return Encoding::kUTF8;
    }
    return IsUTF8(bytes) ? Encoding::kUTF8 : Encoding::kWindows1252;
}

std::string ImportedText::Decode(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return Decode(bytes.substr(3), Encoding::kUTF8);
    if (StartsWith(bytes, "\xFF\xFE")) return Holdable(Converted(bytes.substr(2), "UTF-16LE"));
    if (StartsWith(bytes, "\xFE\xFF")) return Holdable(Converted(bytes.substr(2), "UTF-16BE"));
    return Decode(bytes, Detect(bytes));
}

std::string ImportedText::Decode(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::kWindows1252) return Holdable(Converted(bytes, "windows-1252"));
    if (IsUTF8(bytes)) return Holdable(std::string(bytes));
    std::string out;
    return Holdable(
        icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())))
            .toUTF8String(out));
}

std::string ImportedText::DecodeDeclared(std::string_view bytes, std::string const& charset,
                                         Encoding fallback) {
    if (IsUTF8(bytes)) return Holdable(std::string(bytes));
    return Known(charset) ? Holdable(Converted(bytes, charset.c_str())) : Decode(bytes, fallback);
}

}  // namespace weft
