/*
 * Writes attributed strings as RTF and reads them back, expecting equality wherever the format can
 * carry the content. Link tokens and attachments are the exceptions: the writer leaves them out
 * and keeps the text around them. One test looks at the written bytes directly, since a round trip
 * alone can't show that other programs could read them.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/richtext/Rtf.h"

namespace weft::platform {
namespace {

// Starts from default attributes, so a case differs only in what its function sets. The parameter
// is a plain function pointer, which means the lambdas passed in can't capture anything.
TextAttributes With(void (*change)(TextAttributes&)) {
    TextAttributes a;
    change(a);
    return a;
}

TEST(RtfWriter, StylesSurviveARoundTrip) {
    struct Case {
        const char* name;
        std::string text;
        TextAttributes attributes;
    };
    // Several values probe the limits of the notation: 27.5 points is 55 half-points, a tail
    // indent of 4.5 is 90 twentieths, and the braces in the link must be escaped to keep the
    // groups balanced.
    const Case cases[] = {
        {"plain", "plain text", {}},
        {"bold", "bold", With([](TextAttributes& a) { a.bold = true; })},
        {"italic", "italic", With([](TextAttributes& a) { a.italic = true; })},
        {"colour", "teal", With([](TextAttributes& a) { a.colour = PColor(0, 0x8080, 0x8080); })},
        {"size", "large", With([](TextAttributes& a) { a.fontSize = 27.5; })},
        {"family", "serif", With([](TextAttributes& a) { a.fontFamily = "Times New Roman"; })},
        {"link", "a link", With([](TextAttributes& a) { a.link = "https://example.com/?a=1&b={2}"; })},
        {"apostrophe", "it\u2019s", {}},
        {"astral", "smile \U0001F60A", {}},
        {"escapes", "braces {} and \\ back\ttab\nnext", {}},
        {"control characters", "return\rhere\r\n\x01 and \x1f", {}},
        {"underline and strike", "lined", With([](TextAttributes& a) {
             a.underline = true;
             a.strikethrough = true;
         })},
        {"translucent highlight", "marked", With([](TextAttributes& a) {
             a.highlight = PColor(0xFFFF, 0x5555, 0x3333, 0.5);
             a.colour = PColor(0x3333, 0x3333, 0xFFFF);
         })},
        {"nearly clear highlight", "cleared",
         With([](TextAttributes& a) { a.highlight = PColor(0xFFFF, 0xFFFF, 0xFFFF, 0.01); })},
        {"opaque highlight", "yellow",
         With([](TextAttributes& a) { a.highlight = PColor(0xFFFF, 0xFFFF, 0); })},
        {"tab stops", "a\tb\tc", With([](TextAttributes& a) {
             a.paragraph.tabStops = {36, 72, 288};
         })},
        {"paragraph", "centred", With([](TextAttributes& a) {
             a.paragraph.alignment = TextAlignment::Center;
             a.paragraph.spaceBefore = 6;
             a.paragraph.spaceAfter = 12;
             a.paragraph.firstLineIndent = 18;
             a.paragraph.headIndent = 9;
             a.paragraph.tailIndent = 4.5;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Default text on both sides makes a style that starts early or runs on too long show up
        // as a difference.
        AttributedString original("before ");
        original.Append(c.text, c.attributes);
        original.Append(" after", {});
        const auto again = ReadRtf(WriteRtf(original));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, original);
    }
}

// The token stands for a live object: the text keeps its characters, the reader marks it anew.
TEST(RtfWriter, LeavesLinkTokensOutButKeepsTheirText) {
    TextAttributes linked;
    linked.linkToken = std::make_shared<LinkToken>();
    AttributedString original("see ");
    original.Append("there", linked);
    const auto again = ReadRtf(WriteRtf(original));
    ASSERT_TRUE(again);
    // With the token gone both pieces have equal attributes, so the result equals a string made in
    // one go.
    EXPECT_EQ(*again, AttributedString("see there"));
}

TEST(RtfWriter, WritesSevenBitRtfThatWordProcessorsRead) {
    AttributedString text("caf\u00E9 ", {});
    text.Append("bold", With([](TextAttributes& a) { a.bold = true; }));
    const std::string rtf = WriteRtf(text);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    // The cast matters where char is signed: a byte above 0x7F would be negative there and pass
    // the comparison.
    for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    // The space ends the number and is not part of the text.
    EXPECT_NE(rtf.find("\\u233 "), std::string::npos);
    EXPECT_NE(rtf.find("\\fs24\\b\\cf"), std::string::npos);
}

TEST(RtfWriter, LeavesAttachmentsOut) {
    AttributedString text("see ", {});
    text.AppendAttachment(std::make_shared<Attachment>(Attachment{"a.png", "PNG", 10, 10}), {});
    text.Append(" here", {});
    const auto again = ReadRtf(WriteRtf(text));
    ASSERT_TRUE(again);
    // The spaces from either side of the image now stand next to each other.
    EXPECT_EQ(again->Text(), "see  here");
    EXPECT_EQ(again->ImageCount(), 0u);
}

}  // namespace
}  // namespace weft::platform
