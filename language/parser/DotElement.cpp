/*
 * Builds the node of an operator written after a dot. A static table maps the operator's name to
 * the way its argument is read from the parser's stream, its operator code and the shape of the
 * node. Parse2 looks the name up, reads the argument first and then asks the node factory for the
 * node, whose left operand is still null until the parser composes it with the tree. A further
 * operator of an existing kind needs a table row and a maker registered for its code.
 */
#include "language/parser/DotElement.h"

#include <unordered_map>

#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "language/parser/UnaryFunction.h"
#include "model/expressions/Action.h"

namespace weft {

namespace {

enum class Argument {
    kNone,       // nothing is read; a following group stops the parse
    kIgnored,    // a following group is read and dropped
    kArguments,  // a following group, parsed
    kNextToken,  // the next token, whatever it is
};

// Selects the Create overload that makes the node. kOneOperand passes no argument on, so a row
// that reads one with kArguments or kNextToken has to use one of the other two forms, or the
// parsed argument would be dropped.
enum class Form { kOneOperand, kTwoOperands, kFlagged };

struct DotOperator {
    Argument argument;
    int code;
    Form form;
};

// The table is built on the first call and only read afterwards. Names are stored without the dot
// and matched exactly, letter case included: "beginsWith" is found, "beginswith" is not.
std::unordered_map<std::string, DotOperator> const& DotOperators() {
    using enum Argument;
    using enum Form;
    static std::unordered_map<std::string, DotOperator> const table = {
        {"contains", {kNextToken, op::DotContains, kFlagged}},
        {"icontains", {kNextToken, op::DotContains, kFlagged}},
        {"format", {kArguments, op::DotFormat, kTwoOperands}},
        {"max", {kArguments, op::DotMax, kTwoOperands}},
        {"min", {kArguments, op::DotMin, kTwoOperands}},
        {"count", {kArguments, op::DotCount, kTwoOperands}},
        {"beginsWith", {kArguments, op::DotBeginsWith, kFlagged}},
        {"endsWith", {kArguments, op::DotEndsWith, kFlagged}},
        {"toNumber", {kNone, op::ToNumber, kOneOperand}},
        {"size", {kNone, op::Size, kOneOperand}},
        {"empty", {kNone, op::Empty, kOneOperand}},
        {"substr", {kArguments, op::DotSubstring, kTwoOperands}},
        {"tr", {kArguments, op::Tr, kTwoOperands}},
        {"replace", {kArguments, op::Replace, kTwoOperands}},
        {"split", {kArguments, op::Split, kTwoOperands}},
        {"at", {kArguments, op::At, kTwoOperands}},
        {"intersect", {kArguments, op::Intersect, kTwoOperands}},
        {"sort", {kArguments, op::Sort, kTwoOperands}},
        {"isort", {kArguments, op::SortCaseInsensitive, kTwoOperands}},
        {"nsort", {kArguments, op::SortNumeric, kTwoOperands}},
        {"unique", {kArguments, op::Unique, kTwoOperands}},
        {"reverse", {kNone, op::Reverse, kOneOperand}},
        {"paragraphs", {kArguments, op::Paragraphs, kTwoOperands}},
        {"words", {kArguments, op::Words, kTwoOperands}},
        {"lowercase", {kIgnored, op::Lowercase, kOneOperand}},
        {"uppercase", {kIgnored, op::Uppercase, kOneOperand}},
        {"capitalize", {kIgnored, op::Capitalize, kOneOperand}},
        {"speak", {kNextToken, op::Speak, kTwoOperands}},
        {"play", {kIgnored, op::Play, kOneOperand}},
        {"json", {kNone, op::JSONEncode, kOneOperand}},
        {"year", {kNone, op::Year, kOneOperand}},
        {"month", {kNone, op::Month, kOneOperand}},
        {"day", {kNone, op::Day, kOneOperand}},
        {"hour", {kNone, op::Hour, kOneOperand}},
        {"minute", {kNone, op::Minute, kOneOperand}},
        {"second", {kNone, op::Second, kOneOperand}},
        {"weekday", {kNone, op::Weekday, kOneOperand}},
        {"red", {kNone, op::Red, kOneOperand}},
        {"blue", {kNone, op::Blue, kOneOperand}},
        {"green", {kNone, op::Green, kOneOperand}},
        {"hue", {kNone, op::DotHue, kOneOperand}},
        {"saturation", {kNone, op::DotSaturation, kOneOperand}},
        {"brightness", {kNone, op::DotBrightness, kOneOperand}},
        {"precision", {kArguments, op::Precision, kTwoOperands}},
    };
    return table;
}

}  // namespace

// The name is the element's whole state; table data is looked up again at each parse. Copying an
// ExpressionToken relies on this.
std::unique_ptr<ExpressionElement> DotElement::Clone() const {
    return std::make_unique<DotElement>(name_);
}

// The node is made without its left operand: composing it with the tree gives it the tree, or
// the root's right operand when the root binds more loosely.
std::unique_ptr<AAValue> DotElement::Parse2(AgentActionExpressionParser& parser,
                                            std::unique_ptr<AAValue>&) const {
    auto const& table = DotOperators();
    auto found = table.find(name_);
    // An unknown name leaves the stream untouched, so a group written after it is still there for
    // the next read.
    if (found == table.end()) return StringConstant(name_);
    DotOperator const& dot = found->second;
    std::unique_ptr<AAValue> argument;
    switch (dot.argument) {
        case Argument::kNone:
            break;
        case Argument::kIgnored:
            // The test comes first because Token would otherwise consume whatever follows, such as
            // the next operator, when no group is written.
            if (parser.NextCharIs('(')) parser.Token();
            break;
        case Argument::kArguments:
            argument = UnaryFunction::Arguments(parser);
            break;
        case Argument::kNextToken:
            // Takes exactly one token as the operand; anything after that token stays in the
            // stream for the caller.
            argument = parser.Create(parser.Token());
            break;
    }
    switch (dot.form) {
        case Form::kOneOperand:
            // The empty pointer is spelled with its type because a bare nullptr would fit both the
            // node and the text overload of Create.
            return Create(dot.code, std::unique_ptr<AAValue>());
        case Form::kTwoOperands:
            return Create(dot.code, nullptr, std::move(argument));
        case Form::kFlagged:
            // .contains follows the parse's case flag (inverted: a case-sensitive parse ignores
            // case); .icontains always ignores case; the others always heed it.
            bool flag = dot.code != op::DotContains || (name_ == "contains" && !parser.CaseSensitive());
            // Both contains operators share one code, so the name tells them apart. With
            // CaseSensitive() false, "contains" gives false || (true && true), so the flag is
            // true; "icontains" gives false || (false && true), so it is false.
            return Create(dot.code, nullptr, std::move(argument), flag);
    }
    return nullptr;
}

}  // namespace weft
