/*
 * Cuts a text into items at a separator, leaving separators inside quotes or parentheses alone.
 * Token reads forward through Get, the one place that consumes a character, and hands quoted and
 * bracketed stretches to GetTheQuote and GetParentheticalExpression, which continue from the same
 * position. Callers loop on AtEnd before each Token. Each finished item passes through TrimItem.
 */
#include "model/language/ArgListParser.h"

namespace weft {

namespace {

// These are all ASCII bytes, so trimming cannot cut into a multi-byte character.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsValidUtf8(std::string const& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The leading bits tell how many bytes must follow: 0xE2 starts with 1110, so two follow.
        // A continuation byte in the leading place gives -1.
        int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 pass the end of
        // Unicode.
        if (follow < 0 || (c >= 0xC0 && c < 0xC2) || c > 0xF4) return false;
        // The lead byte counts too: with two bytes left and two to follow, the character is cut
        // short.
        if (text.size() - i <= static_cast<std::size_t>(follow)) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

}  // namespace

std::string TrimItem(std::string const& text) {
    // A badly encoded item is replaced by this text, while the items around it are still returned.
    if (!IsValidUtf8(text)) return "encoding error";
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

ArgListParser::ArgListParser(std::string const& text, char separator) : text_(text), separator_(separator) {
    // An empty text yields no items at all, rather than one empty item.
    atEnd_ = text_.empty();
}

bool ArgListParser::Get(char& c) {
    if (pos_ >= text_.size()) return false;
    c = text_[pos_++];
    return true;
}

bool ArgListParser::IsEscapable(char c) const { return c == '"' || c == '(' || c == ')' || c == separator_; }

// Called with the opening quote already consumed. It returns the content without its outer quotes
// and with escapes resolved; the callers put the quotes back.
std::string ArgListParser::GetTheQuote(char quote) {
    std::string result;
    char c;
    while (Get(c)) {
        if (c == '\\') {
            char next;
            if (!Get(next)) {
                result += c;
                break;
            }
            switch (next) {
            case 'n': result += '\n'; break;
            case 'r': result += '\r'; break;
            case 't': result += '\t'; break;
            case '"':
            case '\'': result += next; break;
            default:
                // An unknown escape keeps its backslash, so \d stays \d.
                result += c;
                result += next;
            }
        } else if (c == quote) {
            // A doubled closing quote stands for one quote character.
            if (pos_ < text_.size() && text_[pos_] == quote) {
                ++pos_;
                result += quote;
            } else {
                return result;
            }
        } else {
            result += c;
        }
    }
    return result;  // unterminated: the item ends at the end of the text
}

std::string ArgListParser::GetParentheticalExpression() {
    std::string inner;
    int depth = 1;
    char c;
    while (Get(c)) {
        // Quoted text is taken whole, so a parenthesis inside it does not change the depth.
        if (c == '"' || c == '\'') {
            inner += c;
            inner += GetTheQuote(c);
            inner += c;
        } else if (c == '\\') {
            inner += c;
            if (Get(c)) inner += c;
        } else if (c == '(') {
            ++depth;
            inner += c;
        } else if (c == ')') {
            if (--depth == 0) return inner;
            inner += c;
        } else {
            inner += c;
        }
    }
    return {};  // unclosed: the group contributes nothing but its parentheses
}

std::string ArgListParser::Token() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    std::string buffer;
    bool first = true;
    char c;
    while (Get(c)) {
        // An apostrophe opens a quote only as an item's first character, so the one in don't stays
        // plain text and a later separator still splits.
        if (c == '"' || (c == '\'' && first)) {
            buffer += c;
            buffer += GetTheQuote(c);
            buffer += c;
        } else if (c == '(') {
            buffer += '(';
            buffer += GetParentheticalExpression();
            buffer += ')';
        } else if (c == '\\') {
            char next;
            if (!Get(next)) {
                buffer += c;
            } else if (IsEscapable(next)) {
                // The backslash is dropped: with separator ";" the text a\;b is the single item
                // a;b.
                buffer += next;
            } else {
                buffer += c;
                buffer += next;
            }
        } else if (c == separator_) {
            while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
            // atEnd_ stays false even if nothing follows, so "a;" yields a and then an empty item.
            return TrimItem(buffer);
        } else {
            buffer += c;
        }
        first = false;
    }
    atEnd_ = true;
    return TrimItem(buffer);
}

}  // namespace weft
