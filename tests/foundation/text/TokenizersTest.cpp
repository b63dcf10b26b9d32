/*
 * Runs each tokenizer over small inputs and checks three things together: the token it returns,
 * the text it leaves unread and the error it sets. CutOne does this for a single token and
 * AllTokens collects tokens until the stream is used up. The tables show where the tokenizers
 * differ in their treatment of quotes, backslashes and the delimiter that ends a token.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/Parser.h"

namespace weft {
namespace {

// What one call of Token() gives, what it leaves in the stream and the error it sets.
struct Cut {
    std::string token;
    std::string rest;
    std::string error;
    // Comparing the three parts at once lets one EXPECT_EQ cover a whole table row.
    bool operator==(Cut const&) const = default;
};

// GoogleTest uses this operator to print a failing Cut in readable form; it is found because it
// sits in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, Cut const& cut) {
    return out << "token \"" << cut.token << "\", rest \"" << cut.rest << "\", error \"" << cut.error << "\"";
}

struct Case {
    std::string input;
    Cut expected;
};

// Builds the tokenizer on a fresh stream for each call, so no state carries over between rows.
// Further arguments follow the stream into the constructor, as the closing quote does for
// QuoteParser.
template <class Tokenizer, class... Arguments>
Cut CutOne(std::string const& input, Arguments... arguments) {
    std::istringstream stream(input);
    Tokenizer tokenizer(stream, arguments...);
    Cut cut;
    cut.token = tokenizer.Token();
    // The error is taken before Rest() reads on to the end, so it is the one that Token() left.
    cut.error = tokenizer.GetError();
    cut.rest = tokenizer.Rest();
    return cut;
}

// Asks good() before each token, so the loop ends once the tokenizer has used up its stream.
template <class Tokenizer>
std::vector<std::string> AllTokens(std::string const& input) {
    std::istringstream stream(input);
    Tokenizer tokenizer(stream);
    std::vector<std::string> tokens;
    while (tokenizer.good()) tokens.push_back(tokenizer.Token());
    return tokens;
}

const std::string kUnterminatedDouble = "unterminated expression: expected \"";

TEST(QuoteParserTest, DoubleQuote) {
    // Input starts after the opening quote. A quote inside the text is written either doubled or
    // after a backslash, and \n, \r and \t become control characters. A pair of backslashes and
    // unknown escapes keep their backslashes. If the closing quote is missing, the text read so
    // far is still returned beside the error.
    for (const Case& c : std::vector<Case>{
             {"a\\\"b\" rest", {"a\"b", " rest", ""}},
             {"a\"\"b\"x", {"a\"b", "x", ""}},
             {"\\n\\r\\t\"", {"\n\r\t", "", ""}},
             {"it\\'s\"", {"it's", "", ""}},
             {"a\\\\b\"", {"a\\\\b", "", ""}},
             {"a\\qb\"", {"a\\qb", "", ""}},
             {"\"", {"", "", ""}},
             {"abc", {"abc", "", kUnterminatedDouble}},
             {"ab\\", {"ab\\", "", kUnterminatedDouble}},
         }) {
        EXPECT_EQ(CutOne<QuoteParser>(c.input, '"'), c.expected) << c.input;
    }
}

TEST(QuoteParserTest, Apostrophe) {
    // The quote passed in is the one that closes or doubles. The other kind is ordinary text,
    // though a backslash before it is still removed.
    for (const Case& c : std::vector<Case>{
             {"it''s' x", {"it's", " x", ""}},
             {"say \"hi\"'", {"say \"hi\"", "", ""}},
             {"a\\\"b'", {"a\"b", "", ""}},
             {"open", {"open", "", "unterminated expression: expected '"}},
         }) {
        EXPECT_EQ(CutOne<QuoteParser>(c.input, '\''), c.expected) << c.input;
    }
}

TEST(TSVQuoteParserTest, DoubledQuotesOnlyNoEscapes) {
    // Backslashes are plain text here, so the quote after one closes the token. In the third row
    // the first two quotes make one and the third closes, leaving ",x".
    for (const Case& c : std::vector<Case>{
             {"a\"\"b\"\tnext", {"a\"b", "\tnext", ""}},
             {"a\\nb\\\"", {"a\\nb\\", "", ""}},
             {"\"\"\",x", {"\"", ",x", ""}},
             {"abc", {"abc", "", kUnterminatedDouble}},
         }) {
        EXPECT_EQ(CutOne<TSVQuoteParser>(c.input), c.expected) << c.input;
    }
}

TEST(LineParserTest, LinesEndAtEitherLineEnd) {
    // Carriage return and line feed each end a line by themselves, so a CR LF pair yields an extra
    // empty line between "two" and "three".
    EXPECT_EQ(AllTokens<LineParser>("one\ntwo\r\nthree"),
              (std::vector<std::string>{"one", "two", "", "three"}));
}

TEST(LineParserTest, QuotedSectionsAndBackslashes) {
    // Quotes are removed, and a line feed within them belongs to the line. A backslash before a
    // line feed keeps it in the line as well, and a pair of backslashes becomes one.
    for (const Case& c : std::vector<Case>{
             {"say \"a\nb\" ok\nnext", {"say a\nb ok", "next", ""}},
             {"a\\\nb\nc", {"a\nb", "c", ""}},
             {"a\\\\b", {"a\\b", "", ""}},
             // An apostrophe opens a quoted section too; its unterminated error stays inside.
             {"it's fine\nnext", {"its fine\nnext", "", ""}},
         }) {
        EXPECT_EQ(CutOne<LineParser>(c.input), c.expected) << c.input;
    }
}

TEST(EntityParserTest, NumericReferencesBecomeUTF8) {
    // Digits are read up to the first character that is not one, and the remainder to the
    // semicolon is dropped: "&#65abc;" gives A. The end of input may stand in for the semicolon.
    // The hexadecimal marker and digits may be in either case.
    for (const Case& c : std::vector<Case>{
             {"&#65;", {"A", "", ""}},
             {"caf&#233;", {"caf\xC3\xA9", "", ""}},
             {"&#x1F600;!", {"\xF0\x9F\x98\x80!", "", ""}},
             {"&#X41;&#x6a;", {"Aj", "", ""}},
             {"&#8364;", {"\xE2\x82\xAC", "", ""}},
             {"&#65abc;", {"A", "", ""}},
             {"&#66", {"B", "", ""}},
         }) {
        EXPECT_EQ(CutOne<EntityParser>(c.input), c.expected) << c.input;
    }
}

TEST(EntityParserTest, ReferencesThatNameNoCharacterStayAsWritten) {
    // D800 is half of a surrogate pair, and 1114112 is 0x110000, one past the last code point. The
    // long run of digits exceeds any built-in integer and must be refused instead of wrapping
    // round to some valid character.
    for (const Case& c : std::vector<Case>{
             {"&#;", {"&#;", "", ""}},
             {"&#x;", {"&#x;", "", ""}},
             {"&#abc;", {"&#abc;", "", ""}},
             {"&#xD800;", {"&#xD800;", "", ""}},
             {"&#1114112;", {"&#1114112;", "", ""}},
             {"&#99999999999999999999999;", {"&#99999999999999999999999;", "", ""}},
         }) {
        EXPECT_EQ(CutOne<EntityParser>(c.input), c.expected) << c.input;
    }
}

TEST(EntityParserTest, NamedReferencesAndStrayAmpersands) {
    // Named references pass through undecoded, and a space ends the search for a semicolon, so
    // stray ampersands in prose survive. An ampersand followed directly by a semicolon or by the
    // end of input yields nothing: "x&;y" gives "xy".
    for (const Case& c : std::vector<Case>{
             {"a &amp; b", {"a &amp; b", "", ""}},
             {"&amp", {"&amp", "", ""}},
             {"fish & chips", {"fish & chips", "", ""}},
             {"a&b c;d", {"a&b c;d", "", ""}},
             {"x&;y", {"xy", "", ""}},
             {"x&", {"x", "", ""}},
         }) {
        EXPECT_EQ(CutOne<EntityParser>(c.input), c.expected) << c.input;
    }
}

TEST(ParenParserTest, BalancedExpressions) {
    // The first character is dropped unchecked. Parentheses inside quotes or after a backslash do
    // not count towards the balance, and the quotes stay in the token. An apostrophe without a
    // partner does not hide the closing parenthesis. One caret directly after that parenthesis is
    // consumed as a delimiter, but not when a space comes between.
    for (const Case& c : std::vector<Case>{
             {"(a(b)c) d", {"a(b)c", " d", ""}},
             {"(a(b)c)^rest^", {"a(b)c", "rest^", ""}},
             {"(a) ^x", {"a", " ^x", ""}},
             {"(a\\)b)", {"a\\)b", "", ""}},
             {"(\"a)b\\\"\" c)", {"\"a)b\"\" c", "", ""}},
             {"('x)' c)", {"'x)' c", "", ""}},
             {"(a 'x)", {"a 'x", "", ""}},
             {"<a)>", {"a", ">", ""}},
             {"()", {"", "", ""}},
         }) {
        EXPECT_EQ(CutOne<ParenParser>(c.input), c.expected) << c.input;
    }
}

TEST(ParenParserTest, UnclosedParenthesis) {
    // The partial text is discarded when the balance is never reached, and empty input is reported
    // in the same way.
    for (std::string input : {"(abc", "(a(b)", "", "(\"a)"}) {
        Cut cut = CutOne<ParenParser>(input);
        EXPECT_EQ(cut.token, "") << input;
        EXPECT_EQ(cut.error, "unclosed parenthesis") << input;
    }
}

TEST(ParenParserTest, PreservingTheClosingDelimiter) {
    std::istringstream stream("(a)^rest");
    ParenParser parser(stream);
    // This must be set before Token(), which would otherwise consume the caret after the closing
    // parenthesis.
    parser.PreserveClosingTokenDelimiter(true);
    EXPECT_EQ(parser.Token(), "a");
    EXPECT_EQ(parser.Rest(), "^rest");
}

TEST(BraceParserTest, BalancedBlocks) {
    // White space at both ends of the block is trimmed. An escaped brace loses its backslash,
    // which the parenthesis tokenizer keeps. Double quotes hide a brace but apostrophes do not, so
    // "{'a}'}" ends at its first closing brace.
    for (const Case& c : std::vector<Case>{
             {"{ a {b} c } d", {"a {b} c", " d", ""}},
             {"{a\\}b}", {"a}b", "", ""}},
             {"{\"x}\" y}", {"\"x}\" y", "", ""}},
             {"{'a}'}", {"'a", "'}", ""}},
             {"{}", {"", "", ""}},
             {"{ \n }", {"", "", ""}},
         }) {
        EXPECT_EQ(CutOne<BraceParser>(c.input), c.expected) << c.input;
    }
}

TEST(BraceParserTest, UnclosedBrace) {
    for (std::string input : {"{a", "{a{b}", ""}) {
        Cut cut = CutOne<BraceParser>(input);
        EXPECT_EQ(cut.token, "") << input;
        EXPECT_EQ(cut.error, "unclosed brace") << input;
    }
}

TEST(DotParserTest, Designators) {
    // A token takes three separating dots and stops at a fourth, leaving it unread; an escaped dot
    // is not counted, so "a\.b.c.d.e" fits. A space ends the token and is consumed, while an
    // opening parenthesis is left. Quoted parts keep their quotes and spaces. An asterisk right
    // after a dot is a part of its own.
    for (const Case& c : std::vector<Case>{
             {"a.b.c.d.e", {"a.b.c.d", ".e", ""}},
             {"a.b(c)", {"a.b", "(c)", ""}},
             {"name rest", {"name", "rest", ""}},
             {"\"x.y z\".w", {"\"x.y z\".w", "", ""}},
             {"'x y'.w", {"'x y'.w", "", ""}},
             {"a\\.b.c.d.e.f", {"a.b.c.d.e", ".f", ""}},
             {".out.*.Name", {".out.*.Name", "", ""}},
             {"\\'a", {"'a", "", ""}},
             {"", {"", "", ""}},
         }) {
        EXPECT_EQ(CutOne<DotParser>(c.input), c.expected) << c.input;
    }
}

TEST(DotParserTest, OperatorsEndTheTokenAndStay) {
    // Each operator directly after a name ends the token and must still be readable afterwards, so
    // that the caller can act on it.
    for (char op : std::string("&*+-/(<=>|")) {
        std::string input = std::string("ab") + op + "c";
        EXPECT_EQ(CutOne<DotParser>(input), (Cut{"ab", std::string(1, op) + "c", ""})) << input;
    }
}

TEST(NumberParserTest, Numbers) {
    // A second decimal point ends the number, is consumed and sets the error, which leaves "3". A
    // sign is not part of a number, so "-3" gives an empty token and stays whole in the stream.
    for (const Case& c : std::vector<Case>{
             {"12.5.3", {"12.5", "3", "unexpected decimal"}},
             {"-3", {"", "-3", ""}},
             {"42abc", {"42", "abc", ""}},
             {".5", {".5", "", ""}},
             {"7 ", {"7", " ", ""}},
             {"", {"", "", ""}},
         }) {
        EXPECT_EQ(CutOne<NumberParser>(c.input), c.expected) << c.input;
    }
}

}  // namespace
}  // namespace weft
