/*
 * Evaluates the text functions called by name: encoders, word and case functions, substr and
 * locale. Most tests are tables of expression and expected string, run on the note of the shared
 * fixture. Lengths and offsets are in bytes of UTF-8, which is why many rows use accented letters
 * and emoji. The locale test differs, since it changes a region that lives outside the document
 * and is seen by STime directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/UnicodeString.h"
#include "foundation/time/STime.h"
#include "model/expressions/Action.h"
#include "tests/language/text/ExpressionCases.h"

namespace weft {
namespace {

class TextFunctions : public test::ExpressionCases {};

// urlEncode writes each byte of "é" apart, as %c3%a9. escapeHTML leaves entities it recognizes
// alone and writes the emoji as two surrogate halves. idEncode turns a run of other characters
// into one "_" but keeps real underscores, so "a _ b" gets three; a leading digit gets a "_"
// before it.
TEST_F(TextFunctions, EncodersEscapeEachByteForItsPlace) {
    note->Set("MyString", "say \"hi\"/'x'\r\n<&>");
    ExpectAll({
        {"urlEncode(\"a b&é\")", "a%20b%26%c3%a9"},
        {"urlEncode(\"http://x.org/a-b_c.d?q=1@*+\")", "http://x.org/a-b_c.d?q%3d1@*+"},
        {"urlEncode(\"~!#$%'(),;[]^`{|}\")", "%7e%21%23%24%25%27%28%29%2c%3b%5b%5d%5e%60%7b%7c%7d"},
        {"attributeEncode($MyString)", "say &quot;hi&quot;/&apos;x&apos;&#10;&#10;&lt;&amp;&gt;"},
        // The single quote is not escaped, so the result is valid JSON.
        {"jsonEncode($MyString)", "say \\\"hi\\\"\\/'x'\\r\\n<&>"},
        {"$MyString.json", "say \\\"hi\\\"\\/'x'\\r\\n<&>"},
        {"escapeHTML(\"&amp; & &#233; &x y; <b> é \\\"\")",
         "&amp; &amp; &#233; &amp;x y; &lt;b&gt; &#xe9; &quot;"},
        {"escapeHTML(\"😀\")", "&#xd83d;&#xde00;"},
        {"idEncode(\"2 go!\")", "_2_go_"},
        {"idEncode(\"Alpha  --  beta_gamma\")", "Alpha_beta_gamma"},
        {"idEncode(\"a _ b\")", "a___b"},
        {"idEncode(\"!!x\")", "_x"},
        {"idEncode(\"café\")", "caf_"},
        {"idEncode(\"\")", ""},
        {"utf8(\"é\")", "é"},
    });
}

// capitalize also trims the text and joins its words with single blanks. It leaves "é" at the
// start of a word alone, although lowercase does convert "É".
TEST_F(TextFunctions, WordAndCaseFunctionsHaveDotForms) {
    note->Set("MyString", "  one\ntwo   three ");
    ExpectAll({
        {"firstWord($MyString)", "one"},
        {"lastWord($MyString)", "three"},
        {"firstWord(\"\")", ""},
        {"uppercase(\"straße\")", "STRASSE"},
        {"upperCase(\"ab\")", "AB"},
        {"lowercase(\"ÉCOLE\")", "école"},
        {"loweCase(\"AB\")", "ab"},
        {"capitalize($MyString)", "One Two Three"},
        {"capitalize(\"école été\")", "école été"},
        {"\"abc\".uppercase", "ABC"},
        {"\"ABC\".lowercase()", "abc"},
        {"\"a b\".capitalize", "A B"},
        // The dot form applies to the operand next to it, not to the whole sum.
        {"\"a\" + \"b\".uppercase", "aB"},
        // A missing argument reads as 0.
        {"uppercase()", "0"},
    });
}

// The end is counted from the offset asked for, before the start moves back. In "a😀b" the emoji
// fills bytes 1 to 4: (3, 2) ends at 5 and gives it whole, while (3, 1) ends at 4, inside it, so
// both ends fall back to 1 and nothing is left.
TEST_F(TextFunctions, SubstrCountsBytesButNeverCutsACharacter) {
    ExpectAll({
        {"substr(\"abcdef\")", "abcdef"},
        {"substr(\"abcdef\", 2)", "cdef"},
        {"substr(\"abcdef\", 2, 2)", "cd"},
        {"substr(\"abcdef\", -3)", "def"},
        {"substr(\"abcdef\", -30)", "abcdef"},
        {"substr(\"abcdef\", 10)", ""},
        {"substr(\"abcdef\", 4, 10)", "ef"},
        {"substr(\"abcdef\", 2, -1)", ""},
        {"substr(\"abcdef\", x, 1)", "a"},
        // "é" is bytes 1 and 2: a cut inside it moves back to its start.
        {"substr(\"aéb\", 2)", "éb"},
        {"substr(\"aéb\", 0, 2)", "a"},
        {"substr(\"a😀b\", 3, 2)", "😀"},
        {"substr(\"a😀b\", 3, 1)", ""},
        {"substr(\"a😀b\", 1, 4)", "😀"},
    });
    // These cuts fall inside characters at the start, the end or both; only the validity of the
    // result is checked.
    for (char const* text : {"substr(\"aé😀b\", 2, 3)", "substr(\"aé😀b\", -2)", "substr(\"😀😀\", 1, 6)"})
        EXPECT_TRUE(IsUTF8(Action::Evaluate(note, text))) << text;
}

TEST_F(TextFunctions, LocaleAnswersThePreviousRegionAndSetsTheNewOne) {
    // The date is formatted under the fixture's en_US first, as the reference for the comparisons
    // below.
    STime const christmas(12, 25, 2015);
    std::string const american = christmas.ShortDateString();
    EXPECT_EQ(Action::Evaluate(note, "locale(\"de_DE\")"), "en_US");
    EXPECT_EQ(STime::GetRegionCode(), "de_DE");
    EXPECT_NE(christmas.ShortDateString(), american);
    // Without an argument the region is cleared.
    EXPECT_EQ(Action::Evaluate(note, "locale()"), "de_DE");
    // The cleared region outlasts this test; the fixture's constructor sets en_US again for the
    // next one.
    EXPECT_EQ(STime::GetRegionCode(), "");
    EXPECT_EQ(christmas.ShortDateString(), american);
}

}  // namespace
}  // namespace weft
