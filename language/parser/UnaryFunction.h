#pragma once

#include <memory>
#include <string>

#include "language/parser/ExpressionElement.h"
#include "model/expressions/ArgList.h"

namespace weft {

// Base of the function keywords, with the readers of the shapes their arguments take. Each
// reader starts right after the keyword.
class UnaryFunction : public ExpressionElement {
public:
    bool CanBeParsed() const override { return true; }

    // The texts inside a following parenthesised group, split at commas; empty without one.
    static ArgList GetArguments(AgentActionExpressionParser& parser);
    // The first argument as an expression (case ignored); "0" without one.
    static std::unique_ptr<AAValue> SingleArgument(AgentActionExpressionParser& parser);
    // The first argument as an expression (case ignored); none without one, so the node
    // applies its own default.
    static std::unique_ptr<AAValue> OptionalArgument(AgentActionExpressionParser& parser);
    // The first argument as text, not evaluated; the default value without one.
    static std::unique_ptr<AAValue> StringArgument(AgentActionExpressionParser& parser);
    // The whole raw text of a following parenthesised group, as text.
    static std::unique_ptr<AAValue> LiteralArguments(AgentActionExpressionParser& parser);
    // A following parenthesised group as one expression, its arguments chained; the default
    // value without one.
    static std::unique_ptr<AAValue> Arguments(AgentActionExpressionParser& parser);
    // The first argument as text (a designator) and the others as expressions, chained; null
    // with fewer than two.
    static std::unique_ptr<AAValue> DesignatorAndArguments(ArgList const& arguments);
};

// "-": the negation of the operand that follows, or, after a tree, subtraction.
class NegateFunction : public UnaryFunction {
public:
    explicit NegateFunction(std::string text) : text_(std::move(text)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool IsBinaryOperator() const override { return text_ == "-"; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser,
                                    std::unique_ptr<AAValue>& tree) const override;

protected:
    std::string text_;
};

// "!" and "~": the negation of the operand that follows, with one dot operator taken in.
class NotFunction : public NegateFunction {
public:
    using NegateFunction::NegateFunction;
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool IsBinaryOperator() const override { return false; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

}  // namespace weft
