/*
 * Tests single picture fills and the library that hands them out by name. Pictures are first
 * written to the user's fill folder, then drawn onto an offscreen canvas whose pixels show which
 * part of the picture arrived and at what scale. The library keeps one fill for a name, even when
 * no picture is found for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/views/map/drawing/FillPictures.h"
#include "views/map/drawing/Fill.h"
#include "views/map/drawing/Fills.h"

namespace weft {
namespace {

using test::OffscreenCanvas;
using test::WriteFillPicture;

constexpr uint32_t kRedPicture = 0xff0000;
constexpr uint32_t kBluePicture = 0x0000ff;
constexpr uint32_t kGreenPicture = 0x00ff00;

// The limits are loose because JPEG shifts colours slightly, but alpha must be full.
bool Reddish(OffscreenCanvas::Pixel p) {
    return p.alpha == 255 && p.red > 200 && p.blue < 60;
}
bool Bluish(OffscreenCanvas::Pixel p) {
    return p.alpha == 255 && p.blue > 200 && p.red < 60;
}

TEST(Fills, NamesWithoutAPictureDrawNothingAndAreLookedForOnce) {
    WriteFillPicture("../outside", 8, 8, kRedPicture);  // beside the fill folder, not in it
    Fills fills;
    for (std::string name : {"", "no such fill", "../outside"}) {
        OffscreenCanvas canvas(16, 16);
        Fill* fill = fills.Get(name);
        EXPECT_FALSE(fill->HasImage()) << name;
        fills.Draw(canvas.dc(), name, SRect(0, 0, 16, 16));
        EXPECT_FALSE(canvas.Painted(8, 8)) << name;
        // The same pointer on a second request shows that the failed lookup was kept.
        EXPECT_EQ(fills.Get(name), fill) << name;
    }
}

TEST(Fills, SmallRectanglesShowTwiceTheirSizeOfThePictureAtHalfScale) {
    WriteFillPicture("halves", 1024, 700, kRedPicture, kBluePicture, 512);
    Fill fill("halves");
    ASSERT_TRUE(fill.HasImage());
    struct Case {
        double width, height;
        SRect cut;
        bool blueAtRight;
    };
    // Under 512 × 350 the cut doubles: the right half of the picture comes into view.
    Case const cases[] = {{511, 349, SRect(0, 0, 1022, 698), true},
                          {512, 349, SRect(0, 0, 512, 349), false},
                          {511, 350, SRect(0, 0, 511, 350), false}};
    // At 511 by 349 the cut is 1022 by 698, drawn at half scale, so the colour change at column
    // 512 lands at x 256 and x 400 shows blue. Once either side reaches its limit the scale is 1,
    // and x 400 is still red.
    for (Case const& c : cases) {
        OffscreenCanvas canvas(520, 360);
        fill.Draw(canvas.dc(), SRect(0, 0, c.width, c.height));
        EXPECT_EQ(fill.CropRect(), c.cut) << c.width;
        EXPECT_TRUE(Reddish(canvas.At(100, 100))) << c.width;
        EXPECT_EQ(Bluish(canvas.At(400, 100)), c.blueAtRight) << c.width;
        EXPECT_FALSE(canvas.Painted(c.width + 2, 100)) << c.width;
    }
}

TEST(Fills, APictureSmallerThanTheCutIsStretchedOverTheRectangle) {
    WriteFillPicture("small", 50, 50, kGreenPicture);
    Fills fills;
    OffscreenCanvas canvas(300, 300);
    fills.Draw(canvas.dc(), "small", SRect(10, 10, 290, 290));
    // Unstretched, the 50-pixel picture would end at 60, so green at 285 proves the stretching.
    EXPECT_GT(canvas.At(285, 285).green, 200);
    EXPECT_GT(canvas.At(12, 12).green, 200);
    EXPECT_FALSE(canvas.Painted(5, 5));
}

TEST(Fills, AClonedLibraryHoldsFreshFillsOfTheSameNames) {
    WriteFillPicture("paper", 20, 20, kGreenPicture);
    Fills fills;
    Fill* original = fills.Get("paper");
    // Asking for a name without a picture still adds an entry, which the clone must carry too.
    fills.Get("missing");
    auto const copy = fills.Clone();
    std::vector<std::string> names;
    for (auto const& [name, fill] : *copy) {
        names.push_back(name);
        EXPECT_NE(fill.get(), fills.Get(name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"missing", "paper"}));
    EXPECT_TRUE(copy->Get("paper")->HasImage());
    EXPECT_NE(copy->Get("paper"), original);
}

}  // namespace
}  // namespace weft
