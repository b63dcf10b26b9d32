/*
 * Turns the text of one statement into a statement object, chosen by its first token or two. Parse
 * counts its nesting, makes a parser for the text and runs Statement, which pulls pieces off the
 * stream through Token; Token hands quoted and bracketed text to its own readers and leaves the
 * rest to Word. The depth is kept per thread, while the installed "each" maker is shared between
 * threads behind a lock.
 */
#include "language/statements/AgentActionParser.h"

#include <mutex>

#include "language/statements/AAAssign.h"
#include "language/statements/AAExpressionToken.h"
#include "language/statements/AAIf.h"
#include "language/statements/AAVars.h"
#include "language/statements/AgentActionOperatorParser.h"
#include "language/statements/GuardedAssign.h"
#include "model/expressions/Action.h"

namespace weft {

namespace {

// The statements being parsed on this thread, each body inside its statement.
thread_local int gDepth = 0;

// Counts one Parse for as long as it lives, so the early return for a text nested too deeply gives
// its level back too.
class DepthScope {
public:
    DepthScope() { ++gDepth; }
    ~DepthScope() { --gDepth; }
    DepthScope(DepthScope const&) = delete;
    DepthScope& operator=(DepthScope const&) = delete;

    // The constructor has already counted this statement: with a limit of 256, the 256th level
    // passes and the 257th is refused.
    bool TooDeep() const { return gDepth > AgentActionParser::kMaxNesting; }
};

std::mutex gEachLock;
AgentActionParser::EachMaker gEach;

std::unique_ptr<AAToken> CreateEach(std::unique_ptr<AAValue> list, std::string const& variable,
                                    std::shared_ptr<Action> body) {
    AgentActionParser::EachMaker maker;
    {
        // Copied under the lock but called outside it, so a maker that itself parses an "each"
        // does not lock the mutex twice.
        std::lock_guard guard(gEachLock);
        maker = gEach;
    }
    if (!maker) return nullptr;
    return maker(std::move(list), variable, std::move(body));
}

std::unique_ptr<AAToken> ExpressionStatement(std::string const& text) {
    std::unique_ptr<AAValue> tree = Action::ParseExpression(text, false);
    if (!tree) return nullptr;
    return std::make_unique<AAExpressionToken>(std::move(tree));
}

// "list.each(variable)": the list expression is what stands before ".each", the variable what
// stands between "each(" and the last character.
std::unique_ptr<AAToken> Each(std::string const& head, std::string const& body) {
    // For "$List.each(x)", at is 6, the list is the first 5 characters, from is 11 and the size
    // 13, which leaves one character, "x".
    std::size_t const at = head.find("each(");
    std::string const list = at == 0 ? std::string() : head.substr(0, at - 1);
    std::size_t const from = at + 5;
    std::string const variable =
        head.size() > from ? Parser::Trim(head.substr(from, head.size() - 1 - from)) : "";
    return CreateEach(Action::ParseExpression(list, false), variable, Action::Create(body));
}

}  // namespace

// ExpressionText is the first base in the class, so its text exists before Parser takes hold of
// it; swapping the bases would break that.
AgentActionParser::AgentActionParser(std::string const& text)
    : ExpressionText(text), Parser(ExpressionText::text) {}

std::unique_ptr<AAToken> AgentActionParser::Parse(std::string const& text) {
    DepthScope depth;
    if (depth.TooDeep()) return nullptr;
    AgentActionParser parser(text);
    return parser.Statement();
}

void AgentActionParser::InstallEach(EachMaker maker) {
    std::lock_guard guard(gEachLock);
    gEach = std::move(maker);
}

// Looks at one character only: a lone "|" or "&" also counts, and the operator reader then gives
// the empty text and an error.
bool AgentActionParser::IsOperator() {
    return NextCharIs('=') || NextCharIs('|') || NextCharIs('&');
}

// A reader without an error leaves an earlier one standing.
void AgentActionParser::Keep(Parser const& reader) {
    if (!reader.GetError().empty()) Error(reader.GetError());
}

std::string AgentActionParser::Token() {
    while (NextCharIsSpace()) GetStream().get();
    if (IsOperator()) {
        AgentActionOperatorParser reader(GetStream());
        std::string op = reader.Token();
        Keep(reader);
        return op;
    }
    if (IsQuotedString()) {
        // The opening quote is consumed here, while the brace and parenthesis readers below start
        // at their opening bracket.
        GetStream().get();
        QuoteParser reader(GetStream(), '"');
        std::string quoted = reader.Token();
        Keep(reader);
        return quoted;
    }
    if (NextCharIs('{')) {
        BraceParser reader(GetStream());
        std::string block = reader.Token();
        Keep(reader);
        return block;
    }
    if (NextCharIs('(')) {
        ParenParser reader(GetStream());
        std::string group = reader.Token();
        Keep(reader);
        return "(" + group + ")";
    }
    return Word();
}

std::string AgentActionParser::Word() {
    std::string word;
    char c;
    while (Read(&c)) {
        // A single "&" or "|" stays in the word; for "$A|=3" the word ends as "$A" and the "|"
        // goes back for the next Token.
        bool const assigning = (c == '&' || c == '|') && NextCharIs('=');
        if (assigning || c == '=' || c == '{') {
            GetStream().unget();
            return Trim(word);
        }
        if (c == '(') {
            GetStream().unget();
            ParenParser reader(GetStream());
            word += "(" + reader.Token() + ")";
            Keep(reader);
            continue;
        }
        if (c == '\\') {
            if (ReadRaw(&c)) word += c;
            continue;
        }
        word += c;
        // Without this stop, "if(...)" would take its condition into the word and "var x=1" would
        // give "var x".
        if (word == "if" || word == "var") return word;
    }
    return Trim(word);
}

std::unique_ptr<AAToken> AgentActionParser::Statement() {
    std::string const first = Token();
    if (first.find(".each(") != std::string::npos) return Each(first, Token());
    if (first == "if") {
        std::string const condition = Token();
        std::string const then = Token();
        std::string const h = Token();
        if (h == "else") return std::make_unique<AAIf>(condition, then, Token());
        if (h.empty()) return std::make_unique<AAIf>(condition, then, std::string());
        return nullptr;
    }
    if (first == "var") return std::make_unique<AAVars>(Token());
    std::string const op = Token();
    if (op.empty()) {
        // Nothing follows the first token, so only a call can have an effect; a bare name gives no
        // statement.
        if (first.find('(') == std::string::npos) return nullptr;
        return ExpressionStatement(first);
    }
    // Taken whole rather than by Token, so quotes, braces and "=" on the right side stay as
    // written.
    std::string const rest = Trim(Rest());
    switch (op.front()) {
        case '&':
            return std::make_unique<AAAndAssign>(first, rest);
        case '=':
            return std::make_unique<AAAssign>(first, rest);
        case '|':
            return std::make_unique<AAOrAssign>(first, rest);
        // Quoted text comes here as well: "hi".speak() gives hi and .speak(), and the quotes Token
        // removed are put back before parsing.
        default:
            // A word followed by a brace block.
            return ExpressionStatement("\"" + first + "\"" + op + rest);
    }
}

}  // namespace weft
