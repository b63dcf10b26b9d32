/*
 * Checks how the text of one token is classified, and how the parser cuts an expression into such
 * tokens. The classification tests ask an ExpressionToken about numbers, operators, booleans and
 * operands, and cast its Element() to see which kind of element stands behind the text. Another
 * test covers who holds that element when tokens are copied, assigned or joined. The cutting test
 * calls Token() on a parser again and again until it returns an empty token.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/DotElement.h"
#include "language/parser/ExpressionToken.h"
#include "language/parser/LiteralElements.h"

namespace weft {
namespace {

struct Shape {
    char const* text;
    bool number;
    bool hex;
};

// The two flags are independent: "ff" is only hexadecimal, "1.5" only a number, "12" both. An
// inner space is accepted, a leading one is not. "1e5" passes as hex digits, not as an exponent.
TEST(ExpressionToken, RecognisesNumbersByTheirShape) {
    Shape const cases[] = {
        {"12", true, true},     {"-12", true, false},    {"1.5", true, false},  {".5", true, false},
        {"5.", true, false},    {"1 2", true, true},     {"#1a", true, true},   {"#FF00aa", true, true},
        {"ff", false, true},    {"1.2.3", false, false}, {"+5", false, false},  {"1e5", false, true},
        {"12px", false, false}, {"#", false, false},     {"#fg", false, false}, {"-", false, false},
        {".", false, false},    {" -5", false, false},   {"", false, false},
    };
    for (Shape const& each : cases) {
        ExpressionToken token(each.text);
        EXPECT_EQ(token.IsNumber(), each.number) << '"' << each.text << '"';
        EXPECT_EQ(token.IsHexNumber(), each.hex) << '"' << each.text << '"';
    }
}

TEST(ExpressionToken, TellsOperatorsDotsAndBooleans) {
    // The backquote makes this an operator even with a word behind it, whereas a leading "(", "."
    // or "^" does not.
    EXPECT_TRUE(ExpressionToken("`ls").IsOperator());
    EXPECT_TRUE(ExpressionToken("~").IsOperator());
    EXPECT_FALSE(ExpressionToken("(a)").IsOperator());
    EXPECT_FALSE(ExpressionToken(".size").IsOperator());
    EXPECT_FALSE(ExpressionToken("^x").IsOperator());
    EXPECT_FALSE(ExpressionToken("").IsOperator());
    EXPECT_TRUE(ExpressionToken(".5").IsDotOperator());
    EXPECT_TRUE(ExpressionToken("false").IsBoolean());
    // The match is case-sensitive.
    EXPECT_FALSE(ExpressionToken("True").IsBoolean());
    EXPECT_FALSE(ExpressionToken("FALSE").IsBoolean());
}

struct Kind {
    char const* text;
    bool canBeParsed;
    bool binary;
};

TEST(ExpressionToken, ElementsOpenOrContinueOperands) {
    // "-" can open an operand or continue one, while "!" and "~" only open and "+" only continues.
    // ".size" does both, but ".5" is a number and so only opens.
    Kind const cases[] = {
        {"-", true, true},    {"!", true, false},    {"~", true, false},    {"+", false, true},
        {",", false, true},   {"==", false, true},   {".size", true, true}, {".5", true, false},
        {"$A", true, false},  {"$1", true, false},   {"$", true, false},    {"(", true, false},
        {"(a)", true, false}, {"sqrt", true, false}, {"word", true, false}, {"", true, false},
    };
    for (Kind const& each : cases) {
        ExpressionToken token(each.text);
        EXPECT_EQ(token.CanBeParsed(), each.canBeParsed) << each.text;
        EXPECT_EQ(token.IsBinaryOperator(), each.binary) << each.text;
    }
    // The temporary token lives until the end of the full expression, which is long enough for
    // this cast. The element of ".size" is read in later statements, so that token needs a name.
    EXPECT_NE(dynamic_cast<MysteryElement const*>(&ExpressionToken("$").Element()), nullptr);
    EXPECT_NE(dynamic_cast<MysteryElement const*>(&ExpressionToken("(").Element()), nullptr);
    ExpressionToken size(".size");
    auto const* dot = dynamic_cast<DotElement const*>(&size.Element());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Name(), "size");
}

TEST(ExpressionToken, CopiesCloneTheElementWithItsQuote) {
    ExpressionToken quoted("\"a b\"");
    ExpressionToken copy(quoted);
    // Different addresses show that the copy has an element of its own.
    EXPECT_NE(&copy.Element(), &quoted.Element());
    auto const* element = dynamic_cast<StringElement const*>(&copy.Element());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Text(), "a b");
    EXPECT_EQ(element->Quote(), '"');

    ExpressionToken same("\"a b\"");
    ExpressionElement const* kept = &same.Element();
    same = quoted;
    // Assigning a token with the same text leaves the element in place, so a pointer taken before
    // the assignment stays valid.
    EXPECT_EQ(&same.Element(), kept);

    // Joining classifies the new text afresh: "+" alone is a binary operator, "+5" is not.
    ExpressionToken joined = ExpressionToken("+") + "5";
    EXPECT_EQ(joined.AsString(), "+5");
    EXPECT_FALSE(joined.IsBinaryOperator());
}

std::vector<std::string> Tokens(std::string const& text) {
    AgentActionExpressionParser parser(text, false);
    std::vector<std::string> tokens;
    for (;;) {
        std::string token = parser.Token().AsString();
        // The empty token marks the end of the input; the loop has no other way out.
        if (token.empty()) return tokens;
        tokens.push_back(token);
    }
}

TEST(ExpressionParser, CutsTokens) {
    struct Case {
        char const* text;
        std::vector<std::string> tokens;
    };
    // A dot before a letter starts a new token, so "3.format(x)" is cut after "3", but "3.14" and
    // even "1.2.3" stay whole. "!=" is one token while "&&" falls into two. Quotes and parentheses
    // are kept in the token; braces and the escaping backslash are dropped.
    Case const cases[] = {
        {"3.format(x)", {"3", ".format", "(x)"}},
        {"3.14+.5", {"3.14", "+", ".5"}},
        {"$Name.size.year", {"$Name", ".size", ".year"}},
        {"1.2.3", {"1.2.3"}},
        {"hello world+1", {"hello world", "+", "1"}},
        {"a != b <= c", {"a", "!=", "b", "<=", "c"}},
        {"$A && $B", {"$A", "&", "&", "$B"}},
        {"x;y", {"x;", "y"}},
        {"a\\+b", {"a+b"}},
        {"{ a; b }c", {"a; b", "c"}},
        {"\"it's\" 'say \"hi\"'", {"\"it's\"", "'say \"hi\"'"}},
        {"f(a, (b))", {"f", "(a, (b))"}},
        {"`ls -l", {"`", "ls", "-", "l"}},
        {"^value(x)^", {"^", "value", "(x)"}},
    };
    for (Case const& each : cases) EXPECT_EQ(Tokens(each.text), each.tokens) << each.text;
}

}  // namespace
}  // namespace weft
