/*
 * Checks arrow heads, gradients and polygons in two ways: by reading back computed points, and by
 * drawing on a small offscreen canvas and sampling single pixels. The pixel tests follow one
 * order: make the canvas, clear it to an opaque colour where the background matters, set colour
 * and pen on its DC, draw, then probe spots on both sides of an expected edge. Arrow heads and
 * polygons paint with the colour and pen the DC already holds, so those come first, while a
 * gradient brings its own colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "foundation/graphics/Arrow.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPolygon.h"
#include "tests/foundation/graphics/CanvasProbes.h"

namespace weft {
namespace {

using test::AnyDiffer;
using test::Clear;
using test::kBlack;
using test::kWhite;
using test::OffscreenCanvas;

constexpr double kPi = std::numbers::pi;

// The head opens 30 degrees to each side at size 9 and 15 degrees at size 10, so these two cases
// pin both sides of the switch.
TEST(ArrowTest, SmallHeadsOpenWider) {
    struct Case {
        int size;
        double halfAngle;
    } cases[] = {{1, kPi / 6}, {9, kPi / 6}, {10, kPi / 12}, {40, kPi / 12}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Arrow(0, SPoint(0, 0), c.size).HalfAngle(), c.halfAngle) << "size " << c.size;
    }
}

TEST(ArrowTest, HeadIsBuiltBackwardsFromTheTip) {
    Arrow arrow(0, SPoint(100, 50), 10);
    arrow.Init();
    // Barbs are 1.2 times the size long, so 12 for size 10. At 15 degrees that is 12 * cos = 11.59
    // back and 12 * sin = 3.11 sideways.
    double back = 12 * std::cos(kPi / 12);
    double side = 12 * std::sin(kPi / 12);
    struct Expected {
        double x, y;
    } expected[] = {{100, 50}, {100 - back, 50 + side}, {90, 50}, {100 - back, 50 - side}};
    // A wrong count must stop the test here, because the loop indexes four points of the polygon.
    ASSERT_EQ(arrow.Polygon().Points(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(arrow.HeadPoint(i).x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(arrow.HeadPoint(i).y, expected[i].y, 1e-9) << i;
        EXPECT_EQ(arrow.Polygon().GetPoints()[i], arrow.HeadPoint(i)) << i;
    }
    // Literal values catch a slip that the formula above and the arrow might share.
    EXPECT_NEAR(arrow.HeadPoint(1).x, 88.41, 0.005);
    EXPECT_NEAR(arrow.HeadPoint(1).y, 53.11, 0.005);
}

TEST(ArrowTest, DirectionTurnsTheHead) {
    // Pointing down (y grows downwards): the notch lies above the tip.
    Arrow arrow(kPi / 2, SPoint(50, 100), 10);
    arrow.Init();
    // With direction pi / 2 the notch lies one size, 10, behind the tip along y, and the two barbs
    // end at the same height.
    EXPECT_NEAR(arrow.HeadPoint(2).x, 50, 1e-9);
    EXPECT_NEAR(arrow.HeadPoint(2).y, 90, 1e-9);
    EXPECT_NEAR(arrow.HeadPoint(1).y, arrow.HeadPoint(3).y, 1e-9);
}

TEST(ArrowTest, HeadIsBuiltOnceAndRebuiltWithoutGrowing) {
    OffscreenCanvas canvas(20, 20);
    Arrow arrow(0, SPoint(10, 10), 5);
    // Draw builds the head itself when Init was not called, and the second Draw must not append
    // four more points.
    arrow.Draw(canvas.dc());
    arrow.Draw(canvas.dc());
    EXPECT_EQ(arrow.Polygon().Points(), 4);
    // SetTheta changes the opening, not the direction, and rebuilds the head at once. The barb is
    // 5 * 1.2 = 6 long, so its y becomes 10 + 6 * 0.707 = 14.24.
    arrow.SetTheta(kPi / 4);
    EXPECT_EQ(arrow.Polygon().Points(), 4);
    EXPECT_DOUBLE_EQ(arrow.HalfAngle(), kPi / 4);
    EXPECT_NEAR(arrow.HeadPoint(1).y, 10 + 6 * std::sin(kPi / 4), 1e-9);
}

TEST(ArrowTest, DrawFillsTheNotchedHead) {
    OffscreenCanvas canvas(120, 100);
    Clear(canvas, 1, 1, 1);
    // Size 40 pointing right from (100, 50): notch at x 60, barbs back to about x 53.6.
    PColor::Black().Fill(canvas.dc());
    Arrow(0, SPoint(100, 50), 40).Draw(canvas.dc());
    EXPECT_EQ(canvas.At(70, 50), kBlack);
    // In column 56 the lower barb covers about 6.8 to 11.7 units off the axis, so row 50 is open
    // and row 58 is filled.
    EXPECT_EQ(canvas.At(56, 50), kWhite);   // in the notch
    EXPECT_EQ(canvas.At(105, 50), kWhite);  // past the tip
    EXPECT_EQ(canvas.At(56, 58), kBlack);   // in a barb
}

TEST(ArrowTest, SketchStrokesOnlyTheBarbs) {
    OffscreenCanvas canvas(120, 100);
    Clear(canvas, 1, 1, 1);
    PColor::Black().Stroke(canvas.dc());
    // A pen of 3 covers the probed pixel fully even though the barb line is slanted.
    canvas.dc()->PenSize(3);
    Arrow(0, SPoint(100, 50), 40).Sketch(canvas.dc());
    // The same spot is black when the head is drawn with Draw, so white here shows that nothing
    // was filled.
    EXPECT_EQ(canvas.At(70, 50), kWhite);
    // Halfway along the tip-to-barb line.
    SPoint barb(100 - 48 * std::cos(kPi / 12), 50 + 48 * std::sin(kPi / 12));
    SPoint middle = (SPoint(100, 50) + barb) / 2;
    EXPECT_EQ(canvas.At(int(middle.x), int(middle.y)), kBlack);
}

TEST(ArrowTest, RoundHeadsDrawAShadedBallInsideTheirSquare) {
    // Size 40 pointing right from (100, 50): the barb middle M is about (56.8, 52.5).
    SPoint tip(100, 50);
    SPoint middle =
        (SPoint(100 - 48 * std::cos(kPi / 12), 50 + 48 * std::sin(kPi / 12)) + SPoint(60, 50)) / 2;
    // The distance from the tip to the barb middle, about 43.6, is the diameter of the plain ball
    // and the radius of the big one. The big ball is centred on the tip and reaches x 143.6, so it
    // needs the wider canvas.
    struct Case {
        const char* name;
        bool big;
        SPoint centre;
        double radius;
    } cases[] = {{"round", false, (tip + middle) / 2, ((tip + middle) / 2).DistanceTo(middle)},
                 {"big round", true, tip, tip.DistanceTo(middle)}};
    for (const auto& c : cases) {
        OffscreenCanvas canvas(200, 200);
        Clear(canvas, 1, 0, 0);
        if (c.big) {
            BigRoundArrow(0, tip, 40).Draw(canvas.dc());
        } else {
            RoundArrow(0, tip, 40).Draw(canvas.dc());
        }
        OffscreenCanvas::Pixel inside = canvas.At(int(c.centre.x), int(c.centre.y));
        // The background has unequal red and green, so equal components show that the ball covered
        // this pixel.
        EXPECT_EQ(inside.red, inside.green) << c.name;  // grey, between white and bbbb
        EXPECT_GE(inside.green, 0xbb) << c.name;
        // The square's corner lies outside the ball.
        int corner = int(c.radius * 0.9);
        // Nine tenths of the radius along both axes is about 1.27 radii from the centre: outside
        // the ball, yet inside its bounding square.
        EXPECT_EQ(canvas.At(int(c.centre.x) - corner, int(c.centre.y) - corner), test::kRed) << c.name;
        EXPECT_EQ(canvas.At(int(c.centre.x + c.radius) + 3, int(c.centre.y)), test::kRed) << c.name;
    }
}

TEST(GradientTest, LinearRunsFromTheStartColourToTheEndColour) {
    OffscreenCanvas canvas(120, 120);
    Clear(canvas, 1, 0, 0);
    SRect rect(0, 0, 100, 100);
    Gradient(PColor::White(), PColor::Black(), rect, rect.MidTop(), rect.MidBottom()).Draw(canvas.dc());
    // Pixel centres lie half a unit in, so the first and last of the 100 rows come out near 253.7
    // and 1.3, not at 255 and 0.
    EXPECT_GE(canvas.At(50, 0).green, 253);
    EXPECT_LE(canvas.At(50, 99).green, 2);
    EXPECT_NEAR(canvas.At(10, 50).green, 128, 3);
    EXPECT_EQ(canvas.At(10, 50), canvas.At(90, 50));  // level across
    // The rectangle is also the clip.
    EXPECT_EQ(canvas.At(110, 50), test::kRed);
    EXPECT_EQ(canvas.At(50, 110), test::kRed);
}

TEST(GradientTest, LinearKeepsItsEndColoursBeyondItsEnds) {
    OffscreenCanvas canvas(100, 100);
    SRect rect(0, 0, 100, 100);
    // The ramp spans only y 40 to 60, so rows 10 and 90 lie before and after it.
    Gradient(PColor::White(), PColor::Black(), rect, SPoint(50, 40), SPoint(50, 60)).Draw(canvas.dc());
    EXPECT_EQ(canvas.At(50, 10), kWhite);
    EXPECT_EQ(canvas.At(50, 90), kBlack);
}

TEST(GradientTest, RadialCentresAQuarterDownTheDiagonal) {
    OffscreenCanvas canvas(100, 100);
    SRect rect(0, 0, 100, 100);
    // The two end points serve the linear form only. The radial centre comes from the rectangle,
    // here (25, 25).
    Gradient gradient(PColor::White(), PColor::Black(), rect, rect.MidTop(), rect.MidBottom());
    EXPECT_FALSE(gradient.Radial());
    gradient.Radial(true);
    EXPECT_TRUE(gradient.Radial());
    gradient.Draw(canvas.dc());
    EXPECT_GE(canvas.At(25, 25).green, 253);
    // The rim reaches the far corner.
    EXPECT_LE(canvas.At(99, 99).green, 3);
    EXPECT_GT(canvas.At(0, 0).green, canvas.At(99, 99).green);
    // Both pixels are equally far from the centre, so a circular gradient gives them one colour.
    EXPECT_EQ(canvas.At(25, 10), canvas.At(10, 25));
}

TEST(GradientTest, ControlFaceRunsFromWhiteToGrey) {
    OffscreenCanvas canvas(40, 40);
    Gradient::ForControl(canvas.dc(), SRect(0, 0, 40, 40));
    EXPECT_GE(canvas.At(20, 0).green, 253);
    EXPECT_NEAR(canvas.At(20, 39).green, 0xbb, 2);
}

TEST(GradientTest, WithoutADrawingSurfaceNothingHappens) {
    // A DC without a cairo context and a null DC must both be accepted.
    QuartzDC none;
    Gradient::ForControl(&none, SRect(0, 0, 10, 10));
    Gradient::ForControl(nullptr, SRect(0, 0, 10, 10));
}

TEST(SPolygonTest, CountsItsPoints) {
    SPolygon polygon;
    EXPECT_EQ(polygon.Points(), 0);
    polygon.Add(1, 2);
    polygon.Add(SPoint(3, 4));
    EXPECT_EQ(polygon.Points(), 2);
    EXPECT_EQ(polygon.GetPoints()[1], SPoint(3, 4));
    polygon.clear();
    EXPECT_EQ(polygon.Points(), 0);
    // A count of 1 gives two points, the second at (0, 0), while a count of 5 gives exactly five.
    polygon.SetPoints(1);
    EXPECT_EQ(polygon.Points(), 2);
    EXPECT_EQ(polygon.GetPoints()[1], SPoint(0, 0));
    polygon.SetPoints(5);
    EXPECT_EQ(polygon.Points(), 5);
}

// Adds the points in outline order. The edge from the last point back to the first is left to the
// polygon.
SPolygon Through(std::initializer_list<SPoint> points) {
    SPolygon polygon;
    for (SPoint point : points) polygon.Add(point);
    return polygon;
}

TEST(SPolygonTest, PaintFillsTheClosedOutline) {
    OffscreenCanvas canvas(40, 40);
    Clear(canvas, 1, 1, 1);
    SPolygon triangle = Through({{0, 0}, {40, 0}, {0, 40}});
    PColor::Black().Fill(canvas.dc());
    triangle.Paint(canvas.dc());
    // The slanted edge runs along x + y = 40, so (5, 5) is inside and (35, 35) is outside.
    EXPECT_EQ(canvas.At(5, 5), kBlack);
    EXPECT_EQ(canvas.At(35, 35), kWhite);
}

TEST(SPolygonTest, FrameClosesTheOutline) {
    OffscreenCanvas canvas(40, 40);
    Clear(canvas, 1, 1, 1);
    SPolygon triangle = Through({{5, 5}, {35, 5}, {5, 35}});
    PColor::Black().Stroke(canvas.dc());
    canvas.dc()->PenSize(2);
    triangle.Frame(canvas.dc());
    // No added pair of points joins (5, 35) to (5, 5). The pen of 2 covers x 4 to 6 there, so this
    // pixel is fully black.
    EXPECT_EQ(canvas.At(5, 20), kBlack);  // the closing edge
    EXPECT_EQ(canvas.At(12, 12), kWhite);
}

TEST(SPolygonTest, ClipLimitsLaterDrawing) {
    OffscreenCanvas canvas(40, 40);
    Clear(canvas, 1, 1, 1);
    SPolygon square = Through({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    // The clip stays on the DC after the call, so the 40 by 40 fill reaches only the 20 by 20
    // square.
    square.Clip(canvas.dc());
    SRect(0, 0, 40, 40).Fill(canvas.dc(), PColor::Black());
    EXPECT_EQ(canvas.At(10, 10), kBlack);
    EXPECT_EQ(canvas.At(30, 30), kWhite);
}

TEST(SPolygonTest, OnePointDrawsNothing) {
    OffscreenCanvas canvas(20, 20);
    Clear(canvas, 1, 1, 1);
    SPolygon dot;
    dot.Add(10, 10);
    // Fill colour, stroke colour and a wide pen are all set, so a dot painted by either call would
    // show up in the scan of the whole canvas.
    PColor::Black().Fill(canvas.dc());
    PColor::Black().Stroke(canvas.dc());
    canvas.dc()->PenSize(4);
    dot.Paint(canvas.dc());
    dot.Frame(canvas.dc());
    EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 20, 20, kWhite));
}

}  // namespace
}  // namespace weft
