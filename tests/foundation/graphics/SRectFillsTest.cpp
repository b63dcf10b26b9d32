/*
 * Paints rectangles through named fill styles and as text boxes, then reads back single pixels
 * from an offscreen canvas. GradientFill's result tells whether the style name was recognised, not
 * whether anything was painted. Solid fills are compared with exact colours, gradients with colour
 * ranges, and text only by whether a region holds painted pixels. Most canvases are larger than
 * the shape, so paint that spills over its edges is noticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SRect.h"
#include "foundation/text/UnicodeString.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"

namespace weft {
namespace {

using test::kBlue;
using test::kClear;
using test::kRed;
using test::OffscreenCanvas;
using Pixel = OffscreenCanvas::Pixel;

PColor Red() {
    return PColor::BrightRed();
}
// Colour channels are 16 bits wide, so 0xffff is full blue.
PColor Blue() {
    return PColor(0, 0, 0xffff);
}

// Nearer to red than to blue, or the other way round; opaque either way.
bool Reddish(Pixel p) {
    return p.alpha == 255 && p.red > 200 && p.blue < 55;
}
bool Bluish(Pixel p) {
    return p.alpha == 255 && p.blue > 200 && p.red < 55;
}
// Needs more than 80 of both channels, while the two tests above need one of them below 55, so a
// pixel can't pass this and either of those.
bool Between(Pixel p) {
    return p.alpha == 255 && p.red > 80 && p.blue > 80;
}

TEST(SRectFills, NamedSolidStylesFillWithTheFirstColour) {
    for (std::string style : {"", "solid", "plain"}) {
        OffscreenCanvas canvas(20, 20);
        EXPECT_TRUE(SRect(2, 2, 18, 18).GradientFill(canvas.dc(), style, Red(), Blue())) << style;
        EXPECT_EQ(canvas.At(10, 10), kRed) << style;
        EXPECT_EQ(canvas.At(1, 1), kClear) << style;
    }
}

// Style names must match exactly: a capital letter or a leading space is enough to be refused, and
// a refused style leaves the canvas untouched.
TEST(SRectFills, UnknownStylesDrawNothing) {
    for (std::string style : {"Lines", "Solid", "stripes", " gradient"}) {
        OffscreenCanvas canvas(20, 20);
        EXPECT_FALSE(SRect(0, 0, 20, 20).GradientFill(canvas.dc(), style, Red(), Blue())) << style;
        EXPECT_EQ(canvas.At(10, 10), kClear) << style;
    }
}

// Both colours have an alpha of 0.1, yet the rows must equal the fully opaque constants, so the
// line style ignores alpha.
TEST(SRectFills, LinesAreOpaqueWhateverTheColours) {
    OffscreenCanvas canvas(10, 10);
    PColor faintRed = Red();
    faintRed.SetAlpha(0.1);
    PColor faintBlue = Blue();
    faintBlue.SetAlpha(0.1);
    // With smoothing on, a line centred on a pixel boundary would cover half of two rows and no
    // row would have a pure colour.
    canvas.dc()->Antialias(false);
    EXPECT_TRUE(SRect(0, 0, 10, 10).PaintTransparent(canvas.dc(), "lines", faintRed, faintBlue));
    // Without smoothing each line takes the pixel row above its y: the first (blue) line
    // falls outside, row 0 takes the second (red) one.
    EXPECT_EQ(canvas.At(5, 0), kRed);
    EXPECT_EQ(canvas.At(5, 1), kBlue);
    EXPECT_EQ(canvas.At(5, 2), kRed);
}

TEST(SRectFills, GradientsRunBetweenTheirPoints) {
    struct Case {
        std::string style;
        // Each probe pairs a pixel with the range its colour must fall in. Captureless functions
        // are enough, so plain function pointers serve.
        std::vector<std::pair<SPoint, bool (*)(Pixel)>> probes;
    };
    // Positions follow from the 40 unit square. Diagonal is half mixed at (39, 0), because that
    // corner projects onto the middle of the diagonal. Cylinder runs red, blue, red, so its half
    // mix is already at y = 10.
    const std::vector<Case> cases = {
        {"gradient", {{{20, 0}, Reddish}, {{20, 39}, Bluish}, {{20, 20}, Between}, {{0, 1}, Reddish}}},
        {"diagonal", {{{0, 0}, Reddish}, {{39, 39}, Bluish}, {{39, 0}, Between}}},
        {"cylinder", {{{20, 0}, Reddish}, {{20, 39}, Reddish}, {{20, 20}, Bluish}, {{20, 10}, Between}}},
        // Radial: red at the point a quarter of the way down the diagonal, blue at the far corner.
        {"radial", {{{10, 10}, Reddish}, {{39, 39}, Bluish}, {{25, 25}, Between}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.style);
        OffscreenCanvas canvas(50, 50);
        EXPECT_TRUE(SRect(0, 0, 40, 40).GradientFill(canvas.dc(), c.style, Red(), Blue()));
        for (auto const& [point, test] : c.probes) {
            Pixel p = canvas.At(int(point.x), int(point.y));
            EXPECT_TRUE(test(p)) << point.DebugString() << " " << p;
        }
        // The canvas is 50 wide and the rectangle 40, so these two pixels lie just to the right of
        // it and below it.
        EXPECT_EQ(canvas.At(45, 20), kClear);
        EXPECT_EQ(canvas.At(20, 45), kClear);
    }
}

TEST(SRectFills, GradientsOfNoHeightDrawNothing) {
    for (std::string style : {"gradient", "radial", "diagonal", "cylinder"}) {
        OffscreenCanvas canvas(20, 20);
        // True although nothing is painted: the style is known and only the area is empty.
        EXPECT_TRUE(SRect(0, 10, 20, 10).GradientFill(canvas.dc(), style, Red(), Blue()));
        EXPECT_EQ(canvas.At(10, 10), kClear) << style;
        EXPECT_EQ(canvas.At(10, 9), kClear) << style;
    }
}

// Right and bottom are exclusive, so adjoining regions can share a boundary without testing a
// pixel twice.
bool AnyPainted(OffscreenCanvas const& canvas, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (canvas.Painted(x, y)) return true;
    return false;
}

TEST(SRectTextDrawing, DrawsWrappedTextInsideTheRectangleOnly) {
    OffscreenCanvas canvas(120, 80);
    SRect box(10, 10, 70, 70);
    box.DrawP(canvas.dc(), std::string("Many words that wrap onto several lines in this box"), 0);
    EXPECT_TRUE(AnyPainted(canvas, 10, 10, 70, 30));
    EXPECT_TRUE(AnyPainted(canvas, 10, 30, 70, 70));  // wrapped onto later lines
    // These two strips cover everything to the right of the box and below it.
    EXPECT_FALSE(AnyPainted(canvas, 70, 0, 120, 80));
    EXPECT_FALSE(AnyPainted(canvas, 0, 70, 120, 80));
    // The default style is black.
    for (int y = 10; y < 70; ++y) {
        // Smoothed glyph edges may have any alpha, but black contributes no red at any coverage,
        // so red must be 0 on each painted pixel.
        for (int x = 10; x < 70; ++x) {
            if (canvas.Painted(x, y)) {
                ASSERT_EQ(canvas.At(x, y).red, 0);
            }
        }
    }
}

TEST(SRectTextDrawing, DrawsOneLineClippedToTheRectangle) {
    OffscreenCanvas canvas(120, 60);
    // The local owns the style and the drawing call only borrows a raw pointer, so it has to stay
    // alive until that call returns.
    auto style = PStyle::CreateStyleFor("HelveticaNeue", 16, PColor::BrightRed(), false, false, false, 0, 0);
    SRect(10, 10, 60, 40)
        .DrawLineP(canvas.dc(), UnicodeString(std::string("A long single line of text")), 0, style.get());
    EXPECT_TRUE(AnyPainted(canvas, 10, 10, 60, 40));
    EXPECT_FALSE(AnyPainted(canvas, 60, 0, 120, 60));
    // Text that doesn't fit across 50 units at size 16 is cut off at the right edge. Wrapping
    // would show as paint lower down.
    EXPECT_FALSE(AnyPainted(canvas, 10, 40, 60, 60));  // no second line
}

}  // namespace
}  // namespace weft
