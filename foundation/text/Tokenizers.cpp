/*
 * Cuts quoted strings, lines, bracketed blocks, designators and numbers out of a stream, one loop
 * per kind of token. The quote parsers expect the opening quote to have been read already, while
 * ParenParser and BraceParser read and drop the opening character themselves. Bracket parsers hand
 * quoted sections to GetQuote(), so brackets inside quotes do not count towards the depth. An
 * unclosed quote returns what was collected, an unclosed bracket returns an empty string, and both
 * set an error.
 */
#include <cctype>
#include <string_view>

#include "foundation/text/Parser.h"

namespace weft {
namespace {

bool IsSpace(char c) {
    // The cast matters where char is signed: isspace is undefined for negative values other than
    // EOF.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The value of c as a digit of the base, or -1.
int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-8 of a Unicode scalar value.
std::string EncodeUTF8(unsigned long c) {
    // Each byte after the first carries six bits. For 233 (0xE9) the top part is 3 and the low six
    // bits are 0x29, giving C3 A9.
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// The UTF-8 of the character a numeric reference ("#233", "#x1F600") names. Leading digits
// count, as a number reader takes them; false when there are none or they name no character.
bool NumericReference(std::string const& reference, std::string* text) {
    // Skips the "#", which the caller has checked.
    std::size_t i = 1;
    int base = 10;
    if (i < reference.size() && (reference[i] == 'x' || reference[i] == 'X')) {
        base = 16;
        ++i;
    }
    std::size_t digits = i;
    unsigned long c = 0;
    for (; i < reference.size() && DigitValue(reference[i], base) >= 0; ++i) {
        c = c * base + DigitValue(reference[i], base);
        // Checking after each digit also keeps c from overflowing, however long the reference is.
        if (c > 0x10FFFF) return false;
    }
    // Surrogates are not characters and have no UTF-8 form.
    if (i == digits || (c >= 0xD800 && c <= 0xDFFF)) return false;
    *text = EncodeUTF8(c);
    return true;
}

}  // namespace

std::string QuoteParser::Token() {
    std::string token;
    char c;
    while (ReadRaw(&c)) {
        if (c == '\\') {
            char next;
            if (!ReadRaw(&next)) {
                // The backslash is kept, and leaving the loop leads to the unterminated error
                // below.
                token += c;
                break;
            }
            switch (next) {
                case 'n':
                    token += '\n';
                    break;
                case 'r':
                    token += '\r';
                    break;
                case 't':
                    token += '\t';
                    break;
                default:
                    // An unknown escape keeps its backslash, and so does a pair of backslashes,
                    // which stays two characters. Only escaped quotes lose it.
                    if (next != '"' && next != '\'' && next != quote_) token += '\\';
                    token += next;
            }
        } else if (c == quote_) {
            // A doubled quote is one literal quote: the input a""b" gives a"b. At the end of the
            // stream there is no next character, so the quote closes the string.
            if (!NextCharIs(quote_)) return token;
            ReadRaw(&c);
            token += c;
        } else {
            token += c;
        }
    }
    Error(std::string("unterminated expression: expected ") + quote_);
    return token;
}

std::string TSVQuoteParser::Token() {
    std::string token;
    char c;
    while (ReadRaw(&c)) {
        if (c == '"') {
            if (!NextCharIs('"')) return token;
            ReadRaw(&c);
        }
        token += c;
    }
    Error("unterminated expression: expected \"");
    return token;
}

std::string LineParser::Token() {
    std::string token;
    char c;
    while (ReadRaw(&c)) {
        if (c == '\n' || c == '\r') break;
        if (c == '"' || c == '\'') {
            // The surrounding quotes are dropped and the content is decoded by the quote rules, so
            // a line end inside does not reach the test above.
            token += QuoteParser(GetStream(), c).Token();
        } else if (c == '\\') {
            // Outside quotes a backslash takes the next character literally, even a quote or a
            // line end.
            if (ReadRaw(&c)) token += c;
        } else {
            token += c;
        }
    }
    return token;
}

std::string EntityParser::Token() {
    std::string token;
    char c;
    while (ReadRaw(&c)) token += c == '&' ? EntityToken() : std::string(1, c);
    return token;
}

std::string EntityParser::EntityToken() {
    std::string reference;
    bool terminated = false;
    char c;
    while (ReadRaw(&c)) {
        if (c == ';') {
            terminated = true;
            break;
        }
        reference += c;
        // White space shows that the ampersand was ordinary text: "& b" gives back "& " and
        // reading goes on from the b.
        if (IsSpace(c)) return "&" + reference;
    }
    if (reference.empty()) return reference;
    std::string character;
    if (reference[0] == '#' && NumericReference(reference, &character)) return character;
    // Named references and unusable numbers are put back as written; the semicolon returns only if
    // one was read.
    return "&" + reference + (terminated ? ";" : "");
}

std::string ParenParser::Token() {
    char c;
    // The first character is taken to be the opening parenthesis without a check, which is why
    // depth starts at 1.
    if (!ReadRaw(&c)) {
        Error("unclosed parenthesis");
        return std::string();
    }
    std::string collected;
    int depth = 1;
    for (;;) {
        if (!ReadRaw(&c)) {
            Error("unclosed parenthesis");
            return std::string();
        }
        // An apostrophe opens a quoted section only at the very start of the content; later ones
        // are plain characters, as in "don't".
        if (c == '"' || (c == '\'' && collected.empty())) {
            collected += c;
            collected += GetQuote(c);
            collected += c;
        } else if (c == '\\') {
            // The backslash stays in the result, and the character after it is added without being
            // counted, so an escaped parenthesis does not change the depth.
            collected += c;
            if (Read(&c)) collected += c;
        } else {
            collected += c;
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // For "(a(b))^" the depth goes 1, 2, 1 and the last parenthesis stops the loop
                // with "a(b))" collected; the closing step drops the final character and consumes
                // the "^".
                if (depth == 1) break;
                --depth;
            }
        }
    }
    return CloseParentheticalExpression(collected);
}

std::string ParenParser::CloseParentheticalExpression(std::string const& text) {
    std::string expression = text.substr(0, text.empty() ? 0 : text.size() - 1);
    if (!preserveClosingDelimiter_ && NextCharIs(TokenDelimiter())) Munch(TokenDelimiter());
    return expression;
}

std::string BraceParser::Token() {
    char c;
    if (!ReadRaw(&c)) {
        Error("unclosed brace");
        return std::string();
    }
    std::string collected;
    int depth = 1;
    for (;;) {
        if (!Read(&c)) {
            Error("unclosed brace");
            return std::string();
        }
        if (c == '"') {
            collected += c;
            collected += GetQuote(c);
            collected += c;
        } else if (c == '\\') {
            // Unlike in ParenParser the backslash is dropped, but the escaped brace is likewise
            // not counted.
            if (Read(&c)) collected += c;
        } else {
            collected += c;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (depth == 1) break;
                --depth;
            }
        }
    }
    // Removes the closing brace, which was collected before the loop ended.
    collected.pop_back();
    return Trim(collected);
}

std::string DotParser::Token() {
    std::string token;
    int stops = 0;
    bool escaped = false;
    char c;
    while (Read(&c)) {
        // After an escape, an apostrophe is an ordinary character until the next full stop; a
        // double quote still opens a quoted section.
        if (c == '"' || (c == '\'' && !escaped)) {
            token += c;
            token += GetQuote(c);
            token += c;
        } else if (c == '\\') {
            if (Read(&c)) token += c;
            escaped = true;
        } else if (c == '.') {
            if (++stops == 4) {
                // The fourth stop goes back to the stream: "a.b.c.d.e" yields "a.b.c.d" and leaves
                // ".e".
                GetStream().unget();
                break;
            }
            token += c;
            escaped = false;
        } else if (c == '*' && !token.empty() && token.back() == '.') {
            // A star right after a full stop stands for any link type, never a product.
            token += c;
        } else if (std::string_view("&*+-/(<=>|").find(c) != std::string_view::npos) {
            // An operator is put back for the caller to read, whereas the white space that ends a
            // token is consumed.
            GetStream().unget();
            break;
        } else if (IsSpace(c)) {
            break;
        } else {
            token += c;
        }
    }
    return token;
}

std::string NumberParser::Token() {
    std::string token;
    bool decimal = false;
    char c;
    while (good()) {
        // Must come before the numeric test, which accepts a full stop too and would let a second
        // one through.
        if (NextCharIs('.')) {
            ReadRaw(&c);
            if (decimal) {
                // The second full stop has been consumed by now: "1.2.3" returns "1.2" with an
                // error and leaves "3".
                Error("unexpected decimal");
                break;
            }
            decimal = true;
            token += c;
        } else if (NextCharIsNumeric()) {
            ReadRaw(&c);
            token += c;
        } else {
            break;
        }
    }
    return token;
}

}  // namespace weft
