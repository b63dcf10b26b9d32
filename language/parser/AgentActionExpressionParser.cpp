#include "language/parser/AgentActionExpressionParser.h"

#include <cctype>

#include "language/parser/AAValueFactory.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/OperatorCode.h"
#include "model/expressions/Action.h"

namespace weft {

namespace {

// How far the parses on this thread are nested, how many operators the outermost parse has
// composed so far, and whether it went past the limit somewhere.
struct Nesting {
    int depth = 0;
    int operators = 0;
    bool overflowed = false;
};

thread_local Nesting gNesting;

class NestingScope {
public:
    NestingScope() { ++gNesting.depth; }
    ~NestingScope() {
        if (--gNesting.depth == 0) gNesting = Nesting();
    }
    NestingScope(NestingScope const&) = delete;
    NestingScope& operator=(NestingScope const&) = delete;

    bool TooDeep() const { return gNesting.depth > AgentActionExpressionParser::kMaxNesting; }
    bool Outermost() const { return gNesting.depth == 1; }
};

constexpr char kTooDeep[] = "nesting too deep";

bool IsLetter(int c) {
    return c != std::char_traits<char>::eof() && std::isalpha(c) != 0;
}

// A point followed by a name; a point before digits starts a number instead.
bool IsDotOperatorName(std::string const& word) {
    return word.size() > 1 && word.front() == '.' && (word[1] < '0' || word[1] > '9');
}

}  // namespace

AgentActionExpressionParser::AgentActionExpressionParser(std::string const& text, bool caseSensitive)
    : ExpressionText(text), Parser(ExpressionText::text), caseSensitive_(caseSensitive) {}

std::unique_ptr<AAValue> AgentActionExpressionParser::Parse(std::string const& text, bool caseSensitive) {
    NestingScope scope;
    if (scope.TooDeep())
        return AAValueFactory::Create(op::Invalid, ExpressionToken("syntax error: nesting too deep"));
    // Each comma hands the rest of the text to an expression of its own, chained after the
    // one before; they are parsed in turn here rather than one inside the other.
    std::unique_ptr<AAValue> head;
    AAValue* last = nullptr;
    std::string rest = text;
    bool flag = caseSensitive;
    for (;;) {
        AgentActionExpressionParser parser(rest, flag);
        std::unique_ptr<AAValue> tree = parser.Parse();
        AAValue* current = tree.get();
        if (last == nullptr) {
            head = std::move(tree);
        } else {
            last->SetNext(tree.release());
        }
        if (current == nullptr || !parser.hasChained_) break;
        last = current;
        rest = std::move(parser.chained_);
        flag = false;
    }
    // A tree cut short at the operator limit would evaluate to something else entirely.
    if (scope.Outermost() && gNesting.overflowed)
        return AAValueFactory::Create(op::Invalid, ExpressionToken("syntax error: nesting too deep"));
    return head;
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Parse() {
    ExpressionToken first = Token();
    if (first.empty()) return AAValueFactory::Create(op::Default, first);
    if (first.CanBeParsed()) tree_ = first.Parse(this);
    // A leading operator character is glued to its operand: "+5" is one token.
    if (!tree_ && first.IsOperator()) first = first + Token().AsString();
    if (!tree_) tree_ = Create(first);
    while (!hasChained_) {
        SkipWhiteSpace();
        ExpressionToken token = Token();
        if (token.empty()) break;
        if (token.IsBinaryOperator()) {
            std::unique_ptr<AAValue> node = token.Parse2(this, tree_);
            if (!node) {
                Error("Unexpected operator " + token.AsString());
                break;
            }
            if (!Compose(std::move(node))) break;
        } else if (token.IsDotOperator()) {
            if (!Compose(token.Parse2(this, tree_))) break;
        } else {
            Error("Unexpected operator " + token.AsString());
            break;
        }
    }
    return std::move(tree_);
}

ExpressionToken AgentActionExpressionParser::Token() {
    SkipWhiteSpace();
    std::istream& stream = GetStream();
    int next = stream.peek();
    if (next == std::char_traits<char>::eof()) return ExpressionToken();
    char c = static_cast<char>(next);
    if (c == '^' || c == '`') {
        ReadRaw(&c);
        return ExpressionToken(std::string(1, c));
    }
    if (c == '(') {
        ParenParser group(stream);
        std::string content = group.Token();
        if (!group.OK()) Error(group.GetError());
        return ExpressionToken("(" + content + ")");
    }
    if (c == '{') {
        BraceParser block(stream);
        std::string content = block.Token();
        if (!block.OK()) Error(block.GetError());
        return ExpressionToken(content);
    }
    if (c == '"' || c == '\'') {
        ReadRaw(&c);
        QuoteParser quoted(stream, c);
        std::string content = quoted.Token();
        if (!quoted.OK()) Error(quoted.GetError());
        return ExpressionToken(c + content + c);
    }
    if (ExpressionToken::IsOperator(c)) {
        ReadRaw(&c);
        std::string text(1, c);
        if ((c == '!' || c == '<' || c == '=' || c == '>') && NextCharIs('=')) {
            ReadRaw(&c);
            text += c;
        }
        return ExpressionToken(text);
    }
    return ExpressionToken(Word());
}

// A word runs to an operator character or an opening parenthesis or brace and may hold blanks;
// a dot operator's name also ends at a quote. A point belongs to a number ("3.14", ".5") or
// starts a dot operator (".size"); after other characters, or between a number and a name
// ("3.format"), it ends the word.
std::string AgentActionExpressionParser::Word() {
    std::istream& stream = GetStream();
    std::string word;
    bool onlyDigits = true;
    for (;;) {
        int next = stream.peek();
        if (next == std::char_traits<char>::eof()) break;
        char c = static_cast<char>(next);
        if (ExpressionToken::IsOperator(c) || c == '(' || c == '{') break;
        // A quote after a dot operator's name starts its argument: .contains "x".
        if ((c == '"' || c == '\'') && IsDotOperatorName(word)) break;
        if (c == '.') {
            if (!onlyDigits) break;
            ReadRaw(&c);
            if (!word.empty() && IsLetter(stream.peek())) {
                stream.unget();
                break;
            }
            word += c;
            continue;
        }
        Read(&c);
        if (c == ';') {
            word += c;
            break;
        }
        if (c == '\\') {
            if (Read(&c)) word += c;
            continue;
        }
        word += c;
        if (c < '0' || c > '9') onlyDigits = false;
    }
    return Trim(word);
}

void AgentActionExpressionParser::SkipWhiteSpace() {
    std::istream& stream = GetStream();
    while (std::isspace(stream.peek()) != 0) stream.get();
}

bool AgentActionExpressionParser::Compose(std::unique_ptr<AAValue> node) {
    if (!node) return true;
    if (!tree_) {
        tree_ = std::move(node);
        return true;
    }
    if (++gNesting.operators > kMaxOperators) {
        gNesting.overflowed = true;
        Error(kTooDeep);
        return false;
    }
    // Only the root and its right operand are looked at: a node that binds more tightly than
    // the root takes the root's right operand as its left one.
    // Replacing an operand hands the previous one back, so each move passes ownership on.
    // A leaf is its own right operand and is never descended into.
    if (tree_->Priority() < node->Priority() && tree_->Right() != tree_.get()) {
        AAValue* right = tree_->Right();
        AAValue* moved = node.release();
        tree_->SetRight(moved);
        moved->SetLeft(right);
    } else {
        node->SetLeft(tree_.release());
        tree_ = std::move(node);
    }
    return true;
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Create(std::string const& text) {
    return Create(ExpressionToken(text));
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Create(ExpressionToken const& token) {
    if (!OK()) return AAValueFactory::Create(op::Invalid, ExpressionToken("syntax error: " + GetError()));
    if (token.empty()) return AAValueFactory::Create(op::Invalid, ExpressionToken("syntax error"));
    if (token.CanBeParsed()) {
        NestingScope scope;
        if (scope.TooDeep()) {
            Error(kTooDeep);
            return AAValueFactory::Create(op::Invalid, ExpressionToken("syntax error: nesting too deep"));
        }
        return token.Parse(this);
    }
    if (token.IsNumber()) return AAValueFactory::Create(op::Number, token);
    if (token.IsBoolean()) return AAValueFactory::Create(op::Boolean, token);
    return AAValueFactory::Create(op::String, token);
}

std::string AgentActionExpressionParser::GetArguments() {
    if (GetStream().fail()) return std::string();
    SkipWhiteSpace();
    if (!NextCharIs('(')) return std::string();
    std::istringstream group(Token().AsString());
    ParenParser paren(group);
    std::string content = paren.Token();
    if (!paren.OK()) Error("unterminated argument list");
    return content;
}

}  // namespace weft
