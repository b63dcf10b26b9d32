#pragma once

#include "foundation/text/Parser.h"

namespace weft {

// Reads one assignment operator, "=", "|=" or "&=", after any white space. Anything else
// gives the empty text and an error.
class AgentActionOperatorParser : public Parser {
public:
    explicit AgentActionOperatorParser(std::istream& stream) : Parser(stream) {}

    virtual std::string Token();
};

}  // namespace weft
