/*
 * Supplies the character reading, look-ahead and error keeping that the tokenizers build on, plus
 * text helpers that need no parser of their own. The stream position is the main shared state: a
 * nested parser, as in GetQuote(), reads on from where this one stands and leaves the stream after
 * what it took. Errors stay with the parser object that met them.
 */
#include "foundation/text/Parser.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cctype>
#include <sstream>

namespace weft {
namespace {

// White space and line ends as Unicode has them: the separators, tab to carriage return, next line.
bool IsSpaceOrLineEnd(UChar32 c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

Parser::Parser(std::istream& stream) : stream_(stream) {
    stream_.unsetf(std::ios::skipws);
}

bool Parser::good() const {
    return stream_.good();
}

bool Parser::OK() const {
    return error_.empty();
}

bool Parser::Read(char* c) {
    if (!ReadRaw(c)) return false;
    // The caller sees one backslash for a lone one and for a pair alike. At the end of the stream
    // the look-ahead fails, yet the backslash already read still counts.
    if (*c == '\\' && stream_.good()) {
        char next;
        if (stream_.get(next) && next != '\\') stream_.unget();
    }
    return true;
}

bool Parser::ReadRaw(char* c) {
    return static_cast<bool>(stream_.get(*c));
}

bool Parser::Munch(char ch) {
    char c;
    while (Read(&c))
        if (c == ch) return true;
    Error(std::string("unterminated expression: expected ") + ch);
    return false;
}

std::string Parser::GetQuote(char q) {
    return QuoteParser(stream_, q).Token();
}

void Parser::Error(std::string const& text) {
    // A later error replaces an earlier one.
    error_ = text;
}

std::string const& Parser::GetError() const {
    return error_;
}

std::string Parser::Rest() {
    std::string rest;
    char c;
    while (ReadRaw(&c)) rest += c;
    return rest;
}

bool Parser::NextCharIs(char ch) {
    if (stream_.fail()) return false;
    // Comparing as int_type keeps byte 0xFF (255) apart from the end-of-file value.
    return stream_.peek() == std::char_traits<char>::to_int_type(ch);
}

bool Parser::NextCharIsSpace() {
    if (stream_.fail()) return false;
    int next = stream_.peek();
    return next != std::char_traits<char>::eof() && std::isspace(next);
}

bool Parser::NextCharIsNumeric() {
    if (stream_.fail()) return false;
    int next = stream_.peek();
    return next == '.' || (next >= '0' && next <= '9');
}

std::string Parser::Trim(std::string const& text) {
    if (text.empty()) return text;
    auto const* bytes = reinterpret_cast<uint8_t const*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    // Byte offsets: first is where the first non-space character starts, last is just past the
    // latest one. For "  a b " they end as 2 and 5, giving "a b".
    int32_t first = -1;
    int32_t last = 0;
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // Malformed bytes anywhere, even in the middle, replace the whole result.
        if (c < 0) return "encoding error";
        if (IsSpaceOrLineEnd(c)) continue;
        if (first < 0) first = start;
        last = i;
    }
    if (first < 0) return std::string();
    return text.substr(first, last - first);
}

std::string Parser::TrimQuotes(std::string const& text) {
    if (text.empty()) return text;
    char q = text.front();
    if ((q != '"' && q != '\'') || text.back() != q) return text;
    // A lone quote is both first and last character, so nothing is left inside it.
    if (text.size() == 1) return std::string();
    return text.substr(1, text.size() - 2);
}

std::string Parser::TrimParens(std::string const& text) {
    std::istringstream stream(text);
    // Text after the matching parenthesis is dropped: "(a(b))c" gives "a(b)".
    return ParenParser(stream).Token();
}

std::string Parser::Strip(std::string const& text, char c) {
    std::string stripped;
    for (char each : text)
        if (each != c) stripped += each;
    return stripped;
}

std::string Parser::CRLF(std::string const& text) {
    return Strip(text, '\n');
}

std::string Parser::EscapeCharacters(std::string const& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        // Taking both characters at once keeps the second backslash of a pair from starting an
        // escape, so two backslashes and an n stay as they are.
        char next = text[++i];
        if (next == 'n') {
            result += '\n';
        } else if (next == 't') {
            result += '\t';
        } else {
            result += '\\';
            result += next;
        }
    }
    return result;
}

}  // namespace weft
