#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "views/hints/KlxHintStrategy.h"
#include "views/hints/KlxHintView.h"

namespace weft {
namespace {

// An overlay that remembers the texts it wrote.
class RecordingHintView : public KlxHintView {
public:
    void DrawText(DC* dc, std::string const& text, SRect const& rect, PStyle const* style,
                  int alignment) override {
        texts.push_back(text);
        KlxHintView::DrawText(dc, text, rect, style, alignment);
    }
    std::vector<std::string> texts;
};

// A context that counts the strokes drawn: the arrows, samples and frames.
class CountingDC : public QuartzDC {
public:
    using QuartzDC::QuartzDC;
    void StrokePath() override {
        ++strokes;
        QuartzDC::StrokePath();
    }
    int strokes = 0;
};

class Hints : public test::ViewsTest {
protected:
    Hints() { overlay.SetBounds(SRect(0, 0, 600, 400)); }
    ~Hints() override { cairo_surface_destroy(surface); }

    int Draw() {
        overlay.texts.clear();
        CountingDC dc(surface);
        overlay.Draw(&dc);
        return dc.strokes;
    }
    bool Wrote(std::string const& text) const {
        return std::find(overlay.texts.begin(), overlay.texts.end(), text) != overlay.texts.end();
    }

    RecordingHintView overlay;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 400);
};

TEST_F(Hints, AreWantedAtTheRootUntilItHasThreeChildren) {
    Node* root = document->Root();
    EXPECT_TRUE(KlxHintView::HintsWanted(root));
    Node* first = Node::Create("first", root);
    Node::Create("second", root);
    EXPECT_TRUE(KlxHintView::HintsWanted(root));
    Node::Create("third", root);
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

TEST_F(Hints, TheSameViewTypeKeepsItsStrategy) {
    int redraws = 0;
    overlay.SetNeedsDisplayHandler([&] { ++redraws; });
    overlay.setViewType(0);
    KlxHintStrategy* map = overlay.strategy();
    overlay.setViewType(0);
    EXPECT_EQ(overlay.strategy(), map);
    EXPECT_EQ(redraws, 1);
    overlay.setViewType(1);
    EXPECT_EQ(overlay.viewType(), 1);
    EXPECT_EQ(redraws, 2);
}

TEST_F(Hints, TheTextPaneHintStaysInsideTheView) {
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

}  // namespace
}  // namespace weft
