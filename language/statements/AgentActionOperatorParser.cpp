/*
 * Skips spaces, then reads one of "=", "&=" or "|="; anything else is reported through Error and
 * answered with the empty text.
 */
#include "language/statements/AgentActionOperatorParser.h"

namespace weft {

std::string AgentActionOperatorParser::Token() {
    while (NextCharIsSpace()) GetStream().get();
    char c;
    if (!Read(&c)) {
        Error("Illegal operator");
        return std::string();
    }
    if (c == '=') return "=";
    if (c == '&' || c == '|') {
        // The second character is taken only when it fits, so "&x" leaves the x unread.
        if (NextCharIs('=')) {
            GetStream().get();
            return std::string{c, '='};
        }
        Error(std::string("Incomplete operator:") + c);
        return std::string();
    }
    Error("Illegal operator");
    return std::string();
}

}  // namespace weft
