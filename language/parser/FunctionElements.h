#pragma once

#include <string>

#include "language/parser/UnaryFunction.h"

namespace weft {

// A function keyword whose node is built from its arguments read in one of the plain shapes.
class FunctionElement : public UnaryFunction {
public:
    enum class Reader { kSingleArgument, kOptionalArgument, kArguments, kPathArgument, kLiteralArguments };

    FunctionElement(Reader reader, int code) : reader_(reader), code_(code) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;

private:
    Reader reader_;
    int code_;
};

// The aggregates over a group of notes: a designator, then expressions; too few arguments give
// an invalid node "<keyword>: syntax error".
class GroupFunction : public UnaryFunction {
public:
    GroupFunction(std::string keyword, std::size_t minimum, int code)
        : keyword_(std::move(keyword)), minimum_(minimum), code_(code) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;

private:
    std::string keyword_;
    std::size_t minimum_;
    int code_;
};

// "eval" and "action": one argument is an expression; with more, the first is a designator.
class EvalFunction : public UnaryFunction {
public:
    EvalFunction(std::string keyword, int code) : keyword_(std::move(keyword)), code_(code) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;

private:
    std::string keyword_;
    int code_;
};

// "find(query)": the notes of the whole document that match, as collect_if(all, query, $Path).
class FindFunction : public UnaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "links(start).kind.type.$Attribute".
class LinksFunction : public UnaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "values(designator, expression)"; the designator defaults to the whole document.
class ValuesFunction : public UnaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "runCommand(command, input, folder)".
class ShellFunction : public UnaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "exportedString(designator, template)".
class ExportFunction : public UnaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "if(condition) then else otherwise" inside an expression.
class IfFunction : public UnaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

}  // namespace weft
