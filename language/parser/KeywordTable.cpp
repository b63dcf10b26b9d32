// The keyword table: which element stands for a token's text.
#include <functional>
#include <unordered_map>

#include "foundation/text/Parser.h"
#include "language/parser/DotElement.h"
#include "language/parser/ExpressionElement.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/FunctionElements.h"
#include "language/parser/LiteralElements.h"
#include "language/parser/OperatorCode.h"
#include "language/parser/OperatorElements.h"

namespace weft {

namespace {

using Maker = std::function<std::unique_ptr<ExpressionElement>()>;
using Reader = FunctionElement::Reader;

// Both values are captured by copy, so the maker stays valid after the local array it was filled
// from is gone.
Maker Function(Reader reader, int code) {
    return [reader, code] { return std::make_unique<FunctionElement>(reader, code); };
}

// The keyword is kept as a pointer, which works because the callers pass string literals; a
// pointer into a temporary string would dangle once the table is built. With fewer arguments than
// minimum the element gives its syntax error node.
Maker Group(char const* keyword, std::size_t minimum, int code) {
    return [keyword, minimum, code] { return std::make_unique<GroupFunction>(keyword, minimum, code); };
}

template <typename Element>
Maker Make() {
    return [] { return std::make_unique<Element>(); };
}

Maker Infix(int code) {
    return [code] { return std::make_unique<InfixOperator>(code); };
}

// Function keywords and operators, matched exactly on the whole token.
std::unordered_map<std::string, Maker> const& Keywords() {
    using enum FunctionElement::Reader;
    // Built once, on the first call, under the language's guarantee for local statics, and const
    // from then on, so later lookups share it without a lock.
    static std::unordered_map<std::string, Maker> const table = [] {
        std::unordered_map<std::string, Maker> t;
        struct Entry {
            char const* keyword;
            Reader reader;
            int code;
        };
        // The match is exact and case counts, so each spelling that should work needs a row: "rgb"
        // and "RGB" share a code, as do "word" and "#word". A spelling without a row is no error;
        // Create lets it through as an ordinary word.
        Entry const functions[] = {
            // One argument, an expression.
            {"log", kSingleArgument, op::Log},
            {"sqrt", kSingleArgument, op::Sqrt},
            {"abs", kSingleArgument, op::Abs},
            {"cos", kSingleArgument, op::Cos},
            {"sin", kSingleArgument, op::Sin},
            {"tan", kSingleArgument, op::Tan},
            {"atan", kSingleArgument, op::ArcTan},
            {"exp", kSingleArgument, op::Exp},
            // Without an argument these ask about the note named "destination".
            {"visited", kOptionalArgument, op::Visited},
            {"unvisited", kOptionalArgument, op::Unvisited},
            {"degrees", kSingleArgument, op::Degrees},
            {"isbn10", kSingleArgument, op::ISBN10},
            {"isbn13", kSingleArgument, op::ISBN13},
            {"radians", kSingleArgument, op::Radians},
            {"round", kSingleArgument, op::Round},
            {"floor", kSingleArgument, op::Floor},
            {"ceil", kSingleArgument, op::Ceil},
            {"rand", kSingleArgument, op::Rand},
            {"count", kSingleArgument, op::Count},
            {"max", kSingleArgument, op::Max},
            {"min", kSingleArgument, op::Min},
            {"urlEncode", kSingleArgument, op::URLEncode},
            {"attributeEncode", kSingleArgument, op::AttributeEncode},
            {"jsonEncode", kSingleArgument, op::JSONEncode},
            {"escapeHTML", kSingleArgument, op::EscapeHTML},
            {"locale", kSingleArgument, op::Locale},
            {"utf8", kSingleArgument, op::UTF8},
            {"idEncode", kSingleArgument, op::IDEncode},
            {"lastWord", kSingleArgument, op::LastWord},
            {"firstWord", kSingleArgument, op::FirstWord},
            {"uppercase", kSingleArgument, op::Uppercase},
            {"upperCase", kSingleArgument, op::Uppercase},
            {"lowercase", kSingleArgument, op::Lowercase},
            {"loweCase", kSingleArgument, op::Lowercase},
            {"capitalize", kSingleArgument, op::Capitalize},
            {"play", kSingleArgument, op::Play},
            {"word", kSingleArgument, op::Word},
            {"#word", kSingleArgument, op::Word},
            // Arguments as one expression, chained at the commas.
            {"pow", kArguments, op::Power},
            {"distance", kArguments, op::Distance},
            {"notify", kArguments, op::Notify},
            {"twitter", kArguments, op::Twitter},
            {"interval", kArguments, op::Interval},
            {"mod", kArguments, op::Mod},
            {"rgb", kArguments, op::RGB},
            {"RGB", kArguments, op::RGB},
            {"brightness", kArguments, op::Brightness},
            {"saturation", kArguments, op::Saturation},
            {"hue", kArguments, op::Hue},
            {"date", kArguments, op::Date},
            {"list", kArguments, op::List},
            {"day", kArguments, op::Day},
            {"minute", kArguments, op::Minute},
            {"second", kArguments, op::Second},
            {"hour", kArguments, op::Hour},
            {"month", kArguments, op::Month},
            {"year", kArguments, op::Year},
            {"days", kArguments, op::Days},
            {"minutes", kArguments, op::Minutes},
            {"hours", kArguments, op::Hours},
            {"months", kArguments, op::Months},
            {"years", kArguments, op::Years},
            {"seconds", kArguments, op::Seconds},
            {"time", kArguments, op::Time},
            {"format", kArguments, op::Format},
            {"do", kArguments, op::Macro},
            {"speak", kArguments, op::Speak},
            {"substr", kArguments, op::Substring},
            {"first", kArguments, op::First},
            {"#first", kArguments, op::First},
            {"last", kArguments, op::Last},
            {"#last", kArguments, op::Last},
            {"linkedTo", kArguments, op::LinkedTo},
            {"#linkedTo", kArguments, op::LinkedTo},
            {"linkedFrom", kArguments, op::LinkedFrom},
            {"#linkedFrom", kArguments, op::LinkedFrom},
            {"linkTo", kArguments, op::LinkTo},
            {"linkToOriginal", kArguments, op::LinkToOriginal},
            {"linkFromOriginal", kArguments, op::LinkFromOriginal},
            {"unlinkTo", kArguments, op::UnlinkTo},
            {"linkFrom", kArguments, op::LinkFrom},
            {"unlinkFrom", kArguments, op::UnlinkFrom},
            {"indented", kArguments, op::Indented},
            {"#indented", kArguments, op::Indented},
            {"similarTo", kArguments, op::Similar},
            {"#similarTo", kArguments, op::Similar},
            {"between", kArguments, op::Between},
            {"#between", kArguments, op::Between},
            // The first argument is a path, kept as text.
            {"descendedFrom", kPathArgument, op::DescendedFrom},
            {"#descendedFrom", kPathArgument, op::DescendedFrom},
            {"inside", kPathArgument, op::Inside},
            {"#inside", kPathArgument, op::Inside},
            {"contains", kPathArgument, op::Contains},
            {"#contains", kPathArgument, op::Contains},
            // The whole parenthesised text, as text.
            {"guard", kLiteralArguments, op::GuardField},
        };
        // The key is copied into a std::string, while the maker keeps just the reader and the
        // code. emplace leaves an existing key alone, so of two rows with the same keyword the
        // first would win, silently.
        for (Entry const& entry : functions) t.emplace(entry.keyword, Function(entry.reader, entry.code));

        // The keyword is given twice: as the key to look up, and to the element, which puts it in
        // its error text.
        t.emplace("collect", Group("collect", 2, op::Collect));
        // Three here: the designator, the condition and the expression to collect, as in
        // collect_if(all, query, $Path).
        t.emplace("collect_if", Group("collect_if", 3, op::CollectIf));
        t.emplace("sum", Group("sum", 2, op::Sum));
        t.emplace("sum_if", Group("sum_if", 2, op::SumIf));
        t.emplace("avg", Group("avg", 2, op::Avg));
        t.emplace("avg_if", Group("avg_if", 2, op::AvgIf));
        t.emplace("every", Group("every", 2, op::Every));
        t.emplace("any", Group("any", 2, op::Any));

        t.emplace("find", Make<FindFunction>());
        t.emplace("links", Make<LinksFunction>());
        t.emplace("values", Make<ValuesFunction>());
        t.emplace("runCommand", Make<ShellFunction>());
        t.emplace("exportedString", Make<ExportFunction>());
        // Make cannot pass constructor arguments, so these two keywords share one class through
        // lambdas that supply the keyword and the code.
        t.emplace("eval", [] { return std::make_unique<EvalFunction>("eval", op::Eval); });
        t.emplace("action", [] { return std::make_unique<EvalFunction>("action", op::Action); });
        t.emplace("if", Make<IfFunction>());

        // From here on the keys are infix operators, which continue a tree through Parse2. "-" is
        // absent because it can also open an operand; Create handles it before the table is
        // searched.
        t.emplace(",", Make<CommaFunction>());
        t.emplace("+", Infix(op::Plus));
        t.emplace("*", Infix(op::Multiply));
        t.emplace("/", Infix(op::Divide));
        t.emplace("|", Infix(op::Or));
        t.emplace("&", Infix(op::And));
        t.emplace("<", Infix(op::Less));
        t.emplace("<=", Infix(op::LessEqual));
        t.emplace(">", Infix(op::Greater));
        t.emplace(">=", Infix(op::GreaterEqual));
        t.emplace("=", Infix(op::Equal));
        t.emplace("==", Infix(op::Equal));
        t.emplace("!=", Infix(op::NotEqual));
        return t;
    }();
    return table;
}

}  // namespace

// Chooses by the token's text alone, exact matches first and then tests on the first character.
// What fits none of them becomes a MysteryElement, so no token is rejected here and the result is
// never null.
std::unique_ptr<ExpressionElement> ExpressionElement::Create(std::string const& text) {
    // An empty token becomes an empty text, with '\0' for "no quote". Returning here also
    // guarantees that text.front() below has a character to read.
    if (text.empty()) return std::make_unique<StringElement>(std::string(), '\0');
    // The element needs the sign itself, since it falls back to it as a plain text when no operand
    // follows.
    if (text == "!" || text == "~") return std::make_unique<NotFunction>(text);
    // One element covers both uses of the minus: Parse negates the operand that follows, and
    // Parse2 subtracts when a tree already stands before it.
    if (text == "-") return std::make_unique<NegateFunction>(text);
    auto const& keywords = Keywords();
    // Exact words win over the forms below. The maker runs anew for each token, so elements are
    // never shared.
    if (auto found = keywords.find(text); found != keywords.end()) return found->second();
    char first = text.front();
    // These forms need a second character; a lone "$", quote or "(" skips the block and ends as a
    // MysteryElement.
    if (text.size() >= 2) {
        if (first == '$') {
            // One digit after the "$" decides: "$1" and "$12" are match groups, "$Name" is an
            // attribute.
            if (text[1] >= '0' && text[1] <= '9') return std::make_unique<MatchElement>(text);
            return std::make_unique<AttributeElement>(text);
        }
        // For 'ab' the size is 4, so substr(1, 2) gives ab. Two quotes alone give an empty text
        // that still remembers its quote. If the ends differ, the text falls through with its
        // quotes kept.
        if ((first == '"' || first == '\'') && text.back() == first)
            return std::make_unique<StringElement>(text.substr(1, text.size() - 2), first);
        if (first == '(') return std::make_unique<ParentheticalElement>(Parser::TrimParens(text));
    }
    if (first == '^') return std::make_unique<ExportTemplateElement>();
    if (first == '`') return std::make_unique<ShellElement>();
    if (first == '.') {
        // ".5" is a number and has to keep its dot, while ".contains" becomes a DotElement for
        // "contains". For a lone "." substr(1) is still valid and gives an empty view.
        if (ExpressionToken::IsNumber(std::string_view(text).substr(1)))
            return std::make_unique<MysteryElement>(text);
        return std::make_unique<DotElement>(text.substr(1));
    }
    return std::make_unique<MysteryElement>(text);
}

}  // namespace weft
