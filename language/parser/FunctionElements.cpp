/*
 * Turns function keywords into nodes by reading their arguments from the parser's stream.
 * Arguments are mostly taken as text first and then parsed by a separate parser, so a nested
 * expression cannot read past its own text. Functions with several arguments usually link the
 * resulting nodes through SetNext and pass the head as the single operand of the new node. Missing
 * required arguments give an invalid node that names the function.
 */
#include "language/parser/FunctionElements.h"

#include <sstream>

#include "language/parser/AAValueFactory.h"
#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "model/expressions/Action.h"

namespace weft {

namespace {

// Runs a fresh parser over the text; the stream of the calling parser does not move. The result
// may be null.
std::unique_ptr<AAValue> ParseText(std::string const& text, bool caseSensitive) {
    return AgentActionExpressionParser::Parse(text, caseSensitive);
}

// Appends a node to a chain; answers the new end, or null when there was nothing to append.
AAValue* Chain(AAValue* end, std::unique_ptr<AAValue> node) {
    AAValue* next = node.get();
    end->SetNext(node.release());
    return next;
}

}  // namespace

// The reader and the code are the whole state, so the copy parses exactly as the original does.
std::unique_ptr<ExpressionElement> FunctionElement::Clone() const {
    return std::make_unique<FunctionElement>(reader_, code_);
}

// One class serves many keywords: the reader chosen at construction decides how the argument is
// read, and the code decides which node is made from it.
std::unique_ptr<AAValue> FunctionElement::Parse(AgentActionExpressionParser& parser) const {
    switch (reader_) {
        case Reader::kSingleArgument:
            return Create(code_, SingleArgument(parser));
        case Reader::kOptionalArgument:
            return Create(code_, OptionalArgument(parser));
        case Reader::kArguments:
            return Create(code_, Arguments(parser));
        case Reader::kPathArgument:
            return Create(code_, StringArgument(parser));
        case Reader::kLiteralArguments:
            return Create(code_, LiteralArguments(parser));
    }
    return nullptr;
}

std::unique_ptr<ExpressionElement> GroupFunction::Clone() const {
    return std::make_unique<GroupFunction>(keyword_, minimum_, code_);
}

std::unique_ptr<AAValue> GroupFunction::Parse(AgentActionExpressionParser& parser) const {
    ArgList arguments = GetArguments(parser);
    // The arguments have been consumed by now, so parsing can continue after the group even when
    // the node is invalid.
    if (arguments.size() < minimum_) return Invalid(keyword_ + ": syntax error");
    return Create(code_, DesignatorAndArguments(arguments));
}

std::unique_ptr<ExpressionElement> EvalFunction::Clone() const {
    return std::make_unique<EvalFunction>(keyword_, code_);
}

std::unique_ptr<AAValue> EvalFunction::Parse(AgentActionExpressionParser& parser) const {
    ArgList arguments = GetArguments(parser);
    if (arguments.empty()) return Invalid(keyword_ + ": syntax error");
    // A single argument is parsed as an expression of its own. With two or more, the first is
    // treated as a designator for the others.
    if (arguments.size() == 1) return Create(code_, ParseText(arguments.at(0), parser.CaseSensitive()));
    return Create(code_, DesignatorAndArguments(arguments));
}

std::unique_ptr<ExpressionElement> FindFunction::Clone() const {
    return std::make_unique<FindFunction>();
}

std::unique_ptr<AAValue> FindFunction::Parse(AgentActionExpressionParser& parser) const {
    // The group is read from the parser's own stream, which therefore stands behind it afterwards.
    ParenParser group(parser.GetStream());
    std::string query = group.Token();
    bool flag = parser.CaseSensitive();
    // Builds the chain "all", query, "$Path", the form op::CollectIf takes as its one operand. The
    // head owns the chain, so the raw pointers stay valid while it is extended. If the query gives
    // no tree, Chain answers null and "$Path" is not appended.
    std::unique_ptr<AAValue> head = ParseText("all", flag);
    if (AAValue* end = head.get()) {
        if (AAValue* queryNode = Chain(end, ParseText(query, flag)))
            Chain(queryNode, ParseText("$Path", flag));
    }
    return Create(op::CollectIf, std::move(head));
}

std::unique_ptr<ExpressionElement> LinksFunction::Clone() const {
    return std::make_unique<LinksFunction>();
}

std::unique_ptr<AAValue> LinksFunction::Parse(AgentActionExpressionParser& parser) const {
    // Used when no group follows the keyword: "links.A" starts from "this", while "links(B).A"
    // starts from "B".
    std::string start = "this";
    if (parser.NextCharIs('(')) {
        ParenParser group(parser.GetStream());
        start = group.Token();
    }
    // The dot is checked before DotParser is made, because the path is required and must follow
    // directly after the keyword or its group.
    if (!parser.NextCharIs('.')) return Invalid("links: syntax error");
    DotParser dots(parser.GetStream());
    std::string path = dots.Token();
    if (!dots.OK() || path.empty()) return Invalid("links: syntax error");
    // Start and path are kept as text nodes and are not parsed as expressions here. The start
    // comes first in the chain and the path second.
    std::unique_ptr<AAValue> head = StringConstant(start);
    head->SetNext(StringConstant(path).release());
    return Create(op::Links, std::move(head));
}

std::unique_ptr<ExpressionElement> ValuesFunction::Clone() const {
    return std::make_unique<ValuesFunction>();
}

std::unique_ptr<AAValue> ValuesFunction::Parse(AgentActionExpressionParser& parser) const {
    ArgList arguments = GetArguments(parser);
    if (arguments.empty()) return Invalid("syntax error: values");
    bool flag = parser.CaseSensitive();
    std::unique_ptr<AAValue> designator;
    std::unique_ptr<AAValue> expression;
    // With one argument the expression applies to "all", which is parsed. With two, the first is
    // the designator and stays plain text, and only the second is parsed.
    if (arguments.size() == 1) {
        designator = ParseText("all", flag);
        expression = ParseText(arguments.at(0), flag);
    } else {
        designator = StringConstant(arguments.at(0));
        expression = ParseText(arguments.at(1), flag);
    }
    // The expression is released only when there is a node to take it; otherwise its unique_ptr
    // still frees it.
    if (designator) designator->SetNext(expression.release());
    return Create(op::Values, std::move(designator));
}

std::unique_ptr<ExpressionElement> ShellFunction::Clone() const {
    return std::make_unique<ShellFunction>();
}

std::unique_ptr<AAValue> ShellFunction::Parse(AgentActionExpressionParser& parser) const {
    ArgList arguments = GetArguments(parser);
    if (arguments.empty()) return Invalid("shell: syntax error");
    bool flag = parser.CaseSensitive();
    std::unique_ptr<AAValue> command = ParseText(arguments.at(0), flag);
    std::unique_ptr<AAValue> input;
    if (arguments.size() > 1) input = ParseText(arguments.at(1), flag);
    // The third argument hangs behind the second, so it is parsed only if the second gave a tree.
    // The command stays apart as the left operand.
    if (input && arguments.size() > 2) input->SetNext(ParseText(arguments.at(2), flag).release());
    return Create(op::Shell, std::move(command), std::move(input));
}

std::unique_ptr<ExpressionElement> ExportFunction::Clone() const {
    return std::make_unique<ExportFunction>();
}

std::unique_ptr<AAValue> ExportFunction::Parse(AgentActionExpressionParser& parser) const {
    ArgList arguments = GetArguments(parser);
    if (arguments.empty()) return Invalid("export: syntax error");
    return Create(op::Export, DesignatorAndArguments(arguments));
}

std::unique_ptr<ExpressionElement> IfFunction::Clone() const {
    return std::make_unique<IfFunction>();
}

// Three tokens: condition, then-part and one more, which is lost unless it is "else" (then a
// fourth token is the else-part).
std::unique_ptr<AAValue> IfFunction::Parse(AgentActionExpressionParser& parser) const {
    // The tokens are read in separate statements because their order in the stream matters, while
    // the evaluation order of call arguments is unspecified. Once they are plain texts, the three
    // parses below are independent of each other.
    std::string condition = parser.Token().AsString();
    std::string then = parser.Token().AsString();
    std::string otherwise;
    if (parser.Token().AsString() == "else") otherwise = parser.Token().AsString();
    // Calls the factory directly because the Create helpers of ExpressionElement take at most two
    // operands.
    return AAValueFactory::Create(op::IfExpression, ParseText(condition, false), ParseText(then, false),
                                  ParseText(otherwise, false));
}

}  // namespace weft
