/*
 * Exercises the stream reader that the tokenizers build on, together with its static helpers for
 * cleaning up strings. The reader tests wrap a string stream, take some characters and then use
 * Rest() to show exactly where reading stopped. The helper tests run tables of input and expected
 * output and need no stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/Parser.h"

namespace weft {
namespace {

struct TextCase {
    std::string text;
    std::string expected;
};

TEST(ParserTest, ReadsWhiteSpaceToo) {
    std::istringstream stream(" a");
    Parser parser(stream);
    char c;
    ASSERT_TRUE(parser.ReadRaw(&c));
    EXPECT_EQ(c, ' ');
}

TEST(ParserTest, ReadTakesAPairOfBackslashesAsOne) {
    // After the compiler has resolved the escapes the stream holds five characters: three
    // backslashes, x and one more backslash.
    std::istringstream stream("\\\\\\x\\");
    Parser parser(stream);
    char c;
    ASSERT_TRUE(parser.Read(&c));  // the pair
    EXPECT_EQ(c, '\\');
    ASSERT_TRUE(parser.Read(&c));  // a single one, x put back
    EXPECT_EQ(c, '\\');
    ASSERT_TRUE(parser.Read(&c));
    EXPECT_EQ(c, 'x');
    ASSERT_TRUE(parser.Read(&c));  // the last one, at the end
    EXPECT_EQ(c, '\\');
    EXPECT_FALSE(parser.Read(&c));
}

TEST(ParserTest, MunchReadsThroughTheCharacter) {
    std::istringstream stream("ab^cd");
    Parser parser(stream);
    EXPECT_TRUE(parser.Munch('^'));
    EXPECT_EQ(parser.Rest(), "cd");
    EXPECT_TRUE(parser.OK());
    // Rest() has drained the stream, so this search runs into the end without meeting the
    // character, which sets the error and turns OK() false.
    EXPECT_FALSE(parser.Munch('^'));
    EXPECT_EQ(parser.GetError(), "unterminated expression: expected ^");
    EXPECT_FALSE(parser.OK());
}

TEST(ParserTest, NextCharQueriesDoNotConsume) {
    std::istringstream stream("7 x");
    Parser parser(stream);
    EXPECT_TRUE(parser.NextCharIsNumeric());
    EXPECT_TRUE(parser.NextCharIs('7'));
    EXPECT_FALSE(parser.NextCharIsSpace());
    char c;
    parser.ReadRaw(&c);
    EXPECT_TRUE(parser.NextCharIsSpace());
    EXPECT_EQ(parser.Rest(), " x");
    // With the stream drained by Rest() there is no next character, so each query must answer
    // false instead of comparing against an end marker.
    EXPECT_FALSE(parser.NextCharIs('x'));
    EXPECT_FALSE(parser.NextCharIsSpace());
    EXPECT_FALSE(parser.NextCharIsNumeric());
    EXPECT_FALSE(parser.good());
}

TEST(ParserTest, NextCharIsHandlesHighBytes) {
    // Where char is signed, this byte has the value -1, the usual value of the end-of-file marker,
    // so the comparison must keep the two apart.
    std::istringstream stream("\xFF");
    Parser parser(stream);
    EXPECT_TRUE(parser.NextCharIs('\xFF'));
}

TEST(ParserTest, GetQuoteReadsTheRestOfAQuotedString) {
    // The opening quote is taken as already read, so the text starts inside the string. The
    // escaped apostrophe does not end it, and the closing one is consumed without being returned.
    std::istringstream stream("it\\'s' rest");
    Parser parser(stream);
    EXPECT_EQ(parser.GetQuote('\''), "it's");
    EXPECT_EQ(parser.Rest(), " rest");
}

TEST(ParserTest, Trim) {
    // Trimming works on decoded characters, as Unicode spaces take two or three bytes. Input that
    // does not decode gives the text "encoding error" in place of a result; C0 A0 is such a case,
    // being an overlong form of the plain space.
    for (const TextCase& c : std::vector<TextCase>{
             {"", ""},
             {"   ", ""},
             {" \t\r\n\v\fa b\n ", "a b"},
             {"\xC2\xA0"
              "a\xE2\x80\xA8",
              "a"},  // no-break space, line separator
             {"\xE3\x80\x80"
              "a\xE2\x80\xA9\xC2\x85",
              "a"},  // ideographic space, paragraph separator, next line
             {"\xE2\x80\x8B"
              "a",
              "\xE2\x80\x8B"
              "a"},  // zero width space is no space separator
             {"caf\xC3\xA9 ", "caf\xC3\xA9"},
             {"bad \xFF", "encoding error"},
             {"\xC0\xA0", "encoding error"},
         }) {
        EXPECT_EQ(Parser::Trim(c.text), c.expected) << c.text;
    }
}

TEST(ParserTest, TrimQuotes) {
    // One pair is removed, and just when both ends match, so doubled quotes keep their inner pair.
    // A lone quote counts as both ends and leaves nothing.
    for (const TextCase& c : std::vector<TextCase>{
             {"", ""},
             {"\"a\"", "a"},
             {"'a b'", "a b"},
             {"\"", ""},
             {"'", ""},
             {"\"a'", "\"a'"},
             {"a\"", "a\""},
             {"\"\"a\"\"", "\"a\""},
         }) {
        EXPECT_EQ(Parser::TrimQuotes(c.text), c.expected) << c.text;
    }
}

TEST(ParserTest, TrimParens) {
    // The result ends at the parenthesis that balances the first character, and what follows is
    // dropped. That first character is not checked, so "[a)" gives "a"; without a balancing close
    // the result is empty.
    for (const TextCase& c : std::vector<TextCase>{
             {"(a(b)c)", "a(b)c"},
             {"(a) tail", "a"},
             {"[a)", "a"},
             {"(a(b)", ""},
             {"", ""},
         }) {
        EXPECT_EQ(Parser::TrimParens(c.text), c.expected) << c.text;
    }
}

TEST(ParserTest, StripCRLFAndEscapeCharacters) {
    EXPECT_EQ(Parser::Strip("xaxbx", 'x'), "ab");
    EXPECT_EQ(Parser::Strip("", 'x'), "");
    EXPECT_EQ(Parser::Strip("abc", 'x'), "abc");
    // Line feeds are dropped and carriage returns stay, so a CR LF pair becomes one CR, while a
    // lone line feed joins its neighbours: b and c end up adjacent.
    EXPECT_EQ(Parser::CRLF("a\r\nb\nc\r"), "a\rbc\r");
    // A pair of backslashes is passed over as a unit, so the n after it is not taken for a line
    // feed escape. Unknown escapes and a backslash at the end stay as they are.
    for (const TextCase& c : std::vector<TextCase>{
             {"a\\nb", "a\nb"},
             {"a\\tb", "a\tb"},
             {"a\\qb", "a\\qb"},
             {"a\\\\n", "a\\\\n"},
             {"end\\", "end\\"},
         }) {
        EXPECT_EQ(Parser::EscapeCharacters(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace weft
