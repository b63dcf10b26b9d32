/*
 * Checks that attributed text with attachments survives being written to the flattened RTFD form
 * and read back, and that damaged input is refused. One sample text feeds both the round trip and
 * the conversion to plain RTF, which drops the attachments. The three readers are given the same
 * damaged inputs and must all come back empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/richtext/Rtf.h"
#include "platform/richtext/Rtfd.h"

namespace weft::platform {
namespace {

AttributedString WithTwoImages() {
    TextAttributes bold;
    bold.bold = true;
    AttributedString text("Title\n", bold);
    // The contents are built with an explicit length of 9 because they hold a NUL byte, at which a
    // plain C string would end after four characters.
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
    ASSERT_EQ(attachments.size(), 3u);
    EXPECT_EQ(attachments[0]->fileName, "photo.png");
    EXPECT_EQ(attachments[0]->contents, std::string("\x89PNG\0data", 9));
    EXPECT_EQ(attachments[0]->width, 64);
    EXPECT_EQ(attachments[1]->contents, "other");
    // The second image shared its name with the first, so writing must have given it another one;
    // otherwise one would replace the other.
    EXPECT_NE(attachments[1]->fileName, "photo.png");
    EXPECT_EQ(attachments[2]->contents, "nameless");
    // The plain text still contains the characters that stand for the attachments, unlike the text
    // of the converted RTF in the next test.
    EXPECT_EQ(PlainTextOfRtfd(WriteRtfd(original)), original.Text());
}

TEST(Rtfd, ConvertsToRtfWithoutAttachments) {
    const std::string rtf = RtfdToRtf(WriteRtfd(WithTwoImages()));
    const auto text = ReadRtf(rtf);
    ASSERT_TRUE(text);
    // The words around the images remain with their spaces: \" between \" is followed directly by
    // \"end\" once the images between them are gone.
    EXPECT_EQ(text->Text(), "Title\n between end");
    EXPECT_TRUE(text->AttributesAt(0).bold);
    EXPECT_EQ(text->ImageCount(), 0u);
}

TEST(Rtfd, DamagedFlattenedFormsAreRefused) {
    const std::string good = WriteRtfd(AttributedString("text"));
    // Each input breaks one thing: nothing at all, a header alone, a wrong start, a last byte cut
    // off, an impossible number, and a form without its text. The literals with NUL bytes need
    // their length of 12 spelled out.
    const std::string cases[] = {
        "",
        "rtfd",
        "xxxx" + good.substr(4),
        good.substr(0, good.size() - 1),
        std::string("rtfd\0\0\0\0\xff\xff\xff\xff", 12),
        std::string("rtfd\0\0\0\0\0\0\0\0", 12),  // no TXT.rtf
    };
    for (const std::string& flattened : cases) {
        // Names the failing case by its size, since the bytes themselves would print poorly.
        SCOPED_TRACE(flattened.size());
        EXPECT_FALSE(ReadRtfd(flattened));
        EXPECT_EQ(RtfdToRtf(flattened), "");
        EXPECT_EQ(PlainTextOfRtfd(flattened), "");
    }
    // Confirms that the undamaged form is readable, so the refusals above are due to the damage.
    EXPECT_TRUE(ReadRtfd(good));
}

}  // namespace
}  // namespace weft::platform
