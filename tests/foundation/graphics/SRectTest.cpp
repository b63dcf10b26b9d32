/*
 * Checks rectangles as geometry, as stored text and as shapes painted on an offscreen canvas. A
 * rectangle is four edges, so its sizes are signed, and the operations differ in whether they keep
 * fractions, round outwards or reorder inverted edges. Drawing tests set colours on the canvas's
 * context, paint, and compare pixels just inside and just outside the expected outline. An exact
 * colour match needs a fully covered pixel, so probes keep clear of smoothed edges unless
 * smoothing is off or partial cover is the point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <numbers>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "foundation/graphics/SameSize.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"

namespace weft {
namespace {

using test::kBlue;
using test::kClear;
using test::kGreen;
using test::kRed;
using test::OffscreenCanvas;

// Compares exactly, so callers use values such as 5.5 that binary floating point holds without
// error. Width and height may be negative.
void ExpectRect(SRect const& r, double x, double y, double width, double height) {
    EXPECT_EQ(r.Left(), x);
    EXPECT_EQ(r.Top(), y);
    EXPECT_EQ(r.Width(), width);
    EXPECT_EQ(r.Height(), height);
}

TEST(SRectGeometry, SizesAndTests) {
    SRect wide(0, 0, 10, 5);
    EXPECT_EQ(wide.Width(), 10);
    EXPECT_EQ(wide.Height(), 5);
    EXPECT_TRUE(wide.IsHorizontal());
    EXPECT_FALSE(wide.IsEmpty());
    EXPECT_TRUE(static_cast<bool>(wide));
    // A square counts as horizontal, as the comparison includes equality.
    EXPECT_TRUE(SRect(0, 0, 5, 5).IsHorizontal());
    EXPECT_FALSE(SRect(0, 0, 5, 6).IsHorizontal());
    // One zero side is enough to make a rectangle empty, even when the other is 5.
    EXPECT_TRUE(SRect(0, 0, 0, 5).IsEmpty());
    EXPECT_TRUE(!SRect(5, 5, 0, 0));
    // The second point lies above and to the left of the first, so the sizes are 0 - 5 = -5 and 1
    // - 5 = -4. The constructor doesn't reorder the corners.
    ExpectRect(SRect(SPoint(5, 5), SPoint(0, 1)), 5, 5, -5, -4);
}

// Setting one edge leaves the opposite one in place, so the size changes: moving the top from 0 to
// -3 makes the height 13.
TEST(SRectGeometry, EdgesMoveOnTheirOwn) {
    SRect r(0, 0, 10, 10);
    r.SetLeft(2);
    ExpectRect(r, 2, 0, 8, 10);
    r.SetRight(4);
    ExpectRect(r, 2, 0, 2, 10);
    r.SetTop(-3);
    ExpectRect(r, 2, -3, 2, 13);
    r.SetBottom(1);
    ExpectRect(r, 2, -3, 2, 4);

    SRect inset(0, 0, 10, 10);
    // The amounts apply to both sides of each axis: the width becomes 10 - 2 * 2 = 6 and the
    // height 10 - 2 * 3 = 4.
    inset.Inset(2, 3);
    ExpectRect(inset, 2, 3, 6, 4);
    SRect inflated(0, 0, 10, 10);
    inflated.Inflate(2, 3);
    ExpectRect(inflated, -2, -3, 14, 16);

    SRect moved(1, 2, 3, 4);
    moved.Offset(SPoint(10, 20));
    ExpectRect(moved, 11, 22, 2, 2);
    // Scaling multiplies every edge, so position changes along with size: left 11 becomes 5.5 and
    // width 2 becomes 1.
    moved.ScaleBy(0.5);
    ExpectRect(moved, 5.5, 11, 1, 1);
    EXPECT_EQ(SRect(1, 2, 3, 4) * 2, SRect(2, 4, 6, 8));
}

TEST(SRectGeometry, NamedPoints) {
    SRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Center(), SPoint(20, 40));
    EXPECT_EQ(r.MidLeft(), SPoint(10, 40));
    EXPECT_EQ(r.MidRight(), SPoint(30, 40));
    EXPECT_EQ(r.MidTop(), SPoint(20, 20));
    EXPECT_EQ(r.MidBottom(), SPoint(20, 60));
    EXPECT_EQ(r.TopRight(), SPoint(30, 20));
    EXPECT_EQ(r.BotLeft(), SPoint(10, 60));
}

// Right and bottom edges count as inside, so a point on a border shared by two rectangles hits
// both. Overlap is stricter, as the next test shows.
TEST(SRectGeometry, EveryEdgeBelongsToTheRectangle) {
    SRect r(0, 0, 10, 10);
    for (SPoint p : {SPoint(0, 5), SPoint(10, 5), SPoint(5, 0), SPoint(5, 10), SPoint(10, 10)}) {
        EXPECT_TRUE(r.PtInRect(p)) << p.DebugString();
    }
    for (SPoint p : {SPoint(-0.01, 5), SPoint(10.01, 5), SPoint(5, -0.01), SPoint(5, 10.01)}) {
        EXPECT_FALSE(r.HitBy(p)) << p.DebugString();
    }
}

// Fractions survive an intersection, unlike a union: the left edge stays 5.5. Rectangles that
// merely share an edge have an intersection of zero width or height, which counts as no overlap.
TEST(SRectGeometry, IntersectIsExactAndTouchingIsNotOverlapping) {
    SRect a(0, 0, 10, 10);
    EXPECT_EQ(a.Intersect(SRect(5.5, 2, 20, 20)), SRect(5.5, 2, 10, 10));
    EXPECT_TRUE(a.Overlaps(SRect(5.5, 2, 20, 20)));
    EXPECT_TRUE(a.Intersect(SRect(10, 0, 20, 10)).IsEmpty());
    EXPECT_FALSE(a.Overlaps(SRect(10, 0, 20, 10)));
    EXPECT_FALSE(a.Overlaps(SRect(0, 10, 10, 20)));
    SRect apart = a.Intersect(SRect(30, 30, 40, 40));
    EXPECT_TRUE(apart.IsEmpty());
    // Disjoint rectangles give a null rectangle placed at infinity. It differs from a default
    // SRect, which sits at the origin, and Union treats the two differently.
    EXPECT_TRUE(std::isinf(apart.Left()));
    // Negative sizes count as their positive form.
    EXPECT_EQ(a.Intersect(SRect(8, 8, 2, 2)), SRect(2, 2, 8, 8));
    EXPECT_TRUE(a.Contains(SRect(1, 1, 9, 9)));
    EXPECT_TRUE(a.Contains(a));
    EXPECT_FALSE(a.Contains(SRect(1, 1, 11, 9)));
}

TEST(SRectGeometry, UnionIsWholeNumbered) {
    SRect half(0.5, 0.5, 1.5, 1.5);
    // Rounding applies even when nothing is added: 0.5 goes down to 0 and 1.5 up to 2.
    EXPECT_EQ(half.Union(half), SRect(0, 0, 2, 2));
    // A default rectangle has no area but still counts as a place, so the union stretches back to
    // the origin.
    EXPECT_EQ(SRect().Union(SRect(10, 10, 15, 15)), SRect(0, 0, 15, 15));
    // A point extends the rectangle just far enough, then rounds away from it: 7.5 becomes 8 and
    // -1.5 becomes -2.
    EXPECT_EQ(SRect(2, 2, 3, 3).Union(SPoint(7.5, -1.5)), SRect(2, -2, 8, 3));
    // The null rectangle does not count.
    SRect none = SRect(0, 0, 1, 1).Intersect(SRect(5, 5, 6, 6));
    EXPECT_EQ(none.Union(SRect(3, 3, 4, 4)), SRect(3, 3, 4, 4));
}

TEST(SRectGeometry, IntegralForms) {
    EXPECT_EQ(SRect(0.2, 0.7, 3.1, 4.0).AsCGRect(), SRect(0, 0, 4, 4));
    EXPECT_EQ(SRect(-0.5, -1.5, 1.5, 0.5).AsCGRect(), SRect(-1, -2, 2, 1));
    EXPECT_EQ(SRect(10, 10, 0.5, 0).AsCGRect(), SRect(0, 0, 10, 10));
    EXPECT_EQ(SRect(10, 10, 0.5, 0).AsNSRect(), SRect());
    EXPECT_EQ(SRect(0.5, 0.5, 2.5, 2.5).AsNSRect(), SRect(0, 0, 3, 3));
}

// A view given as a place and a page keeps its size only within a rounding; more than that is a
// resize, in either direction.
TEST(SRectGeometry, SameSizeAllowsOnlyARounding) {
    // The rows bracket the tolerance: a difference of 1 / 1024 still passes and 0.01 doesn't. In
    // the third row both heights are meant to be 689.5, but adding and subtracting different tops
    // can leave them apart in the last bits.
    struct Case {
        char const* what;
        SRect a, b;
        bool same;
    } const cases[] = {
        {"equal", SRect(0, 0, 100, 50), SRect(0, 0, 100, 50), true},
        {"moved", SRect(0, 0, 100, 50), SRect(-30.5, 7.25, 69.5, 57.25), true},
        {"a place and a page apart", SRect(0, 391.2, 1000, 391.2 + 689.5),
         SRect(0, 469.4, 1000, 469.4 + 689.5), true},
        {"a rounding wider", SRect(0, 0, 100, 50), SRect(0, 0, 100 + 1.0 / 1024, 50), true},
        {"wider", SRect(0, 0, 100, 50), SRect(0, 0, 100.01, 50), false},
        {"narrower", SRect(0, 0, 100, 50), SRect(0, 0, 99.99, 50), false},
        {"taller", SRect(0, 0, 100, 50), SRect(0, 0, 100, 51), false},
        {"shorter", SRect(0, 0, 100, 50), SRect(0, 0, 100, 49.99), false},
    };
    for (auto const& one : cases) {
        EXPECT_EQ(SameSize(one.a, one.b), one.same) << one.what;
        // Swapping the arguments catches a comparison that tolerates growth but not shrinking.
        EXPECT_EQ(SameSize(one.b, one.a), one.same) << one.what;
    }
}

TEST(SRectText, WritesAndReadsTheStoredForm) {
    SRect r(10, 20, 110, 70);
    EXPECT_EQ(r.ToString(), "Rect[ 10 20 110 70]");
    EXPECT_EQ(SRect(r.ToString()), r);
    // Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06 and wouldn't
    // read back exactly. Only values that fit in six digits survive the round trip.
    EXPECT_EQ(SRect(12.5, 0, 1234567, -3).ToString(), "Rect[ 12.5 0 1.23457e+06 -3]");
    // The debug form prints sizes where the stored form prints edges: 100 - 10 = 90 and 50 - 20 =
    // 30.
    EXPECT_EQ(SRect(10, 20, 100, 50).DebugString(), "[10,20,90,30]");
    // The reader skips the first word whatever it says, then takes four numbers. If the text ends
    // early, as in the next case, the remaining edges are 0.
    EXPECT_EQ(SRect(std::string("anything -1 2 3 4 ]")), SRect(-1, 2, 3, 4));
    EXPECT_EQ(SRect(std::string("Rect[ 1 2")), SRect(1, 2, 0, 0));
}

// A locale that writes decimal commas, as a German one does.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(SRectText, IgnoresTheProcessLocale) {
    // The new locale takes ownership of the facet, so it needs no delete. The call returns the
    // previous global locale, which must be put back because the setting is shared by the whole
    // process.
    std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    std::string text = SRect(12.5, 0, 20, 1.5).ToString();
    std::string debug = SPoint(1.5, 2).DebugString();
    SRect read(std::string("Rect[ 1 2 3 4]"));
    // Restored before the first expectation, so neither the failure messages nor later tests run
    // under the comma locale.
    std::locale::global(saved);
    EXPECT_EQ(text, "Rect[ 12.5 0 20 1.5]");
    EXPECT_EQ(debug, "{x: 1.50 y: 2.00}");
    EXPECT_EQ(read, SRect(1, 2, 3, 4));
}

TEST(SRectDrawing, FillsWholePixelsInTheFillColour) {
    OffscreenCanvas canvas(20, 20);
    // The stroke colour is set to red only so that a fill using the wrong colour would be seen.
    PColor::BrightRed().Stroke(canvas.dc());
    PColor(0, 0, 0xffff).Fill(canvas.dc());
    // The edges widen from 2.5 and 5.5 to 2 and 6, so pixels 2 to 5 are fully blue and pixel 6
    // stays clear.
    SRect(2.5, 2.5, 5.5, 5.5).Fill(canvas.dc());
    EXPECT_EQ(canvas.At(2, 2), kBlue);
    EXPECT_EQ(canvas.At(5, 5), kBlue);
    EXPECT_EQ(canvas.At(6, 6), kClear);
    EXPECT_EQ(canvas.At(1, 3), kClear);
}

TEST(SRectDrawing, FillWithAColourLeavesTheCurrentFillColour) {
    OffscreenCanvas canvas(20, 20);
    PColor(0, 0xffff, 0).Fill(canvas.dc());
    SRect(0, 0, 5, 5).Fill(canvas.dc(), PColor::BrightRed());
    // An opacity of 0 paints nothing, although the colour itself is opaque.
    SRect(5, 0, 10, 5).Fill(canvas.dc(), PColor::BrightRed(), 0.0);
    // Uses the current fill colour. It must still be green after the two calls that brought their
    // own red.
    SRect(10, 0, 15, 5).Fill(canvas.dc());
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(7, 2), kClear);
    EXPECT_EQ(canvas.At(12, 2), kGreen);
}

TEST(SRectDrawing, FrameStrokesInTheStrokeColour) {
    OffscreenCanvas canvas(20, 20);
    PColor::BrightRed().Stroke(canvas.dc());
    PColor(0, 0, 0xffff).Fill(canvas.dc());
    // The pen is centred on the edge, so a width of 2 around x = 4 covers 3 to 5, which is pixels
    // 3 and 4. At the far corner the stroke reaches back from 16 to 15.
    canvas.dc()->PenSize(2);
    SRect(4, 4, 16, 16).Frame(canvas.dc());
    EXPECT_EQ(canvas.At(4, 10), kRed);
    EXPECT_EQ(canvas.At(3, 10), kRed);
    EXPECT_EQ(canvas.At(10, 10), kClear);
    EXPECT_EQ(canvas.At(15, 15), kRed);
}

TEST(SRectDrawing, ClipLimitsLaterDrawing) {
    OffscreenCanvas canvas(20, 20);
    PColor::BrightRed().Fill(canvas.dc());
    // A cairo clip can only be narrowed, so the way back to the full canvas is to save the state
    // before clipping and restore it afterwards.
    canvas.dc()->Save();
    SRect(5, 5, 10, 10).Clip(canvas.dc());
    SRect(0, 0, 20, 20).Fill(canvas.dc());
    canvas.dc()->Restore();
    EXPECT_EQ(canvas.At(7, 7), kRed);
    EXPECT_EQ(canvas.At(12, 7), kClear);
    SRect(15, 15, 20, 20).Fill(canvas.dc());
    EXPECT_EQ(canvas.At(17, 17), kRed);
}

// One shape with its probes. Points name pixels by their top left corner, so {20, 39} covers 20 to
// 21 across and 39 to 40 down.
struct ShapeCase {
    char const* name;
    void (*paint)(SRect const&, DC*);
    SRect rect;
    std::vector<SPoint> inside;
    std::vector<SPoint> outside;
};

TEST(SRectDrawing, ShapesFillTheirOutline) {
    // Inside probes must be fully covered. With radius 10, the outermost corner of pixel (3, 3) is
    // about 9.9 from the arc's centre at (10, 10), just inside. Pixel (1, 1) is at least 11.3
    // away, so it stays clear. In the slices y grows downwards, so the angles 0 to pi / 2 span the
    // lower right quarter, and passing true paints the remaining three.
    const std::vector<ShapeCase> cases = {
        {"rounded",
         [](SRect const& r, DC* dc) { r.PaintRounded(dc, 10); },
         SRect(0, 0, 40, 40),
         {{20, 20}, {0, 20}, {20, 39}, {3, 3}, {36, 36}},
         {{1, 1}, {38, 1}, {1, 38}, {38, 38}}},
        {"square corners",
         [](SRect const& r, DC* dc) { r.PaintRounded(dc, 0); },
         SRect(0.5, 0.5, 39.5, 39.5),
         {{0, 0}, {39, 39}},
         {}},
        {"oval",
         [](SRect const& r, DC* dc) { r.PaintOval(dc); },
         SRect(0, 0, 40, 20),
         {{20, 10}, {38, 10}, {20, 1}},
         {{1, 1}, {38, 18}, {4, 2}}},
        {"diamond",
         [](SRect const& r, DC* dc) { r.PaintDiamond(dc); },
         SRect(0, 0, 40, 40),
         {{20, 20}, {20, 3}, {3, 20}, {36, 20}},
         {{5, 5}, {34, 34}, {5, 34}}},
        {"left tag",
         [](SRect const& r, DC* dc) { r.PaintLeftTag(dc); },
         SRect(0, 0, 40, 20),
         {{12, 2}, {38, 18}, {2, 10}},
         {{2, 2}, {2, 17}, {6, 1}}},
        {"quarter slice",
         [](SRect const& r, DC* dc) { r.PaintArc(dc, 0, std::numbers::pi / 2, false); },
         SRect(0, 0, 40, 40),
         {{30, 30}, {21, 35}},
         {{10, 10}, {30, 10}, {10, 30}}},
        {"three-quarter slice",
         [](SRect const& r, DC* dc) { r.PaintArc(dc, 0, std::numbers::pi / 2, true); },
         SRect(0, 0, 40, 40),
         {{10, 10}, {30, 10}, {10, 30}},
         {{30, 30}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each shape, so that paint from an earlier case can't satisfy or spoil
        // a probe.
        OffscreenCanvas canvas(40, 40);
        PColor::BrightRed().Fill(canvas.dc());
        c.paint(c.rect, canvas.dc());
        for (SPoint p : c.inside) EXPECT_EQ(canvas.At(int(p.x), int(p.y)), kRed) << p.DebugString();
        for (SPoint p : c.outside) EXPECT_EQ(canvas.At(int(p.x), int(p.y)), kClear) << p.DebugString();
    }
}

TEST(SRectDrawing, LeftTagPointDepthIsHeldByTheWidth) {
    OffscreenCanvas canvas(40, 40);
    SRect(0, 0, 8, 20).LeftTagPath(canvas.dc());
    // A closed outline leaves the current point at its start: (left + depth, top).
    double x, y;
    cairo_get_current_point(canvas.cg(), &x, &y);
    // Half the height would put the point 10 deep, more than the whole width of 8, so the width
    // holds the depth to 3.
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0);
    SRect(0, 0, 30, 21).LeftTagPath(canvas.dc());
    cairo_get_current_point(canvas.cg(), &x, &y);
    EXPECT_EQ(x, 11);  // round(10.5)
}

TEST(SRectDrawing, FramesAndClipsUseTheSameOutlines) {
    OffscreenCanvas canvas(40, 40);
    PColor::BrightRed().Stroke(canvas.dc());
    PColor(0, 0, 0xffff).Fill(canvas.dc());
    canvas.dc()->PenSize(2);
    SRect(0, 0, 40, 40).FrameOval(canvas.dc());
    // Row 0 is red because the pen, 2 wide and centred on the outline, reaches one unit into the
    // oval. The clear centre below shows that framing doesn't also fill.
    EXPECT_EQ(canvas.At(20, 0), kRed);
    EXPECT_EQ(canvas.At(20, 20), kClear);

    OffscreenCanvas clipped(40, 40);
    PColor(0, 0, 0xffff).Fill(clipped.dc());
    // The clip goes on before the fill and limits it: the rectangle covers the whole canvas, yet
    // the corner outside the diamond stays clear.
    SRect(0, 0, 40, 40).ClipDiamond(clipped.dc());
    SRect(0, 0, 40, 40).Fill(clipped.dc());
    EXPECT_EQ(clipped.At(20, 20), kBlue);
    EXPECT_EQ(clipped.At(2, 2), kClear);
}

TEST(SRectDrawing, DegenerateOvalLeavesTheContextUsable) {
    OffscreenCanvas canvas(10, 10);
    PColor::BrightRed().Fill(canvas.dc());
    SRect(5, 0, 5, 10).PaintOval(canvas.dc());
    // Cairo errors are sticky: scaling by a zero width would put the context in an error state and
    // each later drawing call would be ignored. The fill that follows confirms that drawing still
    // works.
    EXPECT_EQ(cairo_status(canvas.cg()), CAIRO_STATUS_SUCCESS);
    SRect(0, 0, 10, 10).Fill(canvas.dc());
    EXPECT_EQ(canvas.At(5, 5), kRed);
}

TEST(SRectDrawing, LineFillStartsAtTheTruncatedTop) {
    OffscreenCanvas canvas(10, 10);
    SRect(0, 0.5, 10, 3).LineFill(canvas.dc(), PColor::BrightRed(), PColor(0, 0, 0xffff));
    // Lines at y 0, 1 and 2, one unit wide, each covering half of the rows either side:
    // the last (second colour) line covers half of row 2, and row 3 stays clear.
    auto row2 = canvas.At(5, 2);
    EXPECT_EQ(row2.red, 0);
    // Half cover of 255 is about 128. Blue is reduced along with alpha because the pixel holds
    // premultiplied values.
    EXPECT_NEAR(row2.blue, 128, 2);
    EXPECT_NEAR(row2.alpha, 128, 2);
    EXPECT_EQ(canvas.At(5, 3), kClear);
    // Row 0 holds half of the first (second colour) line and half of the second.
    auto row0 = canvas.At(5, 0);
    EXPECT_GT(row0.blue, 0);
    EXPECT_GT(row0.red, 0);
}

TEST(SRectDrawing, BevelLightensTopLeftAndDarkensBottomRight) {
    OffscreenCanvas canvas(40, 40);
    PColor grey = PColor::Gray(7);
    // Without smoothing, a line along x = 10 takes the whole pixel column before it, so the left
    // bevel is read at 9 and the right one at 29.
    canvas.dc()->Antialias(false);
    SRect(10, 10, 30, 30).Bevel(canvas.dc(), grey, 2);
    auto left = canvas.At(9, 20);
    auto right = canvas.At(29, 20);
    EXPECT_GT(left.red, 0x88);
    EXPECT_LT(right.red, 0x88);
    EXPECT_EQ(canvas.At(20, 9), left);

    OffscreenCanvas negative(40, 40);
    OffscreenCanvas zero(40, 40);
    // A negative level acts as 0, so the two canvases must match in every pixel.
    SRect(10, 10, 30, 30).Bevel(negative.dc(), grey, -4);
    SRect(10, 10, 30, 30).Bevel(zero.dc(), grey, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(negative.At(x, y), zero.At(x, y)) << x << ", " << y;

    // Fractions of a level count: borders fade their bevel from 1 down to 0.5.
    OffscreenCanvas half(40, 40);
    // Half a level must lie beyond level 0 on both sides, lighter at the left and darker at the
    // right. Both canvases keep the default smoothing, so their pixels can be compared with each
    // other.
    SRect(10, 10, 30, 30).Bevel(half.dc(), grey, 0.5);
    EXPECT_GT(half.At(9, 20).red, zero.At(9, 20).red);
    EXPECT_LT(half.At(29, 20).red, zero.At(29, 20).red);

    OffscreenCanvas empty(40, 40);
    // Left and right are swapped, giving a width of -20. Such a rectangle draws nothing, where
    // reordering its edges would have painted the two probed columns.
    SRect(30, 10, 10, 30).Bevel(empty.dc(), grey, 1);
    EXPECT_EQ(empty.At(9, 20), kClear);
    EXPECT_EQ(empty.At(29, 20), kClear);
}

TEST(SRectDrawing, DrawImageScalesIntoTheRectangle) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_t* painter = cairo_create(image);
    cairo_set_source_rgb(painter, 1, 0, 0);
    cairo_paint(painter);
    cairo_destroy(painter);
    OffscreenCanvas canvas(20, 20);
    SRect(4, 4, 12, 12).DrawImage(canvas.dc(), image);
    // The image is released only after it has been drawn; the canvas keeps the painted pixels.
    cairo_surface_destroy(image);
    EXPECT_EQ(canvas.At(8, 8), kRed);
    // Stretching 2 pixels over 8 mustn't fade at the border: the first and last covered pixels are
    // as red as the middle, and the neighbours outside are clear.
    EXPECT_EQ(canvas.At(4, 4), kRed);
    EXPECT_EQ(canvas.At(11, 11), kRed);
    EXPECT_EQ(canvas.At(3, 8), kClear);
    EXPECT_EQ(canvas.At(12, 8), kClear);
}

TEST(SRectDrawing, TestPatternStrokesInTheDebugColour) {
    OffscreenCanvas canvas(40, 40);
    // Keeps the strokes unblended, so the probed pixel can be compared with an exact colour.
    canvas.dc()->Antialias(false);
    PColor::BrightRed().Stroke(canvas.dc());
    SRect(0, 0, 40, 40).TestPattern(canvas.dc());
    auto mark = canvas.At(20, 39);  // where the two lines meet the oval
    EXPECT_EQ(mark, (OffscreenCanvas::Pixel{0x33, 0x66, 0xff, 0xff}));
    // The guard restores the stroke colour.
    EXPECT_EQ(canvas.dc()->GetStroke(), PColor::DebugColor());
}

// Covers both ways of having nothing to draw on: a context object without a surface, and a null
// pointer. Each call must return without crashing.
TEST(SRectDrawing, NothingHappensWithoutADrawingSurface) {
    QuartzDC empty;
    SRect r(0, 0, 10, 10);
    r.Fill(&empty, PColor::BrightRed());
    r.PaintRounded(&empty, 3);
    r.FrameOval(nullptr);
    r.LineFill(&empty, PColor::White(), PColor::Black());
    r.Bevel(nullptr, PColor::White(), 1);
    r.TestPattern(&empty);
    // The calls above were given several colours, but without a surface the stroke colour still
    // reads as black.
    EXPECT_EQ(empty.GetStroke(), PColor::Black());
}

}  // namespace
}  // namespace weft
