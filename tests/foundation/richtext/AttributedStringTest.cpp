/*
 * Checks how attributed text splits into runs, how UTF-16 positions map to UTF-8 byte offsets and
 * back, and how a font name becomes a Pango description. Runs are kept minimal: neighbours with
 * equal attributes merge, both on appending and after a change to the attributes.
 */
#include <gtest/gtest.h>

#include "foundation/richtext/AttributedString.h"
#include "foundation/richtext/RichTextFonts.h"

namespace weft::platform {
namespace {

TEST(AttributedString, AlikeNeighboursShareARunAndAttachmentsStandAlone) {
    TextAttributes bold;
    bold.bold = true;
    AttributedString text("a", {});
    text.Append("b", {});
    text.Append("c", bold);
    const auto image = std::make_shared<Attachment>(Attachment{"i.png", "x", 0, 0});
    text.AppendAttachment(image, {});
    text.AppendAttachment(image, {});
    text.Append("", bold);
    // The runs are "ab", bold "c" and one for each attachment, though both share an image and
    // attributes. The empty append adds none.
    ASSERT_EQ(text.Runs().size(), 4u);
    EXPECT_EQ(text.Runs()[0].length, 2u);
    EXPECT_EQ(text.Runs()[1].start, 2u);
    EXPECT_EQ(text.ImageCount(), 2u);
    EXPECT_EQ(text.Text(), "abc\uFFFC\uFFFC");
    EXPECT_EQ(text.WithoutAttachments().Text(), "abc");
    EXPECT_TRUE(text.AttributesAt(2).bold);
    // An offset past the end, even in an empty string, yields default attributes.
    EXPECT_FALSE(AttributedString().AttributesAt(5).bold);
}

TEST(AttributedString, SettingTheTailIndentMergesRunsThatNowMatch) {
    TextAttributes indented;
    indented.paragraph.tailIndent = 30;
    AttributedString text("one", indented);
    text.Append("two", {});
    // With the indent of 30 gone, the first run equals the second, so the two must become one.
    text.SetTailIndent(0);
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].attributes.paragraph.tailIndent, 0);
}

TEST(AttributedString, Utf16PositionsMapToByteOffsets) {
    const AttributedString text(
        "a\u00E9\u20AC\U0001F60Az");  // 1, 2, 3, 4 and 1 bytes; 1, 1, 1, 2 and 1 units
    EXPECT_EQ(text.Utf16Length(), 6u);
    // Each row pairs a UTF-16 position with its byte offset: position 5 follows 1+1+1+2 units and
    // 1+2+3+4 = 10 bytes. Position 99 is clamped to the end, so it has no way back and the reverse
    // check skips it.
    const std::size_t table[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {5, 10}, {6, 11}, {99, 11}};
    for (const auto& row : table) {
        EXPECT_EQ(text.ByteOffsetOfUtf16(row[0]), row[1]) << row[0];
        if (row[0] <= 6) {
            EXPECT_EQ(text.Utf16OffsetOfByte(row[1]), row[0]) << row[1];
        }
    }
}

// Long texts take the eight-bytes-at-a-time path through their ASCII stretches.
TEST(AttributedString, LongMixedTextsMapBothWays) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "abcdefghij\u00E9\U0001F60A";  // 16 bytes, 13 units
    const AttributedString long_text(text);
    EXPECT_EQ(long_text.Utf16Length(), 1300u);
    for (std::size_t k = 0; k <= 100; k += 7) {
        EXPECT_EQ(long_text.ByteOffsetOfUtf16(13 * k), 16 * k) << k;
        EXPECT_EQ(long_text.Utf16OffsetOfByte(16 * k), 13 * k) << k;
        EXPECT_EQ(long_text.ByteOffsetOfUtf16(13 * k + 5), 16 * k + 5) << k;
        // Byte 12 of a block follows ten letters and the two-byte letter, hence 11 units, just
        // before the emoji.
        EXPECT_EQ(long_text.Utf16OffsetOfByte(16 * k + 12), 13 * k + 11) << k;
    }
}

TEST(RichTextFonts, PostScriptNamesResolveToTheirFamilyAndFace) {
    TextAttributes a;
    // The bold and italic flags stay unset, so weight and slant can come only from the suffix of
    // the name.
    a.fontFamily = "Helvetica-BoldOblique";
    a.fontSize = 14;
    const auto font = FontOf(a);
    EXPECT_STREQ(pango_font_description_get_family(font.get()), "Helvetica");
    EXPECT_EQ(pango_font_description_get_weight(font.get()), PANGO_WEIGHT_BOLD);
    EXPECT_EQ(pango_font_description_get_style(font.get()), PANGO_STYLE_ITALIC);
    EXPECT_EQ(pango_font_description_get_size(font.get()), 14 * PANGO_SCALE);
}

}  // namespace
}  // namespace weft::platform
