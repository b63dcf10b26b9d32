/*
 * Checks the string-level end of HTML output: the encoder's static functions, each mapping one
 * string to another, and the code object that holds plain text while tags are placed at offsets in
 * it. Offsets refer to the source text, so tags already placed do not shift later ones. The joined
 * string comes from ToString, and the flag given to the constructor decides whether entities
 * appear in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "export/HTMLCode.h"
#include "export/HTMLEncoder.h"

namespace weft {
namespace {

// An ampersand stays when a semicolon follows it before any space, even in "&;". "&x" has no
// semicolon and "& b;" has a space in between, so both become "&amp;".
TEST(HTMLEncoderTest, EntityFilterTable) {
    struct Case {
        char const* in;
        bool quote;
        char const* out;
    } const cases[] = {
        {"caf\xc3\xa9", false, "caf&#xe9;"},
        {"a &x", false, "a &amp;x"},
        {"&amp; &#233; &;", false, "&amp; &#233; &;"},
        {"& b;", false, "&amp; b;"},
        {"<b>x</b>", false, "<b>x</b>"},
        {"<b>x</b>", true, "&lt;b&gt;x&lt;/b&gt;"},
        {"<code>a<b</code>", false, "<code>a&lt;b</code>"},
        {"\xf0\x9f\x98\x80", false, "&#x1f600;"},
        {"", false, ""},
    };
    for (Case const& c : cases) EXPECT_EQ(HTMLEncoder::EntityFilter(c.in, false, c.quote), c.out) << c.in;
    EXPECT_EQ(HTMLEncoder::EntityFilter("a &x", true, false), "a &x");
}

TEST(HTMLEncoderTest, AmpersandsAndQuotesTouchNothingElse) {
    EXPECT_EQ(HTMLEncoder::EncodeAmpersands("a&b<\xc3\xa9"), "a&amp;b<\xc3\xa9");
    EXPECT_EQ(HTMLEncoder::EncodeQuotes("say \"hi\"&"), "say &quot;hi&quot;&");
}

HTMLMarkupTag Tag(char const* text, int32_t at, bool open = true) {
    return HTMLMarkupTag(text, at, open);
}

// Bold covers [0,4) and italic [2,6), so the text is cut at 2 and 4, and bold is closed and
// reopened around "cd" to keep the tags nested.
TEST(HTMLCodeTest, OverlappingInsertsNestProperly) {
    HTMLCode code("abcdef", false);
    code.Insert(Tag("<b>", 0), Tag("</b>", 4, false));
    code.Insert(Tag("<i>", 2), Tag("</i>", 6, false));
    EXPECT_EQ(code.ToString(nullptr), "<b>ab</b><b><i>cd</i></b><i>ef</i>");
}

TEST(HTMLCodeTest, EncloseGoesOutsideAnExistingPair) {
    HTMLCode code("abcdef", false);
    code.Insert(Tag("<b>", 1), Tag("</b>", 3, false));
    code.Enclose(Tag("<p>", 1), Tag("</p>", 3, false));
    EXPECT_EQ(code.ToString(nullptr), "a<p><b>bc</b></p>def");
}

TEST(HTMLCodeTest, AddInsideARunKeepsItsClose) {
    HTMLCode code("abcdef", false);
    code.Insert(Tag("<b>", 0), Tag("</b>", 4, false));
    code.Add(Tag("<br>", 2));
    // Offset 9 lies past the six characters, so this tag is dropped and the output shows no trace
    // of it.
    code.Add(Tag("<x>", 9));
    EXPECT_EQ(code.ToString(nullptr), "<b>ab<br>cd</b>ef");
}

TEST(HTMLCodeTest, AChainOfManySegmentsIsWalkedAndFreedWithoutDeepRecursion) {
    // Tags added from the end split one segment after another into a chain as long as the text.
    constexpr int32_t length = 100000;
    auto code = std::make_unique<HTMLCode>(std::string(length, 'a'), false);
    for (int32_t p = length - 1; p > 0; --p) code->Add(Tag("", p));
    code->Insert(Tag("<b>", 0), Tag("</b>", length, false));
    code->Enclose(Tag("<p>", 0), Tag("</p>", length, false));
    std::string html = code->ToString(nullptr);
    EXPECT_EQ(html.substr(0, 7), "<p><b>a");
    // A segment is 3 + 1 + 4 = 8 characters, "<b>a</b>", and the one outer paragraph pair adds 7.
    EXPECT_EQ(html.size(), size_t{length} * 8 + 7);  // a pair of bold tags in each segment
    code.reset();
}

TEST(HTMLCodeTest, SkipCountAndEntities) {
    HTMLCode code("* item \xc3\xa9", true);
    HTMLMarkupTag item = Tag("<li>", 0);
    // Leaves out the two source characters "* " after the tag, so the list marker does not appear
    // in the item.
    item.Skip(2);
    code.Add(item);
    EXPECT_EQ(code.ToString(nullptr), "<li>item &#xe9;");
    HTMLCode plain("a & \xc3\xa9", false);
    EXPECT_EQ(plain.ToString(nullptr), "a & \xc3\xa9");
}

}  // namespace
}  // namespace weft
