/*
 * Checks where PText puts its ink and how wide it measures text. A typical test clears a canvas to
 * white, draws into a rectangle and probes regions for pixels that differ from white; others
 * compare two canvases. Row positions come from LineAdvance, so they follow the font's real
 * metrics. Draw wraps and DrawLine keeps to one line, and both are checked for clipping at the
 * rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PText.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"
#include "tests/foundation/graphics/CanvasProbes.h"

namespace weft {
namespace {

using test::AnyDiffer;
using test::Clear;
using test::kWhite;
using test::OffscreenCanvas;
using test::SameAs;

// Newlines go between the lines and not after the last, so no empty paragraph follows: Lines(3) is
// "H\nH\nH", and a count of 0 gives an empty string.
std::string Lines(int count, const std::string& line = "H") {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + line;
    return text;
}

// Callers that write Style(10).get() inside a call rely on the temporary living until that full
// statement ends; the pointer must not be kept beyond it.
std::unique_ptr<PStyle> Style(double size, int alignment = 0, bool strike = false) {
    return PStyle::CreateStyleFor("HelveticaNeue", size, PColor::Black(), false, false, strike, alignment, 0);
}

// The first row at or below top, within the columns, holding any ink; -1 when none does.
int FirstInkRow(const OffscreenCanvas& canvas, int top, int bottom, int left, int right) {
    // Both ranges leave out their end: row bottom and column right are not looked at.
    for (int y = top; y < bottom; ++y)
        if (AnyDiffer(canvas, left, y, right, y + 1, kWhite)) return y;
    return -1;
}

// The distance from one baseline to the next, for single-spaced text.
double LineAdvance(double size) {
    return SFont("HelveticaNeue", size).LineHeight();
}

// Besides empty text, this covers rectangles less than one pixel wide: widths of 0.5 and 0.9 draw
// nothing, whether or not the left edge is at 0.
TEST(PTextTest, NothingToDrawDrawsNothing) {
    auto style = Style(12);
    struct Case {
        const char* text;
        SRect rect;
    } cases[] = {{"", SRect(0, 0, 60, 30)}, {"Hello", SRect(0, 0, 0.5, 30)}, {"Hello", SRect(5, 0, 5.9, 30)}};
    for (const auto& c : cases) {
        OffscreenCanvas canvas(60, 30);
        Clear(canvas, 1, 1, 1);
        PText(std::string(c.text)).Draw(canvas.dc(), 0, style.get(), c.rect);
        PText(std::string(c.text)).DrawLine(canvas.dc(), 0, style.get(), c.rect);
        EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 60, 30, kWhite)) << '"' << c.text << '"';
    }
}

TEST(PTextTest, DrawWrapsInsideTheRectangleAndStaysInIt) {
    OffscreenCanvas canvas(100, 100);
    Clear(canvas, 1, 1, 1);
    auto style = Style(10);
    SRect rect(20, 20, 60, 80);
    PText(std::string("Hello Hello Hello Hello Hello Hello")).Draw(canvas.dc(), 0, style.get(), rect);
    EXPECT_TRUE(AnyDiffer(canvas, 20, 20, 60, 32, kWhite));
    EXPECT_TRUE(AnyDiffer(canvas, 20, 32, 60, 44, kWhite));  // a second line
    EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 100, 20, kWhite));
    EXPECT_FALSE(AnyDiffer(canvas, 60, 0, 100, 100, kWhite));
    EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 20, 100, kWhite));
}

TEST(PTextTest, TextTakesTheStyleColour) {
    OffscreenCanvas canvas(60, 30);
    Clear(canvas, 1, 1, 1);
    auto style = PStyle::CreateStyleFor("HelveticaNeue", 20, PColor::BrightRed(), false, false, false, 0, 0);
    PText(std::string("HHH")).Draw(canvas.dc(), 0, style.get(), SRect(0, 0, 60, 30));
    // Glyph edges blend with the white canvas, so the test looks for a single fully covered pixel
    // instead of expecting red throughout.
    bool red = false;
    for (int x = 0; x < 60 && !red; ++x)
        for (int y = 0; y < 30 && !red; ++y) red = canvas.At(x, y) == test::kRed;
    EXPECT_TRUE(red);
}

// Records the box each layout is drawn in.
class BoxRecorder : public PText {
public:
    using PText::PText;
    // Notes the box, then passes the call on, so the text is still drawn as usual.
    void DoDraw(DC* dc, PangoLayout* frame, const PStyle* style, const SRect& box) override {
        boxes.push_back(box);
        PText::DoDraw(dc, frame, style, box);
    }
    std::vector<SRect> boxes;
};

// The limit is 48: a height of 47.5 is doubled to 95, while 48 is kept as it is. The width is not
// changed.
TEST(PTextTest, SmallRectanglesAreLaidOutTwiceAsHigh) {
    struct Case {
        double height, laidOut;
    } cases[] = {{20, 40}, {47.5, 95}, {48, 48}, {100, 100}};
    for (const auto& c : cases) {
        OffscreenCanvas canvas(100, 100);
        BoxRecorder text(std::string("Hello"));
        text.Draw(canvas.dc(), 0, Style(10).get(), SRect(0, 0, 100, c.height));
        ASSERT_EQ(text.boxes.size(), 1u);
        EXPECT_EQ(text.boxes[0].Height(), c.laidOut) << c.height;
        EXPECT_EQ(text.boxes[0].Width(), 100);
    }
}

TEST(PTextTest, TheDoubledBoxStillClipsToTheRectangle) {
    // Two lines laid out 40 high; the second one is cut off at 20.
    OffscreenCanvas canvas(100, 60);
    Clear(canvas, 1, 1, 1);
    PText(Lines(3, "HHH")).Draw(canvas.dc(), 0, Style(10).get(), SRect(0, 0, 100, 20));
    EXPECT_TRUE(AnyDiffer(canvas, 0, 0, 100, 20, kWhite));
    EXPECT_FALSE(AnyDiffer(canvas, 0, 20, 100, 60, kWhite));
}

TEST(PTextTest, LinesThatDoNotFitAreLeftOut) {
    // Five lines fit in 66; the top of a sixth would show in the last six rows.
    double advance = LineAdvance(10);
    // This holds for an advance above 11 and up to 13.2. With other font metrics the test stops
    // here instead of probing the wrong rows. A height of 66 is also past the 48 below which the
    // layout box would be doubled.
    ASSERT_EQ(int(66 / advance), 5);
    OffscreenCanvas canvas(100, 66);
    Clear(canvas, 1, 1, 1);
    PText(Lines(10, "HHH")).Draw(canvas.dc(), 0, Style(10).get(), SRect(0, 0, 100, 66));
    EXPECT_TRUE(AnyDiffer(canvas, 0, int(advance * 4), 100, int(advance * 5), kWhite));
    EXPECT_FALSE(AnyDiffer(canvas, 0, int(std::ceil(advance * 5)), 100, 66, kWhite));
}

TEST(PTextTest, AtMost999LinesAreDrawn) {
    // One paragraph of letters, wrapped one to a line.
    auto style = Style(4);
    // Four pixels leave no room for two letters side by side, so the number of letters is the
    // number of lines. Keeping them in one paragraph also keeps paragraph spacing out of the row
    // sums.
    SRect rect(0, 0, 4, 6000);
    auto draw = [&](int lines) {
        std::string text = "H";
        for (int i = 1; i < lines; ++i) text += " H";
        auto canvas = std::make_unique<OffscreenCanvas>(20, 6000);
        Clear(*canvas, 1, 1, 1);
        PText(text).Draw(canvas->dc(), 0, style.get(), rect);
        return canvas;
    };
    double advance = LineAdvance(4);
    // If the lines didn't fit, the rectangle's height could cut them off and hide the limit on
    // their number.
    ASSERT_LT(1200 * advance, 6000) << "the 1200 lines must fit the rectangle";
    auto all = draw(1200);
    // Matching the 999-line drawing while differing from the 998-line one pins the limit to
    // exactly 999.
    EXPECT_TRUE(SameAs(*all, *draw(999)));
    EXPECT_FALSE(SameAs(*all, *draw(998)));
    // Counting from 0, the last drawn line is number 998, so it lies between 998 and 999 advances
    // from the top.
    EXPECT_TRUE(AnyDiffer(*all, 0, int(998 * advance), 20, int(999 * advance), kWhite));
    EXPECT_FALSE(AnyDiffer(*all, 0, int(std::ceil(999 * advance)), 20, 6000, kWhite));
}

TEST(PTextTest, ParagraphsAreSetApartByHalfTheSize) {
    // The same two lines, once as two paragraphs and once wrapped from one.
    auto style = Style(10);
    // At size 10 two capitals alone take 14.44, more than the 12 available, so "H H" wraps and
    // both texts give two lines.
    SRect rect(0, 0, 12, 60);
    OffscreenCanvas paragraphs(12, 60);
    Clear(paragraphs, 1, 1, 1);
    PText(std::string("H\nH")).Draw(paragraphs.dc(), 0, style.get(), rect);
    OffscreenCanvas wrapped(12, 60);
    Clear(wrapped, 1, 1, 1);
    PText(std::string("H H")).Draw(wrapped.dc(), 0, style.get(), rect);
    // The first line's capitals end above row 10.
    int paragraphTop = FirstInkRow(paragraphs, 10, 60, 0, 12);
    int wrappedTop = FirstInkRow(wrapped, 10, 60, 0, 12);
    // Rules out -1, which FirstInkRow returns when no second line was drawn and which would make
    // the difference below meaningless.
    ASSERT_GT(wrappedTop, 0);
    // Half of size 10 is 5; the margin of 1 allows for rounding to whole rows.
    EXPECT_NEAR(paragraphTop - wrappedTop, 5, 1);
}

TEST(PTextTest, StyleAlignmentPlacesTheLines) {
    struct Case {
        int alignment;
        int inkLeft, inkRight;      // where ink must be
        int blankLeft, blankRight;  // where none may be
    } cases[] = {{0, 0, 10, 40, 200}, {-1, 190, 200, 0, 160}, {1, 95, 105, 0, 70}};
    // "HHHH" is 28.88 wide at size 10, so its ink lies near 0 to 29 when left aligned, 171 to 200
    // when right aligned and 86 to 114 when centred. The probes keep some distance from those
    // edges.
    for (const auto& c : cases) {
        OffscreenCanvas canvas(200, 30);
        Clear(canvas, 1, 1, 1);
        PText(std::string("HHHH")).Draw(canvas.dc(), 0, Style(10, c.alignment).get(), SRect(0, 0, 200, 30));
        EXPECT_TRUE(AnyDiffer(canvas, c.inkLeft, 0, c.inkRight, 30, kWhite)) << c.alignment;
        EXPECT_FALSE(AnyDiffer(canvas, c.blankLeft, 0, c.blankRight, 30, kWhite)) << c.alignment;
    }
}

TEST(PTextTest, DrawLineRunsLeftTextOnPastTheEdge) {
    std::string text = "Hello Hello Hello Hello Hello";
    SRect rect(0, 0, 50, 40);
    // The first whole row below the first line, so ink from here down means the text has wrapped.
    int secondLine = int(LineAdvance(10)) + 1;
    OffscreenCanvas oneLine(80, 40);
    Clear(oneLine, 1, 1, 1);
    PText(text).DrawLine(oneLine.dc(), 0, Style(10).get(), rect);
    EXPECT_TRUE(AnyDiffer(oneLine, 45, 0, 50, secondLine, kWhite));  // cut at the edge
    EXPECT_FALSE(AnyDiffer(oneLine, 0, secondLine, 80, 40, kWhite));
    EXPECT_FALSE(AnyDiffer(oneLine, 50, 0, 80, 40, kWhite));
    // The same text and rectangle through Draw do reach a second line, which shows there was room
    // for one and that DrawLine chose not to use it.
    OffscreenCanvas wrapped(80, 40);
    Clear(wrapped, 1, 1, 1);
    PText(text).Draw(wrapped.dc(), 0, Style(10).get(), rect);
    EXPECT_TRUE(AnyDiffer(wrapped, 0, secondLine, 50, 40, kWhite));
}

// The rectangle ends at 100 on a canvas 300 wide. "HH" takes 14.44, so centred on 50 it runs from
// about 43 to 57; centring on the canvas would put it near 150.
TEST(PTextTest, DrawLineCentresWithinTheRectangle) {
    OffscreenCanvas canvas(300, 30);
    Clear(canvas, 1, 1, 1);
    PText(std::string("HH")).DrawLine(canvas.dc(), 1, Style(10, 1).get(), SRect(0, 0, 100, 30));
    EXPECT_TRUE(AnyDiffer(canvas, 45, 0, 55, 30, kWhite));
    EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 40, 30, kWhite));
    EXPECT_FALSE(AnyDiffer(canvas, 60, 0, 300, 30, kWhite));
}

TEST(PTextTest, StrikeOutRunsAQuarterAscentAboveTheBaseline) {
    double ascent = SFont("HelveticaNeue", 20).Ascent();
    OffscreenCanvas plain(100, 60);
    Clear(plain, 1, 1, 1);
    PText(std::string("H H")).Draw(plain.dc(), 0, Style(20).get(), SRect(0, 0, 100, 60));
    OffscreenCanvas struck(100, 60);
    Clear(struck, 1, 1, 1);
    PText(std::string("H H")).Draw(struck.dc(), 0, Style(20, 0, true).get(), SRect(0, 0, 100, 60));
    // The baseline lies under the first letter's ink.
    int baseline = 0;
    for (int y = 0; y < 60; ++y)
        if (AnyDiffer(plain, 0, y, 14, y + 1, kWhite)) baseline = y + 1;
    // In the gap between the letters only the strike-out leaves ink: two rows centred on
    // a quarter of the ascent above the baseline.
    EXPECT_FALSE(AnyDiffer(plain, 16, 0, 19, 60, kWhite));
    // For example, a baseline at 20 and an ascent of 18 give 20 - 4.5 = 15.5: row 15 must hold
    // ink, and rows up to 12 and from 17 on must be blank.
    double centre = baseline - 0.25 * ascent;
    EXPECT_NE(struck.At(17, int(centre)), kWhite);
    EXPECT_FALSE(AnyDiffer(struck, 16, 0, 19, int(centre) - 2, kWhite));
    EXPECT_FALSE(AnyDiffer(struck, 16, int(centre) + 2, 19, 60, kWhite));
    // The line runs from the line's start to the end of its ink.
    EXPECT_NE(struck.At(1, int(centre)), kWhite);
    // Column 40 lies past the second letter but well inside the rectangle, so the strike-out
    // follows the text and not the box.
    EXPECT_EQ(struck.At(40, int(centre)), kWhite);
}

TEST(PTextTest, MeasureGivesTheFirstLineWidth) {
    auto style = Style(10);
    struct Case {
        const char* text;
        double width;
    } cases[] = {{"", 0}, {"HHHH", 28.88}, {"H\xC3\x89H", 21.11}, {"HHHH\nHH", 28.88}, {"HH\nHHHH", 14.44}};
    for (const auto& c : cases) {
        EXPECT_NEAR(PText(std::string(c.text)).Measure(style.get()), c.width, 0.01) << c.text;
    }
    // Width grows in step with size: twice 28.88 is 57.76. This also covers text passed as a
    // UnicodeString.
    EXPECT_NEAR(PText(UnicodeString(std::string("HHHH"))).Measure(Style(20).get()), 57.76, 0.01);
    // Bytes that are not UTF-8 are Mac Roman: E9 is a capital E grave, as wide as E acute.
    EXPECT_NEAR(PText(std::string("H\xE9H")).Measure(style.get()), 21.11, 0.01);
}

}  // namespace
}  // namespace weft
