/*
 * Checks the shape of the band drawn during a link drag and when it is drawn at all. trackLinkFrom
 * sets the line, after which the tests read the straightness, slopes and arrow angle, or draw into
 * a small image and look at one pixel.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "controllers/linking/RubberBandLine.h"
#include "foundation/graphics/DC.h"

namespace weft {
namespace {

TEST(RubberBand, AShortBandIsStraightWithTheArrowAlongIt) {
    RubberBandLine band;
    // The offsets are 18 and 24, and 18² + 24² = 900, hence a distance of 30.
    band.trackLinkFrom(nullptr, SLine(SPoint(10, 10), SPoint(28, 34)));  // 30 apart
    EXPECT_TRUE(band.isStraight());
    EXPECT_FLOAT_EQ(band.arrowAngle(), std::atan2(24.0f, 18.0f));
}

TEST(RubberBand, ALongBandCurvesOutOfTheSourceVertically) {
    struct Case {
        SPoint to;
        double endSlope;
    } const cases[] = {
        {SPoint(110, 10), 0},      // 100 across: meets the pointer level
        {SPoint(30, 110), -9999},  // downward, little across
        {SPoint(30, -90), 9999},   // upward, little across
    };
    for (auto const& c : cases) {
        RubberBandLine band;
        band.trackLinkFrom(nullptr, SLine(SPoint(10, 10), c.to));
        EXPECT_FALSE(band.isStraight());
        // The start slope is the same in all three cases; only the end slope follows the
        // direction.
        EXPECT_EQ(band.startSlope(), -9999);
        EXPECT_EQ(band.endSlope(), c.endSlope) << c.to.x << "," << c.to.y;
    }
    // Level at the pointer, the arrow points along the x axis.
    RubberBandLine band;
    band.trackLinkFrom(nullptr, SLine(SPoint(10, 10), SPoint(110, 10)));
    EXPECT_NEAR(band.arrowAngle(), 0, 1e-3);
}

TEST(RubberBand, OnlyATrackingBandIsDrawn) {
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64), cairo_surface_destroy);
    QuartzDC dc(image.get());
    RubberBandLine band;
    band.trackLinkFrom(nullptr, SLine(SPoint(4, 30), SPoint(30, 30)));
    band.dontTrack();
    band.draw(&dc);
    auto Ink = [&](int x, int y) {
        cairo_surface_flush(image.get());
        // The fourth byte is alpha on a little-endian machine, and it is 0 in a fresh image.
        return cairo_image_surface_get_data(
            image.get())[y * cairo_image_surface_get_stride(image.get()) + x * 4 + 3];
    };
    // (15, 30) lies on the line from (4, 30) to (30, 30), so a drawn band would leave ink there.
    EXPECT_EQ(Ink(15, 30), 0);
    band.trackLinkFrom(nullptr, SLine(SPoint(4, 30), SPoint(30, 30)));
    band.draw(&dc);
    EXPECT_GT(Ink(15, 30), 0);
}

}  // namespace
}  // namespace weft
