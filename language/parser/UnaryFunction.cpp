/*
 * Reads what follows a function keyword, a minus or a "not" sign and turns it into argument nodes.
 * The readers take a parenthesised group out of the parser's stream, so a call uses up the
 * arguments and a second reader would not find them again. Some split the group at commas and
 * parse the pieces, others keep it as raw text or parse it whole. The negations take an operand
 * token instead of a group.
 */
#include "language/parser/UnaryFunction.h"

#include <sstream>

#include "language/parser/AAValueFactory.h"
#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "model/expressions/Action.h"

namespace weft {

ArgList UnaryFunction::GetArguments(AgentActionExpressionParser& parser) {
    if (!parser.NextCharIs('(')) return ArgList();
    ParenParser group(parser.GetStream());
    return ArgList(group.Token(), ',');
}

std::unique_ptr<AAValue> UnaryFunction::SingleArgument(AgentActionExpressionParser& parser) {
    ArgList arguments = GetArguments(parser);
    // Arguments after the first are dropped: "abs(-3,4)" gives the tree for "-3".
    return AgentActionExpressionParser::Parse(arguments.empty() ? "0" : arguments.at(0), false);
}

std::unique_ptr<AAValue> UnaryFunction::OptionalArgument(AgentActionExpressionParser& parser) {
    ArgList arguments = GetArguments(parser);
    if (arguments.empty()) return nullptr;
    return AgentActionExpressionParser::Parse(arguments.at(0), false);
}

std::unique_ptr<AAValue> UnaryFunction::StringArgument(AgentActionExpressionParser& parser) {
    ArgList arguments = GetArguments(parser);
    if (arguments.empty()) return AAValueFactory::Create(op::Default, ExpressionToken());
    return StringConstant(arguments.at(0));
}

std::unique_ptr<AAValue> UnaryFunction::LiteralArguments(AgentActionExpressionParser& parser) {
    if (!parser.NextCharIs('(')) return StringConstant(std::string());
    ParenParser group(parser.GetStream());
    return StringConstant(group.Token());
}

std::unique_ptr<AAValue> UnaryFunction::Arguments(AgentActionExpressionParser& parser) {
    if (!parser.NextCharIs('('))
        return AgentActionExpressionParser::Parse(std::string(), parser.CaseSensitive());
    std::string group = parser.Token().AsString();
    // "(1,2)" becomes "1,2", whose comma then chains the arguments during parsing. The size test
    // keeps size() - 2 from wrapping round on a shorter text.
    std::string inside = group.size() >= 2 ? group.substr(1, group.size() - 2) : std::string();
    return AgentActionExpressionParser::Parse(inside, parser.CaseSensitive());
}

std::unique_ptr<AAValue> UnaryFunction::DesignatorAndArguments(ArgList const& arguments) {
    if (arguments.size() < 2) return nullptr;
    std::unique_ptr<AAValue> head = StringConstant(arguments.at(0));
    AAValue* last = head.get();
    // last is the tail of the chain, so the arguments all, $A and $B are linked in that order. An
    // argument that parses to null ends the loop, and those after it are left out.
    for (std::size_t i = 1; i < arguments.size() && last != nullptr; ++i) {
        std::unique_ptr<AAValue> argument = AgentActionExpressionParser::Parse(arguments.at(i), false);
        // Taken before release() empties argument.
        AAValue* next = argument.get();
        last->SetNext(argument.release());
        last = next;
    }
    return head;
}

std::unique_ptr<ExpressionElement> NegateFunction::Clone() const {
    return std::make_unique<NegateFunction>(text_);
}

std::unique_ptr<AAValue> NegateFunction::Parse(AgentActionExpressionParser& parser) const {
    std::unique_ptr<AAValue> operand = parser.Create(parser.Token());
    // A sign with no operand after it stands for itself, as text.
    if (!operand) return StringConstant(text_);
    return Create(op::Negate, std::move(operand));
}

std::unique_ptr<AAValue> NegateFunction::Parse2(AgentActionExpressionParser& parser,
                                                std::unique_ptr<AAValue>&) const {
    std::unique_ptr<AAValue> right = parser.Create(parser.Token());
    // The left side stays empty, as in InfixOperator; the tree passed in is not touched.
    return Create(op::Minus, nullptr, std::move(right));
}

std::unique_ptr<ExpressionElement> NotFunction::Clone() const {
    return std::make_unique<NotFunction>(text_);
}

// Only the operand is negated, but one dot operator right after it (with its arguments) is
// taken in, so that "!$A.contains(x)" negates the whole test.
std::unique_ptr<AAValue> NotFunction::Parse(AgentActionExpressionParser& parser) const {
    std::string operand = parser.Token().AsString();
    if (parser.NextCharIs('.')) {
        std::string dot = parser.Token().AsString();
        std::string group = parser.NextCharIs('(') ? parser.Token().AsString() : std::string();
        // "!$A.contains(x)" gives the operand "($A.contains(x))"; the added parentheses turn the
        // pieces back into one operand for Create.
        operand = "(" + operand + dot + group + ")";
    }
    std::unique_ptr<AAValue> node = parser.Create(operand);
    if (!node) return StringConstant(text_);
    return Create(op::Not, std::move(node));
}

}  // namespace weft
