#include <gtest/gtest.h>

#include <string>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"
#include "views/framework/TitleMeasures.h"

namespace weft {
namespace {

// Each measure kept is the font's own for that font, width and text: a title measured in one
// width, size, style or wording is never answered for another.
TEST(TitleMeasures, AnswerWhatTheFontMeasuresForEachFontWidthAndText) {
    std::string const title = "A title long enough to wrap onto a few lines in a narrow column";
    SFont bold("HelveticaNeue", 12);
    bold.SetStyle(SFont::kBold);
    struct Case {
        SFont font;
        SRect rect;
        std::string text;
    } const cases[] = {
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), title},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 80, 50), title},
        {SFont("HelveticaNeue", 12), SRect(10, 0, 50, 50), title},
        {SFont("HelveticaNeue", 18), SRect(0, 0, 80, 50), title},
        {bold, SRect(0, 0, 80, 50), title},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 80, 50), "Short"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 80, 0), title},
        // One line for the height, whose width is kept from the same layout: trailing spaces,
        // no limit at all, right to left, and a line break that makes two lines of it.
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), "Short  "},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 0, 0), title},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), "\u05e9\u05dc\u05d5\u05dd world"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), "Two\nlines"},
        // Short printable titles answered without a layout: punctuation, digits and spaces,
        // beside the same titles in a width they only just fill or overflow, and no title.
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), "Note 12345"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), " {Odd} (title) ~ #1, \"quoted\"!  "},
        {bold, SRect(0, 0, 400, 50), "WWW mmm @@@ ___"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 60, 50), "Note 12345"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 30, 50), "Note 12345"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), "Tab\tseparated"},
        {SFont("HelveticaNeue", 12), SRect(0, 0, 400, 50), ""},
    };
    TitleMeasures& measures = TitleMeasures::OnThisThread();
    measures.Forget();
    // Twice over: the second round is answered from what the first kept.
    for (int round = 0; round < 2; ++round) {
        for (Case const& c : cases) {
            SCOPED_TRACE(c.rect.DebugString() + " " + std::to_string(c.font.GetSize()) + " " + c.text);
            EXPECT_EQ(c.font.NeededHeight(c.text, c.rect), measures.NeededHeight(c.font, c.text, c.rect));
            EXPECT_EQ(c.font.Width(c.text, c.rect), measures.Width(c.font, c.text, c.rect));
        }
    }
    // The cases differ in what they measure, so a mixed-up key would have shown.
    EXPECT_LT(measures.NeededHeight(cases[0].font, title, cases[0].rect),
              measures.NeededHeight(cases[1].font, title, cases[1].rect));
    EXPECT_LT(measures.NeededHeight(cases[1].font, title, cases[1].rect),
              measures.NeededHeight(cases[3].font, title, cases[3].rect));
}

}  // namespace
}  // namespace weft
