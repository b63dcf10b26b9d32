/*
 * Turns template text into a tree of elements by recursive descent over one stream. DoParse looks
 * at the next character: a caret starts markup, and anything else is literal text up to the next
 * single caret. Markup is read as a name and optional arguments, from which Create makes the
 * element; an "if" then has IfParser read its clauses from the same stream. The helper parsers
 * share the stream position, so each must leave it exactly where the next one starts.
 */
#include "export/ExportElementParser.h"

#include <cctype>

#include "export/ExportElement.h"
#include "export/MarkupExportElement.h"

namespace weft {

namespace {

// Elements nested in arguments and conditionals nested in clauses are parsed by recursion;
// beyond this depth an element is written back as text, so no template can exhaust the stack.
constexpr int kMaxDepth = 200;
// One count per thread, so templates parsed at the same time do not add to each other's depth.
thread_local int depth = 0;

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

bool ExportElementParser::AtEnd() {
    return !GetStream().good() || GetStream().peek() == std::char_traits<char>::eof();
}

// The caller owns the result, which is null only when nothing is left to read.
ExportElement* ExportElementParser::Parse() {
    if (AtEnd()) return nullptr;
    ExportElement* container = CreateExportElement();
    Parse2(container);
    return container;
}

ExportElement* ExportElementParser::CreateExportElement() {
    return new ExportElement();
}

// Each pass uses up at least one character, a caret or literal text; the loop relies on that to
// end.
void ExportElementParser::Parse2(ExportElement* parent) {
    while (!AtEnd()) DoParse(parent);
}

void ExportElementParser::DoParse(ExportElement* parent) {
    if (GetStream().peek() == '^')
        ParseMarkupElement(parent);
    else
        AddLiteralElementTo(parent);
}

ExportElement* ExportElementParser::AddLiteralElementTo(ExportElement* parent) {
    if (AtEnd()) return nullptr;
    LiteralElementParser literal(GetStream());
    ExportElement* element = literal.Parse();
    if (parent != nullptr) parent->Add(element);
    return element;
}

ExportElement* ExportElementParser::ParseMarkupElement(ExportElement* parent) {
    std::istream& in = GetStream();
    in.get();
    int next = in.peek();
    // The first caret goes back so that the literal parser sees the pair and turns it into one
    // caret of text.
    if (next == '^') {
        in.unget();
        return AddLiteralElementTo(parent);
    }
    // A caret before white space starts no element: both characters are dropped, and "^ abc" gives
    // "abc".
    if (next != std::char_traits<char>::eof() && IsSpace(next)) {
        in.get();
        return AddLiteralElementTo(parent);
    }
    return AddExportElementTo(parent);
}

ExportElement* ExportElementParser::AddExportElementTo(ExportElement* parent) {
    ExportElementNameParser names(GetStream());
    std::string name = names.Token();
    std::string arguments;
    if (GetStream().peek() == '(') arguments = ParentheticalExpression();
    // Held through Create and the clause parsing, so nesting in arguments and in clauses counts
    // towards the same limit.
    Deeper deeper;
    ExportElement* element = Create(name, arguments);
    if (parent != nullptr) parent->Add(element);
    // Type 4 is a literal: an "if" that Create gave back as text takes no clauses, and what
    // follows stays with the parent.
    if (name == "if" && element->Type() != 4) {
        IfParser clauses(GetStream());
        clauses.Parse(element);
    }
    return element;
}

ExportElement* ExportElementParser::Create(std::string const& name, std::string const& arguments) {
    return MarkupExportElement::Create(name, arguments, GetStream()).release();
}

ExportElementParser::Deeper::Deeper() {
    ++depth;
}

ExportElementParser::Deeper::~Deeper() {
    --depth;
}

bool ExportElementParser::TooDeep() {
    return depth > kMaxDepth;
}

// Reads from the opening parenthesis to its match and returns what lies between, also using up a
// caret right after it. Parentheses inside quotes do not count: (f("a)b"))^ gives f("a)b").
std::string ExportElementParser::ParentheticalExpression() {
    std::istream& in = GetStream();
    in.get();
    std::string text;
    // Counts open parentheses and hides the thread's nesting count of the same name.
    int depth = 1;
    bool first = true;
    char quote = 0;
    char c;
    while (in.get(c)) {
        bool atStart = first;
        first = false;
        if (quote != 0) {
            if (c == '\\') {
                char e;
                if (!in.get(e)) break;
                if (e == 'n')
                    text += '\n';
                else if (e == 'r')
                    text += '\r';
                else if (e == 't')
                    text += '\t';
                else if (e == '"' || e == '\'')
                    text += e;
                else {
                    // An unknown escape keeps its backslash, so it reaches the later reader of the
                    // arguments unchanged.
                    text += '\\';
                    text += e;
                }
            } else if (c == quote && in.peek() == quote) {
                // A doubled quote stands for one quote character and does not close the string.
                in.get();
                text += quote;
            } else {
                text += c;
                if (c == quote) quote = 0;
            }
            continue;
        }
        // A single quote opens a string only as the very first character, so an apostrophe further
        // on stays plain text.
        if (c == '"' || (c == '\'' && atStart)) {
            quote = c;
            text += c;
        } else if (c == '\\') {
            text += c;
            // Outside quotes the escaped character is copied unexamined, so "\)" does not close
            // the arguments.
            if (in.get(c)) text += c;
        } else if (c == '(') {
            ++depth;
            text += c;
        } else if (c == ')') {
            if (--depth == 0) {
                if (in.peek() == '^') in.get();
                return text;
            }
            text += c;
        } else {
            text += c;
        }
    }
    // Reached only when the stream ends before the match, so the rest of the template has been
    // used up by now.
    if (quote != 0) Error(std::string("unterminated expression: expected ") + quote);
    Error("unclosed parenthesis");
    return {};
}

// The else or endif that ends a clause is also its last child. In "^if(x)^A^else^B^endif^C" the
// first clause holds A and the else, the second B and the endif, and C is left to the parent. A
// nested "if" has read its own endif before it returns here, so it cannot end the outer clause.
// The end of the text closes a clause too.
ExportElement* IfParser::Parse() {
    if (AtEnd()) return nullptr;
    ExportElement* clause = CreateExportElement();
    while (!AtEnd()) {
        if (GetStream().peek() == '^') {
            ExportElement* element = ParseMarkupElement(clause);
            if (element != nullptr && (element->IsElse() || element->IsEndif())) break;
        } else {
            AddLiteralElementTo(clause);
        }
    }
    return clause;
}

void IfParser::Parse(ExportElement* ifElement) {
    ExportElement* clause = Parse();
    if (clause == nullptr) return;
    ifElement->AddTrueClause(clause);
    if (clause->HasElse()) {
        if (ExportElement* otherwise = Parse()) ifElement->AddFalseClause(otherwise);
    }
}

ExportElement* LiteralElementParser::Parse() {
    return new LiteralElement(Token());
}

// A double caret becomes one; a single caret is put back for DoParse. "a^^b^title^" gives "a^b"
// and leaves "^title^".
std::string LiteralElementParser::Token() {
    std::istream& in = GetStream();
    std::string text;
    char c;
    while (in.get(c)) {
        if (c == '^') {
            if (in.peek() == '^') {
                in.get();
                text += '^';
                continue;
            }
            in.unget();
            break;
        }
        text += c;
    }
    return text;
}

bool ExportElementNameParser::IsNameCharacter(char character) {
    unsigned char c = static_cast<unsigned char>(character);
    // The range test keeps bytes of non-ASCII characters out of names, whatever the locale says.
    return c < 128 && (std::isalnum(c) || c == '_');
}

// Skips leading white space and lowers the case, so "^IF" and "^if" are the same. A closing caret
// is used up, while another ending character, such as "(", is put back for the caller to see.
std::string ExportElementNameParser::Token() {
    std::istream& in = GetStream();
    while (IsSpace(in.peek())) in.get();
    std::string name;
    char c;
    while (in.get(c)) {
        if (c == '^') break;
        if (!IsNameCharacter(c)) {
            in.unget();
            break;
        }
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace weft
