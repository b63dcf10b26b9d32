#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/Parser.h"
#include "language/action/AAToken.h"
#include "language/parser/AgentActionExpressionParser.h"
#include "model/expressions/AAValue.h"

namespace weft {

class Action;

// Turns the text of one statement into a statement: an assignment ("=", "|=", "&="), an
// "if", a "var", an "each" loop or an expression run for its effect. A text it cannot make
// sense of gives no statement; errors are kept, never reported.
class AgentActionParser : private ExpressionText, public Parser {
public:
    // The loop statement "list.each(variable){body}"; it is built by the aggregates.
    using EachMaker = std::function<std::unique_ptr<AAToken>(
        std::unique_ptr<AAValue> list, std::string const& variable, std::shared_ptr<Action> body)>;

    // How deeply statements may nest through the bodies of "if" and "each"; a statement
    // nested deeper gives none, so that no text can exhaust the stack.
    static constexpr int kMaxNesting = 256;

    explicit AgentActionParser(std::string const& text);

    // The statement of a text, owned by the caller, or null.
    static std::unique_ptr<AAToken> Parse(std::string const& text);
    // Until a maker is installed, "each" gives no statement.
    static void InstallEach(EachMaker maker);

    // Reads the next token, after any white space: an operator, a quoted text without its
    // quotes, the content of a brace block, a parenthesised group, or a word that runs to
    // "=", "&=", "|=" or "{" (parenthesised groups within it kept whole, a backslash keeping
    // the character after it). "if" and "var" end a word at once.
    virtual std::string Token();
    bool IsOperator();
    bool IsQuotedString() { return NextCharIs('"'); }

    // Completion for code fields: function names, and dot operators, in a fixed order.
    static std::vector<std::string> const& Operators();
    static std::vector<std::string> const& DotOperators();
    // The function names that hold the text anywhere (case-sensitive).
    static std::vector<std::string> OperatorsStartingWith(std::string const& text);
    // For a text "head.tail" without "(": head and "." before each dot operator holding tail;
    // none for other texts.
    static std::vector<std::string> DotOperatorsStartingWith(std::string const& text);

private:
    std::unique_ptr<AAToken> Statement();
    std::string Word();
    // The error of a tokenizer that read from this parser's stream, kept as this one's.
    void Keep(Parser const& reader);
};

}  // namespace weft
