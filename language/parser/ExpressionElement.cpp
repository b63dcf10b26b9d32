/*
 * Gives expression elements their default behaviour and one narrow way to the node factory.
 * Derived elements override Parse or Parse2, read their arguments there and finish through one of
 * these helpers, which pass the operator code and the ownership of the operands on to
 * AAValueFactory.
 */
#include "language/parser/ExpressionElement.h"

#include "language/parser/AAValueFactory.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"

namespace weft {

// An element that opens no operand keeps this version, and the caller receives null instead of a
// node.
std::unique_ptr<AAValue> ExpressionElement::Parse(AgentActionExpressionParser&) const {
    return nullptr;
}

std::unique_ptr<AAValue> ExpressionElement::Parse2(AgentActionExpressionParser&,
                                                   std::unique_ptr<AAValue>&) const {
    return nullptr;
}

// A syntax error travels as an ordinary node holding the message, so callers need no separate
// error path. The text is wrapped in a token because literal makers take one.
std::unique_ptr<AAValue> ExpressionElement::Invalid(std::string const& message) {
    return AAValueFactory::Create(op::Invalid, ExpressionToken(message));
}

std::unique_ptr<AAValue> ExpressionElement::StringConstant(std::string const& text) {
    return AAValueFactory::Create(op::String, ExpressionToken(text));
}

std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::unique_ptr<AAValue> operand) {
    return AAValueFactory::Create(code, std::move(operand));
}

std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::unique_ptr<AAValue> left,
                                                   std::unique_ptr<AAValue> right) {
    return AAValueFactory::Create(code, std::move(left), std::move(right));
}

std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::unique_ptr<AAValue> left,
                                                   std::unique_ptr<AAValue> right, bool caseSensitive) {
    return AAValueFactory::Create(code, std::move(left), std::move(right), caseSensitive);
}

std::unique_ptr<AAValue> ExpressionElement::CreateLiteral(int code, ExpressionToken const& token) {
    return AAValueFactory::Create(code, token);
}

std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::string const& text) {
    return AAValueFactory::Create(code, ExpressionToken(text));
}

}  // namespace weft
