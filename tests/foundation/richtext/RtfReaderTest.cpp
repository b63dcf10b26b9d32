/*
 * Gives ReadRtf literal documents and checks the text, styles and attachments that come out. One
 * test covers a styled note, one escapes and character sets, one damaged input and one an embedded
 * graphic. Damaged RTF still yields whatever text can be recovered, whereas input that is not RTF
 * at all gives no result.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/richtext/Rtf.h"

namespace weft::platform {
namespace {

// What the platform's own writer produces for a short styled note.
constexpr char kCocoaRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2709\n"
    "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
    "\\f1\\fswiss\\fcharset0 Helvetica-Bold;\\f2\\froman\\fcharset0 Times-Roman;}\n"
    "{\\colortbl;\\red255\\green255\\blue255;\\red251\\green0\\blue7;}\n"
    "{\\*\\expandedcolortbl;;\\cssrgb\\c100000\\c0\\c0;}\n"
    "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
    "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n"
    "\n"
    "\\f0\\fs24 \\cf0 It\\uc0\\u8217 s \n"
    "\\f1\\b \\expnd0\\expndtw0\\kerning0 bold\n"
    "\\f0\\b0  and \\cf2 red\\cf0 , \\'e9\\'e8\\\n"
    "\\pard\\qc\\sa240\\partightenfactor0\n"
    "\\f2\\i\\fs36 centred {\\field{\\*\\fldinst{HYPERLINK \"https://example.com/\"}}{\\fldrslt \\ul "
    "link}}}\n";

TEST(RtfReader, ReadsCocoaRtfWithItsStyles) {
    const auto text = ReadRtf(kCocoaRtf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "It\u2019s bold and red, \u00E9\u00E8\ncentred link");

    struct Expected {
        const char* piece;
        const char* family;
        double size;
        bool bold;
        bool italic;
        bool red;
        const char* link;
        TextAlignment alignment;
    };
    // The \fs sizes count half-points, so \fs24 is 12 and \fs36 is 18. The family is the font
    // table's name unchanged, "Helvetica-Bold" included.
    const Expected table[] = {
        {"It\u2019s", "Helvetica", 12, false, false, false, "", TextAlignment::Natural},
        {"bold", "Helvetica-Bold", 12, true, false, false, "", TextAlignment::Natural},
        {"red", "Helvetica", 12, false, false, true, "", TextAlignment::Natural},
        {"\u00E9", "Helvetica", 12, false, false, false, "", TextAlignment::Natural},
        {"centred", "Times-Roman", 18, false, true, false, "", TextAlignment::Center},
        {"link", "Times-Roman", 18, false, true, false, "https://example.com/", TextAlignment::Center},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.piece);
        const std::size_t at = text->Text().find(e.piece);
        ASSERT_NE(at, std::string::npos);
        const TextAttributes a = text->AttributesAt(at);
        EXPECT_EQ(a.fontFamily, e.family);
        EXPECT_EQ(a.fontSize, e.size);
        EXPECT_EQ(a.bold, e.bold);
        EXPECT_EQ(a.italic, e.italic);
        // \cf2 picks the entry 251, 0, 7, as the empty first entry is number 0. Each 8-bit value
        // is widened by repeating its byte: 251 is 0xFB and becomes 0xFBFB. Comparing with e.red
        // also proves that the other pieces are not red.
        EXPECT_EQ(a.colour == PColor(0xFBFB, 0, 0x0707), e.red);
        EXPECT_EQ(a.link, e.link);
        EXPECT_EQ(a.underline, std::string(e.link).size() > 0);
        EXPECT_EQ(a.paragraph.alignment, e.alignment);
    }
    // \sa240 counts twentieths of a point: 240 / 20 = 12.
    EXPECT_EQ(text->AttributesAt(text->Text().find("centred")).paragraph.spaceAfter, 12);
}

TEST(RtfReader, DecodesEscapesAndCodePages) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi \\'93quoted\\'94}", "\u201Cquoted\u201D"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'8a}", "\u0160"},
        {"{\\rtf1\\mac \\'8e}", "\u00E9"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0}", "\u3042"},
        {"{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'a9}", "\u00A9"},
        {"{\\rtf1 \\uc1\\u8364?x}", "\u20ACx"},
        {"{\\rtf1 \\uc2\\u-10179\\'3f\\'3f\\u-8694??}", "\U0001F60A"},
        {"{\\rtf1 \\u-3937 }", "\uF09F"},
        {"{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f\\par g\\line h}", "a{b}c\\d\u00A0e\tf\ng\nh"},
        {"{\\rtf1 {\\*\\unknown skipped}{\\info{\\title t}}shown{\\v hidden}}", "shown"},
        {"{\\rtf1 x\\bin3 }}}y}", "xy"},
        {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}", "7"},
        {"{\\rtf1 soft\\-hyphen}", "soft\u00ADhyphen"},
        {"{\\rtf1 {\\i0\\*\\cs7 shown}}", "shown"},
        {"{\\rtf1 \\uc0 a\\u-10240 b\\u-9216\\u-10240 c}", "a\uFFFDb\uFFFD\uFFFDc"},
        {"{\\rtf1 {x\\nestcell y\\nestrow}}", "x\ty\n"},
        {"{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn a}{\\sv b}}{\\shptxt box}}{\\shprslt box}}}", "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        const auto text = ReadRtf(c.rtf);
        ASSERT_TRUE(text);
        // Hidden text, unknown starred groups and document info leave nothing behind. \bin3 skips
        // three raw bytes even if they are braces, and a shape's text appears once although the
        // file holds it twice.
        EXPECT_EQ(text->Text(), c.text);
    }
}

TEST(RtfReader, MalformedInputYieldsWhatCanBeRead) {
    struct Case {
        std::string rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1 unterminated {\\b bold", "unterminated bold"},
        {"{\\rtf1 stray} brace}", "stray brace"},
        {"{\\rtf1 cut \\'", "cut "},
        {"{\\rtf1 bad hex \\'zz.}", "bad hex zz."},
        {"{\\rtf1 \\", ""},
        {"{\\rtf1 \\u", ""},
        {"{\\rtf1 huge \\fs99999999999999999999 \\u99999999999 x}", "huge \uFFFF"},
        {"{\\rtf1 lone \\u-9000?after}", "lone \uFFFDafter"},
        {"{\\rtf1 \\bin999999 gone}", ""},
        {"{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + "}", "deep"},
        {"{\\rtf1 {\\colortbl\\red999;}\\cf7 {\\f42 x}}", "x"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters because the nested case is over 200000 long.
        SCOPED_TRACE(c.rtf.substr(0, 60));
        const auto text = ReadRtf(c.rtf);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Text(), c.text);
    }
    EXPECT_FALSE(ReadRtf("plain words"));
    EXPECT_FALSE(ReadRtf(""));
    EXPECT_EQ(PlainTextOfRtf("not rtf"), "");
}

TEST(RtfReader, CocoaGraphicBecomesOneAttachment) {
    const auto text = ReadRtf(
        "{\\rtf1\\ansi before {{\\NeXTGraphic Pasted Graphic.png \\width2560 \\height1280\n}\\'ac}after}");
    ASSERT_TRUE(text);
    // The file name and the \'ac byte add no text of their own; the whole group becomes one
    // U+FFFC.
    EXPECT_EQ(text->Text(), "before \uFFFCafter");
    ASSERT_EQ(text->ImageCount(), 1u);
    const auto attachment = text->Attachments().front();
    EXPECT_EQ(attachment->fileName, "Pasted Graphic.png");
    // Sizes are in twentieths of a point, so 2560 gives 128 and 1280 gives 64.
    EXPECT_EQ(attachment->width, 128);
    EXPECT_EQ(attachment->height, 64);
}

}  // namespace
}  // namespace weft::platform
