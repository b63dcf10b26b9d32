#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "foundation/text/Parser.h"
#include "model/expressions/AAValue.h"

namespace weft {

class ExpressionToken;

// Turns the text of one expression into a tree of nodes. Tokens are read one at a time; each
// token's element reads its own arguments from the same stream and builds its node, and the
// nodes are composed by operator priority. Nothing throws: a text that cannot be read gives a
// partial tree, an invalid node or no tree at all.
// Holds the parser's stream, so that it exists before the Parser base that reads it.
struct ExpressionText {
    explicit ExpressionText(std::string const& text) : text(text) {}
    std::istringstream text;
};

class AgentActionExpressionParser : private ExpressionText, public Parser {
public:
    // How deeply expressions may nest (parentheses, arguments, prefix operators) and how many
    // operators one expression may compose, so that neither parsing nor evaluating a tree can
    // exhaust the stack.
    static constexpr int kMaxNesting = 256;
    static constexpr int kMaxOperators = 256;

    AgentActionExpressionParser(std::string const& text, bool caseSensitive);

    // The tree of a text, owned by the caller, or null. A text nested too deeply gives an
    // invalid node "syntax error: nesting too deep" where the nesting is too deep; one with
    // too many operators is that invalid node as a whole.
    static std::unique_ptr<AAValue> Parse(std::string const& text, bool caseSensitive);

    std::unique_ptr<AAValue> Parse();
    // Reads the next token; leading white space is skipped.
    ExpressionToken Token();
    std::unique_ptr<AAValue> Create(std::string const& text);
    std::unique_ptr<AAValue> Create(ExpressionToken const& token);
    // The text inside a following parenthesised group, or the empty text.
    std::string GetArguments();
    bool CaseSensitive() const { return caseSensitive_; }

    // A comma ends this expression: the rest of the text is parsed as a separate expression
    // and chained after the tree.
    void ChainRest(std::string rest) {
        chained_ = std::move(rest);
        hasChained_ = true;
    }
    void SkipWhiteSpace();

private:
    // False when the expression has composed too many operators.
    bool Compose(std::unique_ptr<AAValue> node);
    std::string Word();

    std::unique_ptr<AAValue> tree_;
    bool caseSensitive_;
    std::string chained_;
    bool hasChained_ = false;
};

}  // namespace weft
