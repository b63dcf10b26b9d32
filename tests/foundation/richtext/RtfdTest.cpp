/*
 * Checks the flattened folder form that carries rich text together with its attachments. Documents
 * go through WriteRtfd and ReadRtfd, or RtfdToRtf when only the text and styles are wanted. Two
 * tests build the bytes by hand instead, with U32 and Str or as literals, to cover layouts and
 * damage that the writer doesn't produce.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"

namespace weft::platform {
namespace {

AttributedString WithTwoImages() {
    TextAttributes bold;
    bold.bold = true;
    AttributedString text("Title\n", bold);
    // The length of 9 is given because the contents hold a zero byte, at which a plain literal
    // would be cut off.
    text.AppendAttachment(
        std::make_shared<Attachment>(Attachment{"photo.png", std::string("\x89PNG\0data", 9), 64, 48}), {});
    text.Append(" between ", {});
    // Same name and no name: the flattened form must still tell them apart.
    text.AppendAttachment(std::make_shared<Attachment>(Attachment{"photo.png", "other", 0, 0}), {});
    text.AppendAttachment(std::make_shared<Attachment>(Attachment{"", "nameless", 0, 0}), {});
    text.Append("end", {});
    return text;
}

TEST(Rtfd, RoundTripKeepsTextStylesAndAttachmentContents) {
    const AttributedString original = WithTwoImages();
    const auto again = ReadRtfd(WriteRtfd(original));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Text(), original.Text());
    EXPECT_EQ(again->ImageCount(), 3u);
    EXPECT_TRUE(again->AttributesAt(0).bold);
    const auto attachments = again->Attachments();
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(attachments.size(), 3u);
    EXPECT_EQ(attachments[0]->fileName, "photo.png");
    EXPECT_EQ(attachments[0]->contents, std::string("\x89PNG\0data", 9));
    EXPECT_EQ(attachments[0]->width, 64);
    EXPECT_EQ(attachments[1]->contents, "other");
    // The second photo.png comes back under another name, since the two would otherwise collide in
    // one folder; the first keeps its own.
    EXPECT_NE(attachments[1]->fileName, "photo.png");
    EXPECT_EQ(attachments[2]->contents, "nameless");
    EXPECT_EQ(PlainTextOfRtfd(WriteRtfd(original)), original.Text());
}

TEST(Rtfd, KeepsHighlightsAndTabStops) {
    TextAttributes marked;
    marked.highlight = PColor(0x3333, 0x9999, 0xFFFF, 0.5);
    marked.paragraph.tabStops = {72, 144};
    AttributedString original("plain ");
    original.Append("marked\tcolumn", marked);
    const auto again = ReadRtfd(WriteRtfd(original));
    ASSERT_TRUE(again);
    // Whole strings can be compared here because there is no attachment whose name might change.
    EXPECT_EQ(*again, original);
}

TEST(Rtfd, ConvertsToRtfWithoutAttachments) {
    const std::string rtf = RtfdToRtf(WriteRtfd(WithTwoImages()));
    const auto text = ReadRtf(rtf);
    ASSERT_TRUE(text);
    // All three images vanish without a placeholder, leaving the newline directly before " between
    // ".
    EXPECT_EQ(text->Text(), "Title\n between end");
    EXPECT_TRUE(text->AttributesAt(0).bold);
    EXPECT_EQ(text->ImageCount(), 0u);
}

// A little-endian u32.
std::string U32(std::uint32_t value) {
    std::string out;
    // Emits the lowest byte first whatever the byte order of the host: 3 becomes 03 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

// Puts the byte count in front, so "a.png" is written as 5 and then its five characters.
std::string Str(std::string const& bytes) {
    return U32(static_cast<std::uint32_t>(bytes.size())) + bytes;
}

// A flattened form as another writer lays it out: entries describing the folder, a long-form
// string with padding, and an image in an inner folder.
TEST(Rtfd, ReadsTheSerializedFolderLayout) {
    const std::string rtf = "{\\rtf1\\ansi Hi {{\\NeXTGraphic a.png \\width400 \\height400\n}\\'ac}}";
    const std::string inner = U32(1) + Str("b.png") + U32(3) + U32(1) + Str("inner image");
    // The five names come first and their contents follow in the same order. For TXT.rtf,
    // 0x80000000 stands where Str would put the length; the real length, a padding count of 3 and
    // the padding itself come before the text.
    const std::string flattened =
        "rtfd" + U32(0) + U32(3) + U32(5) + Str(".") + Str("__@UTF8PreferredName@__") + Str("TXT.rtf") +
        Str("a.png") + Str("pics") + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + U32(1) + Str("") + U32(1) +
        Str("Note.rtfd") + U32(1) + U32(0x80000000) + U32(static_cast<std::uint32_t>(rtf.size())) + U32(3) +
        "pad" + rtf + U32(1) + Str("image bytes") + U32(3) + inner;
    const auto text = ReadRtfd(flattened);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text().substr(0, 3), "Hi ");
    // Only a.png is named in the text, so the image in the inner folder does not become an
    // attachment.
    ASSERT_EQ(text->Attachments().size(), 1u);
    EXPECT_EQ(text->Attachments()[0]->contents, "image bytes");
}

TEST(Rtfd, DamagedFlattenedFormsAreRefused) {
    const std::string good = WriteRtfd(AttributedString("text"));
    // The literals with zero bytes need explicit lengths, or they would end after "rtfd". Losing
    // just the last byte of a good form is enough for refusal.
    const std::string cases[] = {
        "",
        "rtfd",
        "xxxx" + good.substr(4),
        good.substr(0, good.size() - 1),
        std::string("rtfd\0\0\0\0\xff\xff\xff\xff", 12),
        std::string("rtfd\0\0\0\0\0\0\0\0", 12),          // not a folder record
        std::string("rtfd\0\0\0\0\3\0\0\0\0\0\0\0", 16),  // an empty folder: no TXT.rtf
    };
    for (const std::string& flattened : cases) {
        // Reports the size, as the bytes themselves are not printable.
        SCOPED_TRACE(flattened.size());
        EXPECT_FALSE(ReadRtfd(flattened));
        EXPECT_EQ(RtfdToRtf(flattened), "");
        EXPECT_EQ(PlainTextOfRtfd(flattened), "");
    }
    // The undamaged form is accepted, so the refusals above are due to the damage.
    EXPECT_TRUE(ReadRtfd(good));
}

}  // namespace
}  // namespace weft::platform
