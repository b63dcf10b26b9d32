/*
 * Turns a fetched page into plain text. LooksLikeHTML judges whether a body is HTML, HTMLAsUTF8
 * brings its bytes to UTF-8, and HTMLText drops the tags and keeps the visible words. HTMLText
 * expects UTF-8, because it copies bytes unchanged and appends decoded entities as UTF-8. The
 * functions share no changing state; failures show as an empty string, or as text left as it
 * stood.
 */
#include "model/nodes/HTMLText.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "foundation/text/UnicodeString.h"

namespace weft {

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void AppendUTF8(std::string& out, std::uint32_t code) {
    // Zero, surrogates and codes past the Unicode range have no usable encoding here and become
    // the replacement character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // For example, U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the entity starting at html[i] ('&'); answers false when it is none.
bool DecodeEntity(std::string const& html, std::size_t& i, std::string& out) {
    static const std::map<std::string, std::uint32_t> named = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                               {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::size_t end = html.find(';', i);
    // The name may have at most 9 characters. This stops a stray '&' from pairing with a distant
    // ';', and limits a number to 8 digits, which fits in 32 bits.
    if (end == std::string::npos || end - i > 10) return false;
    std::string name = html.substr(i + 1, end - i - 1);
    std::uint32_t code = 0;
    if (!name.empty() && name[0] == '#') {
        // "&#x41;" and "&#65;" both give 'A'.
        bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        char* stop = nullptr;
        code = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), &stop, hex ? 16 : 10));
        // The whole of the digits must have been read, so "&#12z;" is refused.
        if (*stop != '\0') return false;
    } else {
        // Names are matched with their case, so "&AMP;" is not decoded.
        auto found = named.find(name);
        if (found == named.end()) return false;
        code = found->second;
    }
    AppendUTF8(out, code);
    // Left on the ';' so that the caller's loop steps past it. On every false return, i and out
    // are unchanged.
    i = end;
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The name after the first "charset=" in the content type, else in the page's start.
std::string DeclaredCharset(std::string const& contentType, std::string const& html) {
    // The content type comes first, so its character set wins over one in the page. Both are
    // lowered: 'text/html; charset="UTF-8"' gives "utf-8". When "charset=" has no name after it,
    // the search moves on to the page.
    for (std::string const& text : {Lower(contentType), Lower(html.substr(0, 1024))}) {
        std::size_t at = text.find("charset=");
        if (at == std::string::npos) continue;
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
    // A first call without a buffer only measures. It is expected to report an overflow, which is
    // therefore not treated as failure.
    std::int32_t needed = ucnv_convert("UTF-8", charset.c_str(), nullptr, 0, bytes.data(), size, &status);
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) return std::nullopt;
    std::string text(static_cast<std::size_t>(needed), '\0');
    // ICU functions do nothing when handed a failed status, so the overflow must be cleared before
    // the real conversion.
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
    // Reached when no character set is declared or its conversion fails. A lone byte 0xE9, not
    // valid UTF-8, goes on to windows-1252 and becomes U+00E9.
    if (IsUTF8(html)) return html;
    return ToUTF8(html, "windows-1252").value_or(std::string());
}

bool LooksLikeHTML(std::string const& contentType, std::string const& body) {
    // A content type that is present settles the question alone; the body is examined only without
    // one.
    if (!contentType.empty()) return Lower(contentType).find("html") != std::string::npos;
    std::size_t start = 0;
    while (start < body.size() && IsSpace(body[start])) ++start;
    // 14 is the length of "<!doctype html", the longer of the two openings.
    std::string opening = Lower(body.substr(start, 14));
    return opening.rfind("<!doctype html", 0) == 0 || opening.rfind("<html", 0) == 0;
}

// One pass over the bytes, with a pending space and the name of a skipped element as its state.
// "<p>Hi  <b>you</b></p><p>Bye" gives "Hi you", a line break and "Bye".
std::string HTMLText(std::string const& html) {
    static const std::set<std::string> blocks = {
        "p",  "div", "br",    "li",         "tr",  "h1",      "h2",      "h3",     "h4",     "h5", "h6",
        "ul", "ol",  "table", "blockquote", "pre", "section", "article", "header", "footer", "hr"};
    static const std::set<std::string> hidden = {"script", "style", "head", "title", "noscript"};
    std::string text;
    bool pendingSpace = false;
    std::string skipping;  // the element whose content is left out
    for (std::size_t i = 0; i < html.size(); ++i) {
        char c = html[i];
        if (c == '<') {
            std::size_t end = html.find('>', i);
            // A '<' with no '>' after it ends the text; the rest is dropped.
            if (end == std::string::npos) break;
            std::string tag = Lower(html.substr(i + 1, end - i - 1));
            i = end;
            bool closing = !tag.empty() && tag[0] == '/';
            std::size_t nameStart = closing ? 1 : 0;
            std::size_t nameEnd = nameStart;
            while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
            // The name stops at the first character that is not a letter or digit, so "br/" gives
            // "br" and "p class=x" gives "p". A doctype gives an empty name, which matches neither
            // set.
            std::string name = tag.substr(nameStart, nameEnd - nameStart);
            if (!skipping.empty()) {
                // Only the matching closing tag ends the skipping; other tags inside are ignored.
                if (closing && name == skipping) skipping.clear();
                continue;
            }
            // A name found in the set is not empty, so tag.back() is valid by the time it is read.
            // A self-closed element has no content to skip.
            if (!closing && hidden.contains(name) && tag.back() != '/') {
                skipping = name;
                continue;
            }
            // Opening and closing tags both break the line, but never twice in a row, so "</p><p>"
            // or "<br><br>" adds a single line break.
            if (blocks.contains(name)) {
                while (!text.empty() && text.back() == ' ') text.pop_back();
                if (!text.empty() && text.back() != '\n') text += '\n';
                pendingSpace = false;
            }
            continue;
        }
        if (!skipping.empty()) continue;
        if (IsSpace(c)) {
            // A run of white space is only remembered, and written as one space before the next
            // visible character. At the start of a line it is dropped.
            pendingSpace = !text.empty() && text.back() != '\n';
            continue;
        }
        if (pendingSpace) text += ' ';
        pendingSpace = false;
        // An '&' that starts no known entity falls through and is kept, as in "R&D". A decoded
        // no-break space is added directly, so it is never collapsed.
        if (c == '&' && DecodeEntity(html, i, text)) continue;
        text += c;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::size_t first = text.find_first_not_of(" \n");
    // Text made up only of spaces and line breaks comes out empty.
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace weft
