/*
 * Evaluates dot operators on texts, numbers, lists, colors and dates, and compares the resulting
 * strings. The expressions read attributes that the fixture, or the test itself, has set on one
 * note, and the kind of the operand decides how an operator behaves. An empty string serves both
 * as "false" or "not found" and as the result of a failed operation. Telling a bad pattern from a
 * missing match therefore takes the parsed tree and its Error().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/text/UnicodeString.h"
#include "language/text/NumberStyles.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/document/Hypertext.h"
#include "tests/language/text/ExpressionCases.h"

namespace weft {
namespace {

class TextDotOperators : public test::ExpressionCases {
protected:
    // The base constructor has already made the note and pinned the locale and time zone. MyDate
    // carries the same +01:00 offset as that zone, so its day reads as 25 on any machine.
    TextDotOperators() {
        note->Set("MyNumber", "3.14159");
        note->Set("MyList", "a;b;c");
        note->Set("MySet", "a;b;c");
        note->Set("MyColor", "red");
        note->Set("MyDate", "2015-12-25T14:30:00+01:00");
    }
};

// For a number the first argument is the count of decimals and the second the least width:
// format(2, 8) pads the four characters of "3.14" with four blanks. The word x counts as 0
// decimals. Without an argument a number keeps its digits and a color gives its hex form, but a
// date or a list gives nothing.
TEST_F(TextDotOperators, FormatWritesEachTypeItsOwnWay) {
    // The C++ literal stores a backslash and an n, not a line break; whether format turns the pair
    // into a line break is what the list rows tell apart.
    note->Set("MyString", "</li>\\n");
    ExpectAll({
        {"$MyNumber.format(2, 8)", "    3.14"},
        {"$MyNumber.format(2)", "3.14"},
        {"$MyNumber.format(x)", "3"},
        {"$MyNumber.format", "3.14159"},
        {"$MyNumber.format(\"$\")", "$3.14"},
        {"$MyNumber.format(\"l\")", "3.142"},
        {"(1234.5).format(\"\")", "1,234.5"},
        // Whole currency amounts round a half toward zero.
        {"(2.5).format(\"$0\")", "$2"},
        {"(3.5).format(\"$0\")", "$3"},
        {"(0 - 2.5).format(\"$0\")", "-$2"},
        {"$MyColor.format", "#ff0000"},
        {"$MyDate.format(\"y-D\")", "2015-25"},
        {"$MyDate.format", ""},
        {"$MyList.format(\", \")", "a, b, c"},
        {"$MyList.format", ""},
        // With four arguments the texts are wrapped around the items and their backslash
        // escapes read; with fewer the first joins the items as written.
        {"$MyList.format(\"<ul>\", \"<li>\", $MyString, \"</ul>\")",
         "<ul><li>a</li>\n<li>b</li>\n<li>c</li>\n</ul>"},
        {"$MyList.format($MyString, x, y)", "a</li>\\nb</li>\\nc"},
        {"\"plain\".format(2)", "plain"},
    });
}

TEST_F(TextDotOperators, FormatAndPrecisionCapTheDigitsAndWidthADocumentAsksFor) {
    // The 2 stands for "3.", which precedes the capped decimals.
    std::string const digits = Action::Evaluate(note, "$MyNumber.format(1000000)");
    EXPECT_EQ(digits.size(), 2u + NumberStyles::kLargestCount);
    // With 0 decimals the number is just "3", so the result is padding up to the capped width and
    // its size is the cap itself.
    EXPECT_EQ(Action::Evaluate(note, "$MyNumber.format(0, 2000000000)").size(),
              static_cast<std::size_t>(NumberStyles::kLargestCount));
    EXPECT_EQ(Action::Evaluate(note, "$MyNumber.precision(1000000)").size(),
              2u + NumberStyles::kLargestCount);
    // Negative counts act as 0: no decimals and no padding.
    EXPECT_EQ(Action::Evaluate(note, "$MyNumber.format(-5, -5)"), "3");
}

// Positions count from 1: "o w" begins at index 4 of "hello world", hence "5". In a list or set
// the answer is the item's place and an item must match whole, so "a;b" is not found in a;b;c. A
// quoted "a;b" is a text, not a list, and its b is the third character.
TEST_F(TextDotOperators, ContainsFindsItemsInListsAndPatternsInTexts) {
    ExpectAll({
        {"$MySet.contains(\"b\")", "2"},
        {"$MyList.contains(\"c\")", "3"},
        {"$MySet.contains(\"B\")", ""},
        {"$MySet.icontains(\"B\")", "2"},
        {"$MySet.contains(\"a;b\")", ""},
        {"\"hello world\".contains(\"o w\")", "5"},
        {"\"hello world\".contains(\"^w\")", ""},
        {"\"hello world\".contains(\"W\")", ""},
        {"\"hello world\".icontains(\"W\")", "7"},
        {"\"a;b\".contains(\"b\")", "3"},
        // Without parentheses the quoted text that follows is the argument.
        {"$MySet.contains \"b\"", "2"},
        {"\"hello world\".contains \"o w\"", "5"},
        {"\"hello world\".icontains 'W'", "7"},
        {"\"hello world\".contains \"W\"", ""},
    });
    // A case-sensitive parse gives .contains a comparison that ignores case.
    EXPECT_EQ(Action::Evaluate(note, "\"ABC\".contains(\"b\")", true), "2");

    // Entry 0 is the whole match and the groups follow in order. The optional (x)? takes no part
    // in this match but keeps its place as an empty entry, so later groups would not shift: one
    // match plus two groups makes 3.
    MatchList matches;
    EXPECT_EQ(Action::Evaluate(note, "\"key=value\".contains(\"([a-z]+)=(x)?\")", matches), "1");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0], "key=");
    EXPECT_EQ(matches[1], "key");
    EXPECT_EQ(matches[2], "");
}

TEST_F(TextDotOperators, PatternErrorsGiveEmptyResultsAndKeepTheMessage) {
    for (char const* text : {"\"abc\".contains(\"(\")", "\"abc\".split(\"[\")",
                             "\"abc\".replace(\"a{2,1}\", \"x\")", "\"abc\".icontains(\"*\")"}) {
        // A bad pattern doesn't stop the parse. The tree is held here because the message is read
        // from it after Value has run.
        std::unique_ptr<AAValue> tree = Action::Parse(text, false);
        ASSERT_NE(tree, nullptr) << text;
        MatchList matches;
        EXPECT_EQ(tree->Value(note, matches), "") << text;
        EXPECT_FALSE(tree->Error().empty()) << text;
    }
    // A search too complex for the library to finish.
    note->Set("MyString", std::string(40, 'a') + "b");
    // The text has no c, so a backtracking search would try a vast number of ways to share 40
    // letters among the nested stars. Giving up looks the same as finding nothing.
    EXPECT_EQ(Action::Evaluate(note, "$MyString.contains(\"(a*)*(a*)*(a*)*c\")"), "");
}

// Each piece is followed by ";", and an empty piece between two separators is kept, so "a,,b"
// becomes "a;;b;". A pattern that never matches leaves the text as a single piece. In replacements
// $1 is a group and $& the whole match; with the replacement missing, the result is empty rather
// than the unchanged text.
TEST_F(TextDotOperators, SplitAndReplaceUseRegularExpressions) {
    ExpectAll({
        {"\"a,b\".split(\",\")", "a;b;"},
        {"\"a, b ,c\".split(\" *, *\")", "a;b;c;"},
        {"\"a,,b\".split(\",\")", "a;;b;"},
        // With groups, the groups of each match are the pieces.
        {"\"a1b22c\".split(\"([0-9]+)\")", "1;22;"},
        {"\"abc\".split(\",\")", "abc;"},
        {"\"\".split(\",\")", ""},
        {"\"abc\".split", ""},
        {"\"foo boo\".replace(\"(o)\", \"[$1]\")", "f[o][o] b[o][o]"},
        {"\"2015-12-25\".replace(\"(\\d+)-(\\d+)-(\\d+)\", \"$3/$2/$1\")", "25/12/2015"},
        {"\"abc\".replace(\"b\", \"<$&>\")", "a<b>c"},
        {"\"abc\".replace(\"B\", \"x\")", "abc"},
        {"\"abc\".replace(\"b\")", ""},
    });
}

// For a text, size and substr count bytes: "é" has size 2, and substr(2, 1) of "aéb" starts inside
// it and moves back to give it whole. A list's size is its number of items and a number's is 0.
// precision works on numbers, so the quoted "3.14159" gives 0.
TEST_F(TextDotOperators, TestsAndPiecesOfTexts) {
    // The blank line and the \r\n show that a paragraph keeps the line ends after it, unchanged.
    note->Set("MyString", "one\n\ntwo\r\nthree");
    ExpectAll({
        {"\"abc\".beginsWith(\"ab\")", "true"},
        {"\"abc\".beginsWith(\"\")", "true"},
        {"\"abc\".beginsWith(\"AB\")", ""},
        {"\"abc\".beginsWith", ""},
        {"\"abc\".endsWith(\"bc\")", "true"},
        {"\"abc\".endsWith(\"\")", "true"},
        {"\"abc\".endsWith(\"xabc\")", ""},
        {"\"abcdef\".substr(-3)", "def"},
        {"\"abcdef\".substr(1, 2)", "bc"},
        {"\"abcdef\".substr(4, 99)", "ef"},
        {"\"abcdef\".substr(9)", ""},
        {"\"aéb\".substr(2, 1)", "é"},
        {"\"aéb\".substr(1, 3)", "éb"},
        {"\"abc\".size", "3"},
        {"\"é\".size", "2"},
        {"$MyList.size", "3"},
        {"$MyNumber.size", "0"},
        {"\"abc\".size + 1", "4"},
        {"\"\".empty", "true"},
        {"\"x\".empty", ""},
        {"$MyNumber.empty", ""},
        {"\"5\".toNumber + 1", "6"},
        {"\"5\" + 1", "51"},
        {"$MyNumber.precision(1)", "3.1"},
        {"$MyNumber.precision", "3.14"},
        {"\"3.14159\".precision(1)", "0"},
        {"$MyString.paragraphs(1)", "one\n\n"},
        {"$MyString.paragraphs(2)", "one\n\ntwo\r\n"},
        {"$MyString.paragraphs(9)", "one\n\ntwo\r\nthree"},
        {"$MyString.paragraphs(0)", ""},
        {"$MyString.paragraphs(x)", ""},
    });
    // A list of separators alone counts as empty, although its text is not.
    note->Set("MyList", ";;");
    EXPECT_EQ(Action::Evaluate(note, "$MyList.empty"), "true");
}

// The blanks between words are kept as written. A leading blank closes an empty first word, so
// words(1) of " one" gives nothing. Negative counts take words from the end, and a count beyond
// the number of words gives the whole text.
TEST_F(TextDotOperators, WordsCountFromEitherEnd) {
    note->Set("MyString", "día  año\tfin ");
    ExpectAll({
        {"\"one  two three\".words(2)", "one  two"},
        {"\"one two\".words(5)", "one two"},
        {"\" one\".words(1)", ""},
        {"\"one two three\".words(-1)", "three"},
        {"\"one two three\".words(-2)", "two three"},
        {"\"one two\".words(-3)", "one two"},
        {"\"one two\".words(0)", ""},
        {"\"one two\".words(x)", ""},
        {"$MyString.words(2)", "día  año"},
        // Trailing white space ends the last word before it starts.
        {"$MyString.words(-1)", ""},
        {"\"día año\".words(-1)", "año"},
        {"\"día 😀x\".words(-1)", "😀x"},
    });
}

TEST_F(TextDotOperators, TrHandsItsArgumentsToTheProgramAsTheyAre) {
    // Quotes, backquotes and command substitutions in the arguments stay characters.
    note->Set("MyString", "q\"`");
    // The second row maps character by character: $ to 1, ( to 2, i to 3, d to 4 and ) to 5, so
    // "a$(id)" becomes "a12345". A shell expanding $(id) would have changed both the text and the
    // set.
    ExpectAll({
        {"\"abc\".tr(\"a-z\", \"A-Z\")", "ABC"},
        {"\"a$(id)\".tr(\"$(id)\", \"12345\")", "a12345"},
        {"$MyString.tr($MyString, \"xyz\")", "xyz"},
        {"\"abc\".tr", ""},
    });
    // The call that gave "ABC" above gives nothing once the document is marked this way.
    document->SetTrusted(false);
    EXPECT_EQ(Action::Evaluate(note, "\"abc\".tr(\"a-z\", \"A-Z\")"), "");
}

}  // namespace
}  // namespace weft
