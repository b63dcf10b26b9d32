/*
 * Connects operator codes to the node classes that implement them, by registering a maker for each
 * code with AAValueFactory. The elements of the parser know only codes, so this registration has
 * to run before a parse can obtain these nodes. The kind of registration fixes what a maker
 * receives: token text, one operand, two operands or three. It has to match the Create call the
 * element uses for that code.
 */
#include "language/parser/ExpressionNodes.h"

#include "language/collections/AACollect.h"
#include "language/collections/AALinks.h"
#include "language/collections/AAValues.h"
#include "language/collections/Aggregates.h"
#include "language/collections/ReadingTests.h"
#include "language/functions/WorldFunctions.h"
#include "language/lists/ListNodes.h"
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
#include "language/nodes/ValueFunctionNodes.h"
#include "language/operators/ArithmeticOperators.h"
#include "language/operators/ComparisonOperators.h"
#include "language/operators/LogicalOperators.h"
#include "language/parser/AAInvalid.h"
#include "language/parser/AAValueFactory.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "language/statements/AAIfExpression.h"
#include "language/text/TextNodes.h"

namespace weft {

namespace {

using F = AAValueFactory;
using Node = AAValueFactory::Node;

// Registers a node class that is built from the token's text alone. T needs a constructor that
// accepts a string; the token itself is not kept.
template <typename T>
void Literal(int code) {
    F::RegisterLiteral(code,
                       [](ExpressionToken const& token) { return std::make_unique<T>(token.AsString()); });
}

}  // namespace

void RegisterExpressionNodes() {
    Literal<AAInvalid>(op::Invalid);
    Literal<AAStringValue>(op::String);
    Literal<AANumber>(op::Number);
    Literal<AABoolean>(op::Boolean);
    Literal<AATemplateValue>(op::Template);
    Literal<AAMatchValue>(op::Match);
    // The default value carries no text, so the token is ignored and the Literal helper, which
    // passes the text on, does not fit.
    F::RegisterLiteral(op::Default,
                       [](ExpressionToken const&) { return std::make_unique<AADefaultValue>(); });
    // op::String gets a second maker here. A quoted text becomes a node that also knows its quote
    // character, while the literal maker above gives a plain AAStringValue.
    F::RegisterQuoted(op::String, [](ExpressionToken const& token, char quote) {
        return std::make_unique<AAQuotedStringValue>(token.AsString(), quote);
    });
    // The arguments reach the node as unparsed text beside the reference, not as a tree.
    F::RegisterReference(
        op::Attribute, [](ExpressionToken const& reference, ExpressionToken const& arguments) {
            return std::make_unique<AAAttributeValue>(reference.AsString(), arguments.AsString());
        });
    F::RegisterRegex(op::Regex, [](std::string const& word, std::string const& pattern, bool caseSensitive) {
        return std::make_unique<AARegexValue>(word, pattern, caseSensitive);
    });
    // Unary means one owned operand, not one argument. Several arguments arrive as nodes linked
    // through SetNext behind the first: FindFunction, for example, hands op::CollectIf a chain of
    // "all", the query and "$Path".
    F::RegisterUnary<AACollect>(op::Collect);
    F::RegisterUnary<AACollectIf>(op::CollectIf);
    F::RegisterUnary<AASum>(op::Sum);
    F::RegisterUnary<AAAvg>(op::Avg);
    F::RegisterUnary<AASumIf>(op::SumIf);
    F::RegisterUnary<AAAvgIf>(op::AvgIf);
    F::RegisterUnary<AAEvery>(op::Every);
    F::RegisterUnary<AAAny>(op::Any);
    F::RegisterUnary<AAValues>(op::Values);
    F::RegisterUnary<AALinks>(op::Links);
    F::RegisterUnary<AAGuardField>(op::GuardField);
    F::RegisterUnary<AAVisited>(op::Visited);
    F::RegisterUnary<AAUnvisited>(op::Unvisited);
    // The order condition, then, otherwise must stay the same as in IfFunction::Parse, since the
    // three operands have the same type and a swap would still compile.
    F::RegisterTernary(op::IfExpression, [](F::Node condition, F::Node then, F::Node otherwise) {
        return std::make_unique<AAIfExpression>(std::move(condition), std::move(then), std::move(otherwise));
    });
    F::RegisterUnary<AAEval>(op::Eval);
    F::RegisterUnary<AAAction>(op::Action);
    F::RegisterUnary<AAParenthetical>(op::Parenthetical);
    F::RegisterUnary<AANegate>(op::Negate);
    F::RegisterUnary<AANot>(op::Not);
    // These three are registered with a single operand, unlike the arithmetic operators below, so
    // whatever values they work on have to come within that operand.
    F::RegisterUnary<AAMod>(op::Mod);
    F::RegisterUnary<AABetween>(op::Between);
    F::RegisterUnary<AAPower>(op::Power);
    RegisterNumericFunctions();
    // Binary makers receive left before right, which matters for minus, divide and the ordering
    // comparisons.
    F::RegisterBinary<AAPlus>(op::Plus);
    F::RegisterBinary<AAMinus>(op::Minus);
    F::RegisterBinary<AAMultiply>(op::Multiply);
    F::RegisterBinary<AADivide>(op::Divide);
    F::RegisterBinary<AAOr>(op::Or);
    F::RegisterBinary<AAAnd>(op::And);
    F::RegisterBinary<AAEqual>(op::Equal);
    F::RegisterBinary<AANotEqual>(op::NotEqual);
    F::RegisterBinary<AALess>(op::Less);
    F::RegisterBinary<AALessEqual>(op::LessEqual);
    F::RegisterBinary<AAGreater>(op::Greater);
    F::RegisterBinary<AAGreaterEqual>(op::GreaterEqual);
    // The remaining groups register their own nodes, so a code without a line in this function may
    // come from one of them.
    RegisterWorldFunctions();
    RegisterValueFunctionNodes();
    RegisterTextNodes();
    RegisterListNodes();
}

}  // namespace weft
