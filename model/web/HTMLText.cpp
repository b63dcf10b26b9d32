/*
 * Decides whether a fetched answer is HTML and turns its bytes into UTF-8. Decoding tries the
 * declared character set first, then accepts the bytes if they are already UTF-8, and last reads
 * them as windows-1252. A declared name that the converter rejects therefore does not lose the
 * page.
 */
#include "model/web/HTMLText.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "foundation/text/UnicodeString.h"

namespace weft {

namespace {
std::string Lower(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 may be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The name after the first "charset=" in the content type, else in the page's start.
std::string DeclaredCharset(std::string const& contentType, std::string const& html) {
    // The content type comes first and so wins over the page. Only the first 1024 bytes of the
    // page are searched.
    for (std::string const& text : {Lower(contentType), Lower(html.substr(0, 1024))}) {
        std::size_t at = text.find("charset=");
        if (at == std::string::npos) continue;
        // Steps over the 8 characters of "charset=". From charset="UTF-8" the name returned is
        // utf-8, in lower case and without quotes.
        at += 8;
        while (at < text.size() && (text[at] == '"' || text[at] == '\'' || IsSpace(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                     std::string("-_.:").find(text[end]) != std::string::npos))
            ++end;
        if (end > at) return text.substr(at, end - at);
    }
    return {};
}

// Bytes the converter cannot map become U+FFFD; an unknown character set gives nothing.
std::optional<std::string> ToUTF8(std::string const& bytes, std::string const& charset) {
    auto size = static_cast<std::int32_t>(bytes.size());
    UErrorCode status = U_ZERO_ERROR;
    // The first call has no room to write and only measures, so the overflow error is expected and
    // is not a failure.
    std::int32_t needed = ucnv_convert("UTF-8", charset.c_str(), nullptr, 0, bytes.data(), size, &status);
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) return std::nullopt;
    std::string text(static_cast<std::size_t>(needed), '\0');
    // ICU functions do nothing when handed a status that already holds an error, so the overflow
    // must be cleared first.
    status = U_ZERO_ERROR;
    ucnv_convert("UTF-8", charset.c_str(), text.data(), needed, bytes.data(), size, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return text;
}
}  // namespace

std::string HTMLAsUTF8(std::string const& contentType, std::string const& html) {
    std::string charset = DeclaredCharset(contentType, html);
    if (!charset.empty())
        if (auto text = ToUTF8(html, charset)) return *text;
    if (IsUTF8(html)) return html;
    return ToUTF8(html, "windows-1252").value_or(std::string());
}

bool LooksLikeHTML(std::string const& contentType, std::string const& body) {
    // A content type that is present decides alone; the body is looked at only without one.
    if (!contentType.empty()) return Lower(contentType).find("html") != std::string::npos;
    std::size_t start = 0;
    while (start < body.size() && IsSpace(body[start])) ++start;
    // 14 is the length of "<!doctype html", the longer of the two openings.
    std::string opening = Lower(body.substr(start, 14));
    return opening.rfind("<!doctype html", 0) == 0 || opening.rfind("<html", 0) == 0;
}

}  // namespace weft
