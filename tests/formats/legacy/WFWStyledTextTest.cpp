/*
 * Checks how style runs and pictures laid over Mac Roman text become an attributed string, with
 * runs made by hand instead of whole documents. StyleRun() makes one run, and Styled() applies a
 * list of them with a default WFWTextFormat. The expected looks rest on that format: Cochin, size
 * 24 where no run applies, and run sizes magnified by 1.4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/legacy/WFWStyledText.h"
#include "formats/legacy/WFWTextFormat.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using platform::TextAttributes;

StyleElement StyleRun(int start, int size, std::uint8_t face = 0, PColor colour = PColor()) {
    StyleElement run;
    run.start = start;
    run.size = static_cast<std::int16_t>(size);
    run.face = face;
    run.SetColor(colour);
    return run;
}

platform::AttributedString Styled(std::string const& text, std::vector<StyleElement> const& runs) {
    return WFWStyledText(text, runs, WFWTextFormat()).Result();
}

TEST(WFWStyledText, ARunSetsTheMagnifiedFontItsFaceAndColour) {
    PColor const red(0xFFFF, 0, 0);
    TextAttributes look =
        Styled("abc",
               {StyleRun(0, 12, StyleElement::kBold | StyleElement::kItalic | StyleElement::kUnderline, red)})
            .AttributesAt(0);
    EXPECT_EQ(look.fontFamily, "Cochin");
    // 12 * 1.4 = 16.8, which has no exact binary form, hence the float comparison.
    EXPECT_FLOAT_EQ(look.fontSize, 16.8f);
    EXPECT_TRUE(look.bold);
    EXPECT_TRUE(look.italic);
    EXPECT_TRUE(look.underline);
    EXPECT_EQ(look.colour, red);
}

TEST(WFWStyledText, WithoutRunsTheWholeTextTakesTheDefaultFont) {
    auto text = Styled("plain text", {});
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].attributes.fontFamily, "Cochin");
    EXPECT_EQ(text.Runs()[0].attributes.fontSize, 24);
    EXPECT_FALSE(text.Runs()[0].attributes.colour);
}

// Every run reaches to the end of the text, so a later run wins from its start on, whatever
// order the starts come in; a run that is not underlined takes the underline away.
TEST(WFWStyledText, EachRunHoldsFromItsStartUntilALaterRunOverridesIt) {
    struct Case {
        char const* what;
        std::vector<StyleElement> runs;
        std::vector<std::pair<std::size_t, double>> sizes;  // offset, size at it
    };
    // In the descending case the run at 5 first sets 28 from there on, then the run at 0 covers
    // the whole text with 10 * 1.4 = 14. The order in the list decides, not the start.
    Case const cases[] = {
        {"ascending", {StyleRun(0, 10), StyleRun(5, 20)}, {{0, 14}, {4, 14}, {5, 28}, {9, 28}}},
        {"descending", {StyleRun(5, 20), StyleRun(0, 10)}, {{0, 14}, {5, 14}, {9, 14}}},
        {"one not at the start", {StyleRun(3, 10)}, {{0, 24}, {2, 24}, {3, 14}}},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        auto text = Styled("0123456789", row.runs);
        for (auto [offset, size] : row.sizes)
            EXPECT_FLOAT_EQ(text.AttributesAt(offset).fontSize, size) << offset;
    }
    auto underlined = Styled("0123456789", {StyleRun(0, 10, StyleElement::kUnderline), StyleRun(4, 10)});
    EXPECT_TRUE(underlined.AttributesAt(3).underline);
    EXPECT_FALSE(underlined.AttributesAt(4).underline);
}

TEST(WFWStyledText, RunsOutsideTheTextAreSkippedAndLogged) {
    test::LogCapture log;
    // The text has ten characters, so valid starts are 0 to 9 and 10 is already outside. The third
    // run still applies after the two skipped ones: 30 * 1.4 = 42.
    auto text = Styled("0123456789", {StyleRun(10, 10), StyleRun(-1, 10), StyleRun(2, 30)});
    EXPECT_TRUE(log.Contains("bad style (10)"));
    EXPECT_TRUE(log.Contains("bad style (-1)"));
    EXPECT_EQ(text.AttributesAt(0).fontSize, 24);
    EXPECT_FLOAT_EQ(text.AttributesAt(2).fontSize, 42);
}

// Mac Roman characters become several UTF-8 bytes, yet runs and pictures count characters.
TEST(WFWStyledText, OffsetsCountMacRomanCharacters) {
    // The run starts at character 2, the a, though that is byte 4 once the accented letters take
    // two bytes each. The literal is split because a and b are hex digits and would be read into
    // the escape.
    WFWStyledText styled(
        "\x8e\x8f"
        "ab",
        {StyleRun(2, 10)}, WFWTextFormat());
    styled.InsertImage("pict", 1);
    auto text = styled.Result();
    std::string const mark(platform::AttributedString::kAttachmentCharacter);
    EXPECT_EQ(text.Text(), "\xc3\xa9" + mark +
                               "\xc3\xa8"
                               "ab");
    // The places are looked up with find because the accented letters and the picture mark shift
    // the bytes. The run must still begin exactly at a, after the picture was inserted before it.
    EXPECT_EQ(text.AttributesAt(text.Text().find("ab")).fontSize, 14);
    EXPECT_EQ(text.AttributesAt(text.Text().find("\xc3\xa8")).fontSize, 24);
    ASSERT_EQ(text.Attachments().size(), 1u);
    EXPECT_EQ(text.Attachments()[0]->fileName, "img.pict");
}

TEST(WFWStyledText, PicturesAreKeptUnderANameForTheirKind) {
    struct Case {
        std::string data;
        char const* name;
    };
    // The TIFF samples, one for each byte order, pass their length because a plain literal would
    // end at its zero byte. Data of no recognised kind is named as a pict.
    for (Case const& row :
         {Case{"\x89PNG\r\n", "img.png"}, Case{"\xFF\xD8\xFF\xE0", "img.jpg"},
          Case{std::string("II*\0", 4), "img.tiff"}, Case{std::string("MM\0*", 4), "img.tiff"},
          Case{"GIF89a", "img.gif"}, Case{std::string(10, '\0'), "img.pict"}})
        EXPECT_EQ(WFWStyledText::PictureFileName(row.data), row.name) << row.name;
}

}  // namespace
}  // namespace weft
