/*
 * Turns the tokens that are neither keywords nor operators into tree nodes: quoted and plain
 * texts, attributes, match groups, parentheses, numbers and Booleans. Some elements need just the
 * text they hold, while others read on in the parser, so their Parse must run right after their
 * own token was taken. Clone copies what an element holds and nothing of the parser's position.
 */
#include "language/parser/LiteralElements.h"

#include "language/parser/AAValueFactory.h"
#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "model/expressions/Action.h"

namespace weft {

std::unique_ptr<ExpressionElement> StringElement::Clone() const {
    return std::make_unique<StringElement>(text_, quote_);
}

std::unique_ptr<AAValue> StringElement::Parse(AgentActionExpressionParser&) const {
    return AAValueFactory::Create(op::String, ExpressionToken(text_), quote_);
}

std::unique_ptr<ExpressionElement> AttributeElement::Clone() const {
    return std::make_unique<AttributeElement>(text_);
}

std::unique_ptr<AAValue> AttributeElement::Parse(AgentActionExpressionParser& parser) const {
    // Read now, so that the designator in "$Name(parent)" goes to the attribute and is not met as
    // the next token.
    std::string designator = parser.GetArguments();
    return AAValueFactory::Create(op::Attribute, ExpressionToken(text_), ExpressionToken(designator));
}

std::unique_ptr<ExpressionElement> MatchElement::Clone() const {
    return std::make_unique<MatchElement>(text_);
}

std::unique_ptr<AAValue> MatchElement::Parse(AgentActionExpressionParser&) const {
    return CreateLiteral(op::Match, ExpressionToken(text_));
}

std::unique_ptr<ExpressionElement> ParentheticalElement::Clone() const {
    return std::make_unique<ParentheticalElement>(text_);
}

// The inside is parsed as an expression of its own, with the outer parser's case setting passed
// on.
std::unique_ptr<AAValue> ParentheticalElement::Parse(AgentActionExpressionParser& parser) const {
    return ExpressionElement::Create(op::Parenthetical,
                                     AgentActionExpressionParser::Parse(text_, parser.CaseSensitive()));
}

std::unique_ptr<ExpressionElement> ExportTemplateElement::Clone() const {
    return std::make_unique<ExportTemplateElement>();
}

std::unique_ptr<AAValue> ExportTemplateElement::Parse(AgentActionExpressionParser& parser) const {
    // The "^" was already taken as the token, so it is put back in front of the template text.
    return ExpressionElement::Create(op::Template, "^" + parser.Rest());
}

std::unique_ptr<ExpressionElement> ShellElement::Clone() const {
    return std::make_unique<ShellElement>();
}

std::unique_ptr<AAValue> ShellElement::Parse(AgentActionExpressionParser& parser) const {
    std::string command = parser.Rest();
    return ExpressionElement::Create(op::Shell, parser.Create(command));
}

std::unique_ptr<ExpressionElement> MysteryElement::Clone() const {
    return std::make_unique<MysteryElement>(text_);
}

std::unique_ptr<AAValue> MysteryElement::Parse(AgentActionExpressionParser& parser) const {
    // The parenthesis decides first: "12(3)" is a pattern test on "12", while "12" alone is a
    // number.
    if (parser.NextCharIs('(')) {
        std::string pattern = parser.GetArguments();
        return AAValueFactory::CreateRegex(op::Regex, text_, pattern, parser.CaseSensitive());
    }
    ExpressionToken token(text_);
    if (token.IsNumber()) return CreateLiteral(op::Number, token);
    if (token.IsBoolean()) return CreateLiteral(op::Boolean, token);
    return StringConstant(text_);
}

}  // namespace weft
