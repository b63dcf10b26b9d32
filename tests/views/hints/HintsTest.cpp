/*
 * Draws the hint overlay into a 600 by 400 image in memory and checks it by the texts and boxes
 * the recording view kept, by the strokes the context counted, and by single pixels. The fixture
 * owns the image; each Draw clears the recorded texts but not the pixels, so ink from earlier
 * draws stays. Further tests cover when hints are wanted, the reuse of a strategy, hiding during a
 * fade, and the link widget drawn alone.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SFont.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/hints/HintFakes.h"
#include "views/hints/KlxHintStrategy.h"
#include "views/hints/KlxHintView.h"
#include "views/map/links/KlxLinkWidgetScribe.h"

namespace weft {
namespace {

// A context that counts the strokes drawn: the arrows, samples and frames.
class CountingDC : public QuartzDC {
public:
    using QuartzDC::QuartzDC;
    // Passes the stroke on after counting it, so that the pixel checks still find ink.
    void StrokePath() override {
        ++strokes;
        QuartzDC::StrokePath();
    }
    int strokes = 0;
};

// The pixel's alpha and its red, green and blue undone from the premultiplied form.
struct Pixel {
    int alpha = 0;
    int red = 0;
};

// Flushes first, so that pending drawing has reached the memory read here. Rows are a stride apart
// in bytes, which need not equal the width times four. Red is stored multiplied by alpha: a stored
// 60 at alpha 128 gives 60 * 255 / 128 = 119, or 0x77. A clear pixel gives 0 instead of dividing
// by zero.
Pixel PixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    auto const* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t const argb = reinterpret_cast<std::uint32_t const*>(row)[x];
    int const alpha = static_cast<int>(argb >> 24);
    int const red = static_cast<int>((argb >> 16) & 0xff);
    return {alpha, alpha == 0 ? 0 : red * 255 / alpha};
}

class Hints : public test::ViewsTest {
protected:
    Hints() { overlay.SetBounds(SRect(0, 0, 600, 400)); }
    // Frees whichever surface is current, so a test that swaps in another must destroy the old one
    // itself.
    ~Hints() override { cairo_surface_destroy(surface); }

    int Draw() {
        overlay.texts.clear();
        overlay.rects.clear();
        CountingDC dc(surface);
        overlay.Draw(&dc);
        return dc.strokes;
    }
    // Matches a whole text, not a part of one, and only among those of the latest Draw.
    bool Wrote(std::string const& text) const {
        return std::find(overlay.texts.begin(), overlay.texts.end(), text) != overlay.texts.end();
    }

    test::RecordingHintView overlay;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 400);
};

TEST_F(Hints, AreWantedAtTheRootOnlyWhileItHasNoNotes) {
    Node* root = document->Root();
    EXPECT_TRUE(KlxHintView::HintsWanted(root));
    Node* first = Node::Create("first", root);
    EXPECT_FALSE(KlxHintView::HintsWanted(root));
    EXPECT_FALSE(KlxHintView::HintsWanted(first));  // never below the root
    EXPECT_FALSE(KlxHintView::HintsWanted(nullptr));
}

TEST_F(Hints, EachViewTypeWritesItsOwnHints) {
    overlay.setViewType(1);
    EXPECT_GT(Draw(), 0);
    EXPECT_TRUE(Wrote("This is a Weftwander outline"));
    EXPECT_TRUE(Wrote("or simply press [return]"));

    overlay.setViewType(0);
    EXPECT_GT(Draw(), 0);
    EXPECT_TRUE(Wrote("This is a Weftwander map"));
    EXPECT_FALSE(Wrote("or simply press [return]"));

    overlay.setViewType(2);
    Draw();
    EXPECT_TRUE(Wrote("This is a Weftwander chart"));

    // These types share the same two texts. The whole list is compared, so an extra text or
    // another order fails as well.
    for (int type : {3, 4, 5}) {
        SCOPED_TRACE(type);
        overlay.setViewType(type);
        EXPECT_EQ(Draw(), 0);  // no arrows, samples or frames
        EXPECT_EQ(
            overlay.texts,
            (std::vector<std::string>{
                "Text inside the selected note appears in the right pane",
                "Tabs remind where you are, and let you move quickly to different parts of your document"}));
    }
}

// The headline wraps in its box where the sketch font is wide; what follows it starts below.
TEST_F(Hints, TheLineAfterAHeadlineStartsBelowItsLastLine) {
    PStyle const& style = *overlay.headline();
    // Built from the headline's own style, so that the height measured below is that of the text
    // as drawn.
    SFont const font(style.fontName, static_cast<float>(style.size));
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        overlay.setViewType(type);
        Draw();
        auto const headline = std::find_if(overlay.texts.begin(), overlay.texts.end(), [](std::string const& t) {
            // Searching backwards from position 0 can only match at the start, which makes this a
            // test for the prefix the three headlines share.
            return t.rfind("This is a Weftwander", 0) == 0;
        });
        ASSERT_NE(headline, overlay.texts.end());
        auto const at = static_cast<std::size_t>(headline - overlay.texts.begin());
        // The next check reads the box after the headline's, so there must be one.
        ASSERT_LT(at + 1, overlay.rects.size());
        SRect const box = overlay.rects[at];
        EXPECT_GE(overlay.rects[at + 1].Top(), box.Top() + font.NeededHeight(*headline, box));
    }
}

TEST_F(Hints, TheSameViewTypeKeepsItsStrategy) {
    int redraws = 0;
    overlay.SetNeedsDisplayHandler([&] { ++redraws; });
    overlay.setViewType(0);
    KlxHintStrategy* map = overlay.strategy();
    overlay.setViewType(0);
    EXPECT_EQ(overlay.strategy(), map);
    // Two calls but one redraw: setting the type it already has neither replaces the strategy nor
    // asks for a new drawing.
    EXPECT_EQ(redraws, 1);
    overlay.setViewType(1);
    EXPECT_EQ(overlay.viewType(), 1);
    EXPECT_EQ(redraws, 2);
}

TEST_F(Hints, TheTextPaneHintStaysInsideTheView) {
    // The left edge lies 6 before the middle in both views: 150 - 6 = 144 and 100 - 6 = 94. The
    // right edge stays 12 inside the wide view and 6 inside the narrow one.
    for (auto [width, left, right] :
         std::vector<std::tuple<double, double, double>>{{300, 144, 288}, {200, 94, 194}}) {
        overlay.SetBounds(SRect(0, 0, width, 400));
        SRect const rect = overlay.TextPaneHintRect();
        EXPECT_EQ(rect.Left(), left);
        EXPECT_EQ(rect.Right(), right);
    }
}

TEST_F(Hints, AHideDuringAFadeInIsIgnored) {
    overlay.Show(0);
    // An alpha between 0 and 1 counts as a fade under way, and Hide then changes neither the alpha
    // nor the visibility. At 1 it hides the view and sets the alpha to 0.
    overlay.SetAlpha(0.4);  // fading in
    overlay.Hide();
    EXPECT_FALSE(overlay.hidden());
    EXPECT_EQ(overlay.alpha(), 0.4);
    overlay.SetAlpha(1);
    overlay.Hide();
    EXPECT_TRUE(overlay.hidden());
    EXPECT_EQ(overlay.alpha(), 0);
    overlay.Show(1);
    EXPECT_FALSE(overlay.hidden());
    EXPECT_EQ(overlay.viewType(), 1);
}

TEST(LinkWidgetScribe, OutlinesAStemOverATrianglePointingDown) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
    {
        // The inner block ends the context before the pixels are read.
        QuartzDC dc(surface);
        KlxLinkWidgetScribe().sketch(&dc, SRect(0, 0, 24, 24));
    }
    // Inset by 2, the stem 4 in from each side and 8 high, the triangle's tip at (12, 22).
    struct Case {
        int x, y;
        bool inked;
        char const* where;
    };
    for (Case const& c : std::vector<Case>{{6, 6, true, "stem's left edge"},
                                           {18, 6, true, "stem's right edge"},
                                           {12, 2, true, "stem's top"},
                                           {4, 10, true, "triangle's left shoulder"},
                                           {11, 21, true, "near the tip"},
                                           {12, 6, false, "inside the stem"},
                                           {12, 14, false, "inside the triangle"},
                                           {3, 5, false, "beside the stem"},
                                           {12, 23, false, "below the tip"}}) {
        SCOPED_TRACE(c.where);
        // Any alpha counts as ink, since a smoothed edge may cover only part of a pixel.
        EXPECT_EQ(PixelAt(surface, c.x, c.y).alpha > 0, c.inked);
    }
    cairo_surface_destroy(surface);
}

TEST_F(Hints, TheMapHintSketchesADashedLinkWidgetBelowTheSampleNote) {
    overlay.setViewType(0);
    Draw();
    // The sample note ends at y 279 with its centre at x 247, so the widget's square is centred
    // on (247, 303) and its stem's left edge runs down x 241 from y 293 to 301, in dashes of 2.
    std::string column;
    // Eight rows in dashes of 2 give two inked, two clear, twice over; a solid line would give
    // eight marks.
    for (int y = 293; y < 301; ++y) column += PixelAt(surface, 241, y).alpha > 0 ? '#' : '.';
    EXPECT_EQ(column, "##..##..");
    Pixel const ink = PixelAt(surface, 241, 293);
    // The tolerance allows for rounding when the alpha is undone.
    EXPECT_NEAR(ink.red, 0x77, 2);
    EXPECT_EQ(PixelAt(surface, 247, 297).alpha, 0);  // sketched, not filled
    EXPECT_GT(PixelAt(surface, 247, 312).alpha, 0);  // the tip

    overlay.setViewType(1);
    // A new surface is needed because the map's ink would still be at (241, 293) on the old one.
    cairo_surface_destroy(surface);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 400);
    Draw();
    EXPECT_EQ(PixelAt(surface, 241, 293).alpha, 0);  // only maps hint at links
}

}  // namespace
}  // namespace weft
