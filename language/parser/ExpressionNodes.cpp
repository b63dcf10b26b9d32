#include "language/parser/ExpressionNodes.h"

#include "language/nodes/AAAction.h"
#include "language/nodes/AAAttributeValue.h"
#include "language/nodes/AABoolean.h"
#include "language/nodes/AADefaultValue.h"
#include "language/nodes/AAEval.h"
#include "language/nodes/AAMatchValue.h"
#include "language/nodes/AANumFun.h"
#include "language/nodes/AANumber.h"
#include "language/nodes/AAParenthetical.h"
#include "language/nodes/AAQuotedStringValue.h"
#include "language/nodes/AARegexValue.h"
#include "language/nodes/AAStringValue.h"
#include "language/nodes/AATemplateValue.h"
#include "language/nodes/Negation.h"
#include "language/nodes/RangeFunctions.h"
#include "language/operators/ArithmeticOperators.h"
#include "language/operators/ComparisonOperators.h"
#include "language/operators/LogicalOperators.h"
#include "language/parser/AAInvalid.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "language/statements/AAIfExpression.h"

namespace weft {

namespace {

using F = AAValueFactory;
using Node = AAValueFactory::Node;

template <typename T>
void Literal(int code) {
    F::RegisterLiteral(code,
                       [](ExpressionToken const& token) { return std::make_unique<T>(token.AsString()); });
}

template <typename T>
void Unary(int code) {
    F::RegisterUnary(code, [](Node operand) { return std::make_unique<T>(operand.release()); });
}

template <typename T>
void Binary(int code) {
    F::RegisterBinary(
        code, [](Node left, Node right) { return std::make_unique<T>(left.release(), right.release()); });
}

}  // namespace

void RegisterExpressionNodes() {
    Literal<AAInvalid>(op::Invalid);
    Literal<AAStringValue>(op::String);
    Literal<AANumber>(op::Number);
    Literal<AABoolean>(op::Boolean);
    Literal<AATemplateValue>(op::Template);
    Literal<AAMatchValue>(op::Match);
    F::RegisterLiteral(op::Default,
                       [](ExpressionToken const&) { return std::make_unique<AADefaultValue>(); });
    F::RegisterQuoted(op::String, [](ExpressionToken const& token, char quote) {
        return std::make_unique<AAQuotedStringValue>(token.AsString(), quote);
    });
    F::RegisterReference(
        op::Attribute, [](ExpressionToken const& reference, ExpressionToken const& arguments) {
            return std::make_unique<AAAttributeValue>(reference.AsString(), arguments.AsString());
        });
    F::RegisterRegex(op::Regex, [](std::string const& word, std::string const& pattern, bool caseSensitive) {
        return std::make_unique<AARegexValue>(word, pattern, caseSensitive);
    });
    F::RegisterTernary(op::IfExpression, [](F::Node condition, F::Node then, F::Node otherwise) {
        return std::make_unique<AAIfExpression>(std::move(condition), std::move(then), std::move(otherwise));
    });
    Unary<AAEval>(op::Eval);
    Unary<AAAction>(op::Action);
    Unary<AAParenthetical>(op::Parenthetical);
    Unary<AANegate>(op::Negate);
    Unary<AANot>(op::Not);
    Unary<AAMod>(op::Mod);
    Unary<AABetween>(op::Between);
    Unary<AAPower>(op::Power);
    Unary<AALog>(op::Log);
    Unary<AASqrt>(op::Sqrt);
    Unary<AAAbs>(op::Abs);
    Unary<AASin>(op::Sin);
    Unary<AACos>(op::Cos);
    Unary<AATan>(op::Tan);
    Unary<AAArcTan>(op::ArcTan);
    Unary<AARadians>(op::Radians);
    Unary<AADegrees>(op::Degrees);
    Unary<AAExp>(op::Exp);
    Unary<AARound>(op::Round);
    Unary<AAFloor>(op::Floor);
    Unary<AACeil>(op::Ceil);
    Unary<AARand>(op::Rand);
    Binary<AAPlus>(op::Plus);
    Binary<AAMinus>(op::Minus);
    Binary<AAMultiply>(op::Multiply);
    Binary<AADivide>(op::Divide);
    Binary<AAOr>(op::Or);
    Binary<AAAnd>(op::And);
    Binary<AAEqual>(op::Equal);
    Binary<AANotEqual>(op::NotEqual);
    Binary<AALess>(op::Less);
    Binary<AALessEqual>(op::LessEqual);
    Binary<AAGreater>(op::Greater);
    Binary<AAGreaterEqual>(op::GreaterEqual);
}

}  // namespace weft
