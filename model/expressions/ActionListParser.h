#pragma once

#include "model/expressions/ArgListParser.h"

namespace weft {

// Splits an action text into statements: as ArgListParser, but a brace-delimited block is kept
// whole, so the separators of the statements inside it do not split.
class ActionListParser : public ArgListParser {
public:
    using ArgListParser::ArgListParser;

protected:
    std::string GetBraceExpression() override;
    bool IsEscapable(char c) const override;
};

}  // namespace weft
