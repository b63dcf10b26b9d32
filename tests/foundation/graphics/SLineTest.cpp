/*
 * Checks point arithmetic, polylines and Bezier curves, first as plain numbers and then as paths
 * on a cairo context. A line keeps a list of points and a separate count, and its methods differ
 * in which of the two they follow. A curve derives its control points from its ends, slopes and
 * placement, and then samples them into the points of a line. Path tests read cairo's current
 * point and look at no pixels.
 */
#include <gtest/gtest.h>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Offscreen.h"
#include "foundation/graphics/SBezier.h"
#include "foundation/graphics/SLine.h"

namespace weft {
namespace {

// Used for computed coordinates such as 200.0 / 3, where exact equality would depend on rounding.
void ExpectPoint(SPoint const& actual, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

// Pin clamps each axis separately: (5, 50) keeps its x and has y pulled back to 10, while a point
// beyond a corner lands on that corner.
TEST(SPoint, DistancePinAndText) {
    EXPECT_FLOAT_EQ(SPoint(3, 4).DistanceTo(SPoint(0, 0)), 5.0f);
    SRect box(0, 0, 10, 10);
    EXPECT_EQ(SPoint(5, 50).Pin(box), SPoint(5, 10));
    EXPECT_EQ(SPoint(-1, -1).Pin(box), SPoint(0, 0));
    EXPECT_EQ(SPoint(11, 3).Pin(box), SPoint(10, 3));
    EXPECT_EQ(SPoint(1.5, -2).DebugString(), "{x: 1.50 y: -2.00}");
}

TEST(SPoint, Arithmetic) {
    SPoint a(1, 2);
    SPoint b(3, 5);
    EXPECT_EQ(a + b, SPoint(4, 7));
    EXPECT_EQ(b - a, SPoint(2, 3));
    EXPECT_EQ(-a, SPoint(-1, -2));
    EXPECT_EQ(a * 2.0, SPoint(2, 4));
    EXPECT_EQ(b / 2.0, SPoint(1.5, 2.5));
    EXPECT_EQ(a + 0.5f, SPoint(1.5, 2.5));
    EXPECT_EQ(a - 1.0f, SPoint(0, 1));
}

// Lowering the count to 1 leaves both points in the list, so EndPoint still gives (10, 20).
// Raising it to 4 extends the list with default points, which is why EndPoint then becomes the
// origin.
TEST(SLine, PointsAndCount) {
    SLine empty;
    EXPECT_EQ(empty.Points(), 0);
    EXPECT_EQ(empty.StartPoint(), SPoint());
    EXPECT_EQ(empty.EndPoint(), SPoint());

    SLine line(0, 0, 10, 20);
    EXPECT_EQ(line.Points(), 2);
    EXPECT_EQ(line.MidPoint(), SPoint(5, 10));
    line.SetPoints(1);
    EXPECT_EQ(line.Points(), 1);
    EXPECT_EQ(line.GetPoints().size(), 2u);
    EXPECT_EQ(line.EndPoint(), SPoint(10, 20));  // by the list, not the count
    line.SetPoints(4);
    EXPECT_EQ(line.GetPoints().size(), 4u);
    EXPECT_EQ(line.EndPoint(), SPoint());
    line.SetPoint(3, SPoint(7, 7));
    EXPECT_EQ(line[3], SPoint(7, 7));
    line.SetPoint(9, SPoint(1, 1));  // outside the list: nothing
    EXPECT_EQ(line.GetPoint(9), SPoint());
}

// Both corners move outwards to whole numbers: 0.5 goes down to 0, while 2.5 and 1.5 go up to 3
// and 2. With one counted point the result is that point unrounded, and the uncounted (9, 9) has
// no influence.
TEST(SLine, BoundsAreWholeNumbers) {
    SRect bounds = SLine(SPoint(0.5, 0.5), SPoint(2.5, 1.5)).Bounds();
    EXPECT_EQ(bounds, SRect(0, 0, 3, 2));
    SLine one(SPoint(0.5, 0.5), SPoint(9, 9));
    one.SetPoints(1);
    EXPECT_EQ(one.Bounds(), SRect(0.5, 0.5, 0.5, 0.5));
}

TEST(SLine, OffsetMovesTheCountedPoints) {
    SLine line(0, 0, 10, 10);
    line.SetPoints(3);
    line.SetPoint(2, SPoint(4, 4));
    line.SetPoints(2);
    // Only the two counted points move. The third is gone from the list afterwards, so it can't
    // come back at its old place when the count is raised.
    line.Offset(SPoint(1, 2));
    EXPECT_EQ(line[0], SPoint(1, 2));
    EXPECT_EQ(line[1], SPoint(11, 12));
    EXPECT_EQ(line.GetPoints().size(), 2u);
}

TEST(SLine, PathNeedsTwoCountedPoints) {
    Offscreen canvas(SRect(0, 0, 20, 20));
    QuartzDC dc(canvas.GetCG());
    SLine line(1, 1, 15, 15);
    line.SetPoints(1);
    // Starts from an empty path, so a current point found later can come only from the line.
    cairo_new_path(dc.GetCG());
    line.Path(&dc);
    EXPECT_FALSE(cairo_has_current_point(dc.GetCG()));
    line.SetPoints(2);
    line.Path(&dc);
    ASSERT_TRUE(cairo_has_current_point(dc.GetCG()));
    double x, y;
    cairo_get_current_point(dc.GetCG(), &x, &y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 15);
}

TEST(SBezier, ControlPointsFollowTheSlopes) {
    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    // A nonzero first slope and a zero second one make the curve leave its start along y and reach
    // its end along x. The free coordinate of each control point is 200 / 3, two thirds of the way
    // from 0 to 100.
    curve.SetSlope(1, 0);
    curve.AdjustControlPoints();
    auto const& c = curve.GetControlPoints();
    ExpectPoint(c[0], 0, 0);
    ExpectPoint(c[1], 0, 200.0 / 3);
    ExpectPoint(c[2], 200.0 / 3, 100);
    ExpectPoint(c[3], 100, 100);

    // Only whether a slope is zero counts.
    curve.SetSlope(0, -5);
    curve.AdjustControlPoints();
    ExpectPoint(curve.GetControlPoints()[1], 200.0 / 3, 0);
    ExpectPoint(curve.GetControlPoints()[2], 100, 200.0 / 3);

    // Placement 2 puts the weighted point half way.
    curve.PlaceControlPoints(2);
    curve.AdjustControlPoints();
    ExpectPoint(curve.GetControlPoints()[1], 50, 0);
}

// The first control point lies 10 beyond the start in y and the second 10 beyond the end in x:
// (10, 10) gives (10, 20) and (13, 14) gives (23, 14).
TEST(SBezier, LoopControlPoints) {
    SBezier loop(SPoint(10, 10), SPoint(13, 14));
    loop.IsLoop(true);
    loop.AdjustControlPoints();
    ExpectPoint(loop.GetControlPoints()[1], 10, 20);
    ExpectPoint(loop.GetControlPoints()[2], 23, 14);
}

TEST(SBezier, ComputePointsSamplesSixteenPoints) {
    SBezier near(SPoint(0, 0), SPoint(6, 8));
    // The ends are exactly 10 apart, closer than the 20 passed in, so the curve keeps its two end
    // points.
    near.ComputePoints(20);
    EXPECT_EQ(near.Points(), 2);

    SBezier flat(SPoint(0, 0), SPoint(100, 0.5));
    // Even with a limit of 0, a height difference of only 0.5 leaves the curve as a straight line.
    flat.ComputePoints(0);
    EXPECT_EQ(flat.Points(), 2);

    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    curve.SetSlope(1, 0);
    curve.ComputePoints(20);
    // Points 0 to 14 lie at t = i / 16, and point 15 is the end itself, so the last step covers
    // two sixteenths.
    ASSERT_EQ(curve.Points(), 16);
    ExpectPoint(curve[0], 0, 0);
    ExpectPoint(curve[15], 100, 100);
    // t = 1/2: (P0 + 3 P1 + 3 P2 + P3) / 8.
    ExpectPoint(curve[8], 37.5, 75);
    // The midpoint is taken on the curve; halfway between the ends would be (50, 50).
    ExpectPoint(curve.MidPoint(), 37.5, 75);
    // t = 14/16 is the last sampled point before the end.
    double t = 14.0 / 16;
    double u = 1 - t;
    // The start is the origin, so the u cubed term vanishes. The first control point has x = 0,
    // which leaves x only two terms.
    double y = 3 * u * u * t * (200.0 / 3) + 3 * u * t * t * 100 + t * t * t * 100;
    ExpectPoint(curve[14], 3 * u * t * t * (200.0 / 3) + t * t * t * 100, y);
}

TEST(SBezier, PathIsOneCubicToTheLastControlPoint) {
    Offscreen canvas(SRect(0, 0, 20, 20));
    QuartzDC dc(canvas.GetCG());
    SBezier curve(SPoint(1, 1), SPoint(18, 12));
    curve.Path(&dc);
    double x, y;
    cairo_get_current_point(dc.GetCG(), &x, &y);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 12);
}

}  // namespace
}  // namespace weft
