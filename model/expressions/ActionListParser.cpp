#include "model/expressions/ActionListParser.h"

#include "foundation/text/Parser.h"

namespace weft {

bool ActionListParser::IsEscapable(char c) const {
    return c == '{' || c == '}' || ArgListParser::IsEscapable(c);
}

std::string ActionListParser::GetBraceExpression() {
    std::string inner;
    int depth = 1;
    char c;
    while (Get(c)) {
        if (c == '"') {
            // Copied as written, so the block reads the same when it is parsed in its turn.
            inner += c;
            while (Get(c)) {
                inner += c;
                if (c == '\\') {
                    if (Get(c)) inner += c;
                } else if (c == '"') {
                    break;
                }
            }
        } else if (c == '\\') {
            if (Get(c)) inner += c;
        } else if (c == '{') {
            ++depth;
            inner += c;
        } else if (c == '}') {
            if (--depth == 0) return "{" + Parser::Trim(inner) + "}";
            inner += c;
        } else {
            inner += c;
        }
    }
    return "{}";  // unclosed: the block contributes nothing but its braces
}

}  // namespace weft
