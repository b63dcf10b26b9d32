/*
 * Scans a text once from left to right, with pos_ shared by all the readers. Token looks at each
 * character; a quote or opening parenthesis hands over to a helper that reads past the closing
 * mark and returns the content, so a separator in there never reaches Token's own test. Token then
 * puts the delimiters back around the content. Callers repeat Token until AtEnd holds, which takes
 * one call even for an empty text.
 */
#include "model/expressions/ArgListParser.h"

#include "foundation/text/Parser.h"

namespace weft {

namespace {

// Knows the ASCII blanks only; others stay in the item until Parser::Trim sees it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// The text is kept by reference, so it must outlive the parser; a temporary would leave text_
// dangling.
ArgListParser::ArgListParser(std::string const& text, char separator) : text_(text), separator_(separator) {}

bool ArgListParser::Get(char& c) {
    if (pos_ >= text_.size()) return false;
    c = text_[pos_++];
    return true;
}

bool ArgListParser::IsEscapable(char c) const {
    return c == '"' || c == '(' || c == ')' || c == separator_;
}

// Starts just after the opening quote and returns the content with its escapes already decoded.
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
                case 'n':
                    result += '\n';
                    break;
                case 'r':
                    result += '\r';
                    break;
                case 't':
                    result += '\t';
                    break;
                case '"':
                case '\'':
                    result += next;
                    break;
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

// Starts just after the opening parenthesis, which depth already counts as 1. Inner pairs are
// copied, the outermost is left to Token. An unclosed group uses up the rest of the text, so
// "(a;b" becomes the single item "()".
std::string ArgListParser::GetParentheticalExpression() {
    std::string inner;
    int depth = 1;
    char c;
    while (Get(c)) {
        // An apostrophe opens a quoted text only as the first character of the group.
        if (c == '"' || (c == '\'' && inner.empty())) {
            inner += c;
            inner += GetTheQuote(c);
            inner += c;
        } else if (c == '\\') {
            // Both characters are kept, so \) neither closes the group nor loses its backslash.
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

std::string ArgListParser::GetBraceExpression() {
    return "{";
}

std::string ArgListParser::Token() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    std::string buffer;
    // Leading blanks are already skipped, so this marks the item's first real character: 'a;b'
    // stays whole, while the apostrophe in don't is plain text.
    bool first = true;
    char c;
    while (Get(c)) {
        if (c == '"' || (c == '\'' && first)) {
            buffer += c;
            buffer += GetTheQuote(c);
            buffer += c;
        } else if (c == '(') {
            buffer += '(';
            buffer += GetParentheticalExpression();
            buffer += ')';
        } else if (c == '{') {
            buffer += GetBraceExpression();
        } else if (c == '\\') {
            char next;
            if (!Get(next)) {
                buffer += c;
            } else if (IsEscapable(next)) {
                // Drops the backslash: with ';' as separator, a\;b is read as the one item a;b.
                buffer += next;
            } else {
                buffer += c;
                buffer += next;
            }
        } else if (c == separator_) {
            while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
            return Parser::Trim(buffer);
        } else {
            buffer += c;
        }
        first = false;
    }
    atEnd_ = true;
    return Parser::Trim(buffer);
}

}  // namespace weft
