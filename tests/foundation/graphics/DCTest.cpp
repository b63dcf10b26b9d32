/*
 * Exercises the cairo drawing context, the guard that saves and restores its state, the holder
 * that may own a context, and the offscreen buffer. Some tests draw and read pixels back, others
 * ask the cairo_t directly for line width, dashes, operator or status. Opacity, shadow, font and
 * stroke colour are read from the DC, so a restore has to bring back the DC's own values together
 * with cairo's. Several tests run without a cairo_t, where drawing calls must pass without effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Offscreen.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/SRect.h"
#include "foundation/graphics/StDC.h"
#include "foundation/graphics/StDrawingState.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using test::kBlue;
using test::kClear;
using test::kRed;
using test::OffscreenCanvas;

// Must match the text that Restore logs. The tests that expect no message would pass unnoticed if
// the two drifted apart, but the unmatched restore test would fail.
constexpr char kUnmatched[] = "DC: Restore without matching Save";

TEST(QuartzDC, StrokeAndFillColoursAreKeptApart) {
    OffscreenCanvas canvas(20, 20);
    DC* dc = canvas.dc();
    EXPECT_EQ(dc->GetStroke(), PColor::Black());
    PColor::BrightRed().Stroke(dc);
    PColor(0, 0, 0xffff).Fill(dc);
    EXPECT_EQ(dc->GetStroke(), PColor::BrightRed());
    SRect(0, 0, 10, 10).Fill(dc);
    // The line starts at x 12, clear of the filled square, so each probe sees only one of the two
    // colours.
    SLine::Draw(dc, 12, 5.5, 20, 5.5);
    EXPECT_EQ(canvas.At(5, 5), kBlue);
    EXPECT_EQ(canvas.At(15, 5), kRed);
    // Filling did not change what strokes use, nor stroking what fills use.
    SRect(0, 12, 10, 20).Fill(dc);
    EXPECT_EQ(canvas.At(5, 15), kBlue);
}

TEST(QuartzDC, StartsWithOneUnitBlackLines) {
    OffscreenCanvas canvas(20, 20);
    EXPECT_EQ(cairo_get_line_width(canvas.cg()), 1.0);
    // A line one unit wide at y 5.5 covers 5.0 to 6.0, exactly row 5. At a whole y it would half
    // cover two rows and the checks for clear neighbours would fail.
    SLine::Draw(canvas.dc(), 0, 5.5, 20, 5.5);
    EXPECT_EQ(canvas.At(5, 5), (OffscreenCanvas::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(canvas.At(5, 4), kClear);
    EXPECT_EQ(canvas.At(5, 6), kClear);
}

TEST(QuartzDC, PenSizeAndDashes) {
    OffscreenCanvas canvas(40, 20);
    DC* dc = canvas.dc();
    // A negative width is held at 0.
    dc->PenSize(-3);
    EXPECT_EQ(cairo_get_line_width(canvas.cg()), 0.0);
    dc->PenSize(4);
    EXPECT_EQ(cairo_get_line_width(canvas.cg()), 4.0);

    // One length serves as both dash and gap, hence the count of 2. With 4 the line is on for x 0
    // to 4, off to 8 and on again to 12, which the probes at 2, 6 and 10 follow.
    dc->Dash(4);
    EXPECT_EQ(cairo_get_dash_count(canvas.cg()), 2);
    SLine::Draw(dc, 0, 10, 40, 10);
    EXPECT_EQ(canvas.At(2, 10).alpha, 255);  // first dash
    EXPECT_EQ(canvas.At(6, 10), kClear);     // first gap
    EXPECT_EQ(canvas.At(10, 10).alpha, 255);

    // Zero returns to a solid line, so x 6, a gap before, is now painted.
    dc->Dash(0);
    EXPECT_EQ(cairo_get_dash_count(canvas.cg()), 0);
    SLine::Draw(dc, 0, 3, 40, 3);
    EXPECT_EQ(canvas.At(6, 3).alpha, 255);

    // Cairo puts a context into a lasting error state when it is given a negative dash, and later
    // drawing would be lost. The status check shows that the value never got that far.
    dc->Dash(-2);
    EXPECT_EQ(cairo_get_dash_count(canvas.cg()), 0);
    EXPECT_EQ(cairo_status(canvas.cg()), CAIRO_STATUS_SUCCESS);
}

TEST(QuartzDC, RestoreBringsBackColoursPenAndOpacity) {
    OffscreenCanvas canvas(20, 20);
    DC* dc = canvas.dc();
    PColor::BrightRed().Fill(dc);
    {
        // The guard saves on construction and restores at the closing brace, so the checks after
        // the block see the state from before it.
        StDrawingState state(dc);
        PColor(0, 0, 0xffff).Fill(dc);
        dc->PenSize(7);
        dc->Opacity(0.5);
        dc->Shadow(1, 2, 3, PColor::Black(), 0.9);
        ASSERT_TRUE(dc->GetShadow().has_value());
    }
    EXPECT_EQ(cairo_get_line_width(canvas.cg()), 1.0);
    EXPECT_EQ(dc->GetOpacity(), 1.0);
    EXPECT_FALSE(dc->GetShadow().has_value());
    SRect(0, 0, 5, 5).Fill(dc);
    EXPECT_EQ(canvas.At(2, 2), kRed);
}

TEST(QuartzDC, ResetReturnsToTheStateAtEntry) {
    OffscreenCanvas canvas(20, 20);
    DC* dc = canvas.dc();
    PColor::BrightRed().Fill(dc);
    test::LogCapture log;
    {
        StDrawingState state(dc);
        PColor(0, 0, 0xffff).Fill(dc);
        // Reset goes back to the red fill but leaves a saved state for the guard's destructor. The
        // blue set afterwards is therefore undone too, and the final restore still has its match,
        // so nothing is logged.
        state.Reset();
        SRect(0, 0, 5, 5).Fill(dc);
        PColor(0, 0, 0xffff).Fill(dc);
    }
    SRect(5, 0, 10, 5).Fill(dc);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(7, 2), kRed);
    EXPECT_FALSE(log.Contains(kUnmatched));
}

TEST(QuartzDC, UnmatchedRestoreIsLoggedAndHarmless) {
    OffscreenCanvas canvas(20, 20);
    DC* dc = canvas.dc();
    test::LogCapture log;
    dc->Restore();
    EXPECT_TRUE(log.Contains(kUnmatched));
    dc->Save();  // makes up the count for the unmatched restore
    // An unmatched cairo_restore would leave a lasting error on the cairo_t. Success here means
    // the extra Restore was stopped before it reached cairo.
    EXPECT_EQ(cairo_status(canvas.cg()), CAIRO_STATUS_SUCCESS);
    PColor::BrightRed().Fill(dc);
    SRect(0, 0, 5, 5).Fill(dc);
    EXPECT_EQ(canvas.At(2, 2), kRed);
}

TEST(QuartzDC, OpacityScalesWhatIsDrawn) {
    OffscreenCanvas canvas(20, 20);
    DC* dc = canvas.dc();
    dc->Opacity(0.5);
    // The DC's opacity multiplies the one given to Fill: 0.5 * 255 gives 128, and 0.5 * 0.5 * 255
    // gives 64. Red is 128 as well because the pixels are premultiplied.
    SRect(0, 0, 5, 5).Fill(dc, PColor::BrightRed());
    SRect(5, 0, 10, 5).Fill(dc, PColor::BrightRed(), 0.5);
    EXPECT_NEAR(canvas.At(2, 2).alpha, 128, 1);
    EXPECT_NEAR(canvas.At(2, 2).red, 128, 1);
    EXPECT_NEAR(canvas.At(7, 2).alpha, 64, 1);
}

TEST(QuartzDC, ShadowIsRecordedAtAThirdOfItsOpacity) {
    OffscreenCanvas canvas(10, 10);
    DC* dc = canvas.dc();
    dc->Shadow(2, -3, 4, PColor::BrightRed(), 0.9);
    auto shadow = dc->GetShadow();
    ASSERT_TRUE(shadow.has_value());
    EXPECT_EQ(shadow->offset, SPoint(2, -3));
    EXPECT_EQ(shadow->blur, 4);
    EXPECT_EQ(shadow->colour.Red(), 0xffff);
    // Only the opacity is scaled, 0.9 * 0.333 = 0.2997. Offset and blur are kept as given.
    EXPECT_DOUBLE_EQ(shadow->colour.Alpha(), 0.9 * 0.333);
    dc->NoShadow();
    EXPECT_FALSE(dc->GetShadow().has_value());
}

TEST(QuartzDC, RemembersFontsAndStrokeWithoutDrawing) {
    // Font, text size and stroke colour live in the DC itself, so they work without a cairo_t.
    QuartzDC empty;
    EXPECT_EQ(empty.Font(), "");
    EXPECT_EQ(empty.TextSize(), 0);
    empty.SetFont("HelveticaNeue", 12);
    EXPECT_EQ(empty.Font(), "HelveticaNeue");
    EXPECT_EQ(empty.TextSize(), 12);
    empty.SetStroke(PColor::Yellow());
    EXPECT_EQ(empty.GetStroke(), PColor::Yellow());
}

TEST(QuartzDC, WithoutACairoContextNothingIsDrawnOrCounted) {
    QuartzDC empty;
    EXPECT_EQ(empty.GetCG(), nullptr);
    EXPECT_TRUE(empty.IsQuartz());
    test::LogCapture log;
    // Without a cairo_t this Restore is not treated as unmatched, so the log stays free of the
    // message.
    empty.Restore();
    empty.PenSize(3);
    empty.Dash(2);
    empty.Translate(SPoint(1, 1));
    empty.FillPath();
    EXPECT_FALSE(log.Contains(kUnmatched));
    EXPECT_EQ(empty.CreateImage(), nullptr);
    // The guard must accept a null DC in its constructor, in Reset and in its destructor at the
    // end of the test.
    StDrawingState guard(nullptr);
    guard.Reset();
}

TEST(QuartzDC, SurfaceContextsAndTextBoxes) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 30);
    QuartzDC dc(surface);
    cairo_surface_destroy(surface);  // the context keeps its own reference
    // The offset starts as the height of the surface.
    EXPECT_EQ(dc.YOffset(), 30);
    // Turns the y axis over within the height of 30: the user point (2, 5) lands at device y 30 -
    // 5 = 25, with x unchanged.
    dc.ForTextBox();
    double x = 2, y = 5;
    cairo_user_to_device(dc.GetCG(), &x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 25);
    dc.SetYOffset(4);
    EXPECT_EQ(dc.YOffset(), 4);
}

TEST(QuartzDC, TranslateAndBlendModes) {
    OffscreenCanvas canvas(20, 20);
    DC* dc = canvas.dc();
    dc->Translate(SPoint(10, 10));
    // The origin has moved to (10, 10), so this square covers 10 to 15 on the canvas.
    SRect(0, 0, 5, 5).Fill(dc, PColor::BrightRed());
    EXPECT_EQ(canvas.At(12, 12), kRed);
    EXPECT_EQ(canvas.At(2, 2), kClear);
    dc->BlendMode(1);
    EXPECT_EQ(cairo_get_operator(canvas.cg()), CAIRO_OPERATOR_MULTIPLY);
    dc->BlendMode(17);
    EXPECT_EQ(cairo_get_operator(canvas.cg()), CAIRO_OPERATOR_SOURCE);
    // A number with no operator of its own gives OVER, which is also cairo's default.
    dc->BlendMode(99);
    EXPECT_EQ(cairo_get_operator(canvas.cg()), CAIRO_OPERATOR_OVER);
}

TEST(QuartzDC, CreateImageCopiesTheDrawing) {
    OffscreenCanvas canvas(8, 8);
    SRect(0, 0, 4, 4).Fill(canvas.dc(), PColor::BrightRed());
    CairoSurfaceOwner image = canvas.dc()->CreateImage();
    ASSERT_NE(image, nullptr);
    // Painting blue after the copy was taken shows that the image has its own pixels: the first
    // one must still be red.
    SRect(0, 0, 4, 4).Fill(canvas.dc(), PColor(0, 0, 0xffff));
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), 8);
    cairo_surface_flush(image.get());
    auto const* pixels = reinterpret_cast<uint32_t const*>(cairo_image_surface_get_data(image.get()));
    EXPECT_EQ(pixels[0], 0xffff0000u);
    // Index 7 is the last pixel of the first row, to the right of the 4 wide square.
    EXPECT_EQ(pixels[7], 0u);
}

TEST(QuartzDC, WrappingKeepsTheCallersContextAlive) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cg = cairo_create(surface);
    cairo_surface_destroy(surface);
    {
        QuartzDC dc(cg);
        EXPECT_EQ(dc.GetCG(), cg);
    }
    // The DC takes a reference and drops it again, which leaves the caller's single one. Dropping
    // without taking would have freed cg before this line.
    EXPECT_EQ(cairo_get_reference_count(cg), 1u);
    cairo_destroy(cg);
}

// Reports its own destruction.
class WatchedDC : public QuartzDC {
public:
    // The flag is borrowed and must outlive the object, because the destructor writes through it.
    explicit WatchedDC(bool* gone) : gone_(gone) {}
    ~WatchedDC() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST(StDC, OnlyTheOwnerDeletesTheContext) {
    bool gone = false;
    {
        StDC owner(std::make_unique<WatchedDC>(&gone));
        {
            // The copy shares the pointer without owning it, so the end of its block must not
            // delete the context.
            StDC copy(owner);
            EXPECT_EQ(copy.Get(), owner.Get());
        }
        EXPECT_FALSE(gone);
        EXPECT_TRUE(owner->IsQuartz());
    }
    EXPECT_TRUE(gone);
}

TEST(StDC, AssigningReplacesAndDeletesAnOwnedContext) {
    bool firstGone = false;
    bool secondGone = false;
    {
        StDC holder(std::make_unique<WatchedDC>(&firstGone));
        auto second = std::make_unique<WatchedDC>(&secondGone);
        // Taken before the move, which leaves second empty.
        DC* raw = second.get();
        // The old context is deleted during the assignment. The result of the assignment gives a
        // view of the new one, and only holder deletes it at the end of the block.
        StDC view = (holder = std::move(second));
        EXPECT_TRUE(firstGone);
        EXPECT_EQ(static_cast<DC*>(view), raw);
        EXPECT_EQ(holder.Get(), raw);
    }
    EXPECT_TRUE(secondGone);

    StDC nothing;
    EXPECT_EQ(nothing.Get(), nullptr);
}

TEST(Offscreen, MakesABufferOfTheWholeSize) {
    Offscreen offscreen(SRect(0, 0, 12.7, 5.2));
    ASSERT_NE(offscreen.GetCG(), nullptr);
    cairo_surface_t* surface = cairo_get_target(offscreen.GetCG());
    // Fractions are cut off, so 12.7 by 5.2 becomes 12 by 5 pixels, and a row takes 12 * 4 = 48
    // bytes. Rect still reports the size that was asked for.
    EXPECT_EQ(cairo_image_surface_get_width(surface), 12);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 5);
    EXPECT_EQ(cairo_image_surface_get_stride(surface), 48);
    EXPECT_EQ(offscreen.Rect(), SRect(0, 0, 12.7, 5.2));
}

TEST(Offscreen, UnusableSizesMakeNoContext) {
    // A width of 0.5 is cut to 0, and 1e9 is wider than a cairo image surface can be.
    for (SRect r : {SRect(), SRect(0, 0, 0.5, 10), SRect(0, 0, -4, 10), SRect(0, 0, 1e9, 10)}) {
        Offscreen offscreen(r);
        EXPECT_EQ(offscreen.GetCG(), nullptr) << r.ToString();
        QuartzDC dc(offscreen.GetCG());
        r.Fill(&dc, PColor::BrightRed());  // draws nothing, fails nothing
    }
}

}  // namespace
}  // namespace weft
