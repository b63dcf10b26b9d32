/*
 * Checks the text store of a note, which can hold plain text, two rich forms, style runs and
 * strikes at once. Plain text is the master: setting it discards the rich forms and the styles,
 * while a rich form alone can still answer a request for plain text. The remaining tests show that
 * copies share nothing with their source and that styles are normalised as they are stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/text/Content.h"
#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"

namespace weft {
namespace {

// The apostrophe joins and the hyphen splits: "don't", "a", "x", "y" and "z" make five. The two
// bytes of the accented letter stay inside their word, so "café" counts once.
TEST(Content, WordsBreakAtSpacesAndPunctuationButNotApostrophes) {
    struct Case {
        std::string text;
        int words;
    } const cases[] = {
        {"don't a x-y-z", 5}, {"  ,.;  !? ", 0}, {"", 0}, {"caf\xC3\xA9 au lait", 3}, {"one\ttwo\nthree", 3},
    };
    Content content;
    for (auto const& c : cases) {
        content.SetText(c.text);
        EXPECT_EQ(content.WordCount(), c.words) << c.text;
    }
}

TEST(Content, RichTextAnswersForAMissingPlainText) {
    Content content;
    content.SetRTF("{\\rtf1\\ansi Plans for May}");
    EXPECT_TRUE(content.HasRTF());
    EXPECT_EQ(content.GetText(), "Plans for May");
    // The size is that of the derived text, without the RTF control words: "Plans for May" has 13
    // characters.
    EXPECT_EQ(content.TextSize(), 13u);
    EXPECT_EQ(content.WordCount(), 0);  // words are counted in the plain text

    Content rich;
    // Only the RTFD form is set, yet both the plain text and an RTF form can be had from it.
    rich.SetRTFD(platform::WriteRtfd(platform::AttributedString("Attached")));
    EXPECT_EQ(rich.GetText(), "Attached");
    EXPECT_FALSE(rich.GetRTF().empty());
    EXPECT_EQ(platform::PlainTextOfRtf(rich.GetRTF()), "Attached");
}

TEST(Content, SettingPlainTextDropsTheRichForms) {
    Content content;
    content.SetRTFD(platform::WriteRtfd(platform::AttributedString("Rich")));
    content.SetRTF("{\\rtf1\\ansi Rich}");
    content.SetText("Plain");
    EXPECT_FALSE(content.HasRTFD());
    EXPECT_FALSE(content.HasRTF());
    EXPECT_EQ(content.GetRTFD(), "");
    EXPECT_EQ(content.GetRTF(), "");
    EXPECT_EQ(content.GetText(), "Plain");

    // An empty string means no rich text, not an empty rich document.
    content.SetRTF("");
    EXPECT_FALSE(content.HasRTF());
}

TEST(Content, ACopyKeepsEverythingIncludingItsStrikes) {
    Content content;
    content.SetText("struck text");
    content.SetRTF("{\\rtf1\\ansi struck text}");
    content.SetJustification(Content::kCenter);
    content.SetStrike({TextSpan(0, 6, true)});
    StyleElement run;
    run.SetFontSize(14);
    content.SetStyle({run});

    Content copy(content);
    EXPECT_EQ(copy.GetText(), "struck text");
    EXPECT_TRUE(copy.HasRTF());
    EXPECT_EQ(copy.Justification(), Content::kCenter);
    EXPECT_EQ(copy.GetStyleCount(), 1);
    ASSERT_EQ(copy.GetStrike().size(), 1u);
    EXPECT_EQ(copy.GetStrike()[0].Length(), 6u);

    Content assigned;
    // Two strikes are already present, so the single one expected afterwards proves that
    // assignment replaces the list and does not add to it.
    assigned.SetStrike({TextSpan(1, 1, false), TextSpan(3, 1, false)});
    assigned = content;
    ASSERT_EQ(assigned.GetStrike().size(), 1u);
    EXPECT_EQ(assigned.GetStrike()[0].Start(), 0);
    assigned.SetStyleElement(0, StyleElement());
    EXPECT_EQ(content.GetStyleElement(0).FontSize(), 14);  // the copy's runs are its own
}

// Short and long texts (the long ones are kept apart from the small blocks) survive copies,
// assignment to themselves and being set from their own stored bytes.
TEST(Content, TextsOfEveryLengthSurviveCopiesAndBeingSetFromThemselves) {
    for (std::size_t length : {0, 1, 251, 252, 300, 70000}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        Content content;
        content.SetText("before");
        content.DoSetText(text);
        // The new text comes from the object's own storage, so the old bytes must not be given up
        // before they have been copied.
        content.DoSetText(content.StoredText());
        Content copy(content);
        Content& same = copy;
        copy = same;
        EXPECT_EQ(copy.StoredText(), text) << length;
        EXPECT_EQ(content.GetText(), text) << length;
        // Changing the original afterwards must not reach the copy, even for a text of 70000
        // bytes.
        content.SetText("after");
        EXPECT_EQ(copy.StoredText(), text) << length;
    }
}

// Sizes are divided by the scale of 2: 26 becomes 13, and 13 becomes 6.5, rounded to 7. The given
// text colour is stored as black; other colours are kept.
TEST(Content, StylesAreKeptUnscaledAndInBlack) {
    PColor const textColour(0x8000, 0x8000, 0);
    StyleElement first, second, repeat;
    first.SetFontSize(26);
    first.SetColor(textColour);
    second.SetFontSize(13);
    second.SetColor(PColor(0xFFFF, 0, 0));
    repeat = second;
    // Differs from the run before it only in its start, so it is dropped and two of the three runs
    // remain.
    repeat.SetStart(9);
    Content content;
    content.SetStyle({first, second, repeat}, 2.0, textColour);
    ASSERT_EQ(content.GetStyleCount(), 2);
    EXPECT_EQ(content.GetStyleElement(0).FontSize(), 13);
    EXPECT_EQ(content.GetStyleElement(0).Color(), PColor::Black());
    EXPECT_EQ(content.GetStyleElement(1).FontSize(), 7);
    EXPECT_EQ(content.GetStyleElement(1).Color(), PColor(0xFFFF, 0, 0));

    content.SetText("new");
    EXPECT_FALSE(content.HasStyle());
}

}  // namespace
}  // namespace weft
