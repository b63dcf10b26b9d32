/*
 * Exercises BreadcrumbView directly, without a widget: its path and height, the layout and hit
 * testing of crumbs, its answer to presses and releases, and the colour it draws. A test names the
 * shown container in the fake host and tells the bar to look again; whatever the bar then asks for
 * comes back as text in the host's calls. Crumbs are counted from 0 at the root.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/nodes/Node.h"
#include "model/nodes/NotANode.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/breadcrumb/BreadcrumbFakes.h"
#include "views/breadcrumb/BreadcrumbView.h"

namespace weft {
namespace {

class Breadcrumbs : public test::ViewsTest {
protected:
    Breadcrumbs() { bar.SetBounds(SRect(0, 0, 400, 24)); }
    // Writes shown directly instead of going through SetParentSafely, so setting the scene leaves
    // no entry in calls.
    void Show(Node* container) {
        host->shown = container;
        bar.newParent();
    }

    // Order matters from here on: each node needs its parent made first, and bar is built from
    // host.
    Node* top = Node::Create("top", document->Root());
    Node* middle = Node::Create("middle", top);
    Node* inner = Node::Create("inner", middle);
    std::shared_ptr<test::FakeBreadcrumbHost> host = std::make_shared<test::FakeBreadcrumbHost>();
    BreadcrumbView bar{host};
};

TEST_F(Breadcrumbs, TheCrumbsFollowThePathAndTheBarFoldsAwayAtTheRoot) {
    Show(document->Root());
    EXPECT_EQ(bar.tabs(), 1);
    EXPECT_EQ(bar.heightConstant(), 0);
    Show(top);
    EXPECT_EQ(bar.nodes(), NodeVector(NodeVector::Sequence{document->Root(), top}));
    EXPECT_EQ(bar.heightConstant(), 24);

    bar.setAnimate(true);
    Show(inner);
    EXPECT_EQ(bar.tabs(), 4);
    EXPECT_EQ(bar.heightConstant(), 24);
    Show(nullptr);  // the view shows nothing: the bar stays as it was
    EXPECT_EQ(bar.tabs(), 4);
    EXPECT_EQ(bar.heightConstant(), 24);
    // Unlike null, the NotANode object does fold the bar.
    Show(NotANode::Get());
    EXPECT_EQ(bar.heightConstant(), 0);
}

TEST_F(Breadcrumbs, CrumbsShareTheWidthUpTo150Points) {
    Show(middle);
    ASSERT_EQ(bar.tabs(), 3);
    // The first crumb starts at x 10 and the rest of the width is shared: (400 - 10) / 3 = 130,
    // while (1000 - 10) / 3 = 330 is cut to 150.
    for (auto [width, crumb] : std::vector<std::pair<double, double>>{{400, 130}, {1000, 150}}) {
        bar.SetBounds(SRect(0, 0, width, 24));
        EXPECT_EQ(bar.tabRect(0), SRect(10, 0, 10 + crumb, 24));
        EXPECT_EQ(bar.tabRect(2), SRect(10 + 2 * crumb, 0, 10 + 3 * crumb, 24));
    }
    // The bar is still 1000 wide from the last pass, so the crumbs cover 10 to 460: 5 and 470
    // miss, and 200 lies in the second, 160 to 310.
    EXPECT_EQ(bar.tabHitBy(SPoint(5, 12)), -1);
    EXPECT_EQ(bar.tabHitBy(SPoint(470, 12)), -1);
    EXPECT_EQ(bar.tabHitBy(SPoint(200, 12)), 1);
}

TEST_F(Breadcrumbs, ACrumbOpensOnlyWhenPressedAndReleasedOnIt) {
    Show(inner);
    // Four crumbs of 97.5 points: 30 falls in the root's, 250 in middle's.
    bar.MouseDown(SPoint(30, 10));
    EXPECT_EQ(bar.activeTab(), 0);
    bar.MouseUp(SPoint(250, 10));
    EXPECT_EQ(bar.activeTab(), -1);
    EXPECT_TRUE(host->calls.empty());

    bar.MouseDown(SPoint(5, 10));
    EXPECT_EQ(bar.activeTab(), -1);
    bar.MouseUp(SPoint(5, 10));
    EXPECT_TRUE(host->calls.empty());

    bar.MouseDown(SPoint(110, 10));  // top, two levels above middle's child
    bar.MouseUp(SPoint(110, 10));
    // Opening an ancestor also selects its child on the old path, here middle, so the place the
    // user came from stays marked.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show top", "scroll middle", "select middle"}));
}

TEST_F(Breadcrumbs, TheShownContainersCrumbShowsAndSelectsItself) {
    Show(middle);
    bar.clicked(2);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show middle", "scroll middle", "select middle"}));
}

TEST_F(Breadcrumbs, ThePressedCrumbIsDarkerThanTheOthers) {
    Show(middle);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 24);
    auto const red = [&](int x, int y) {
        cairo_surface_flush(surface);
        // The stride is in bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        auto const* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return static_cast<int>((reinterpret_cast<std::uint32_t const*>(row)[x] >> 16) & 0xff);
    };
    auto const draw = [&] {
        // The DC ends with this lambda, before red reads the surface.
        QuartzDC dc(surface);
        bar.Draw(&dc);
    };
    draw();
    int const plain = red(200, 20);
    // Crumbs are 130 wide here, so x 200 is inside the second one, 140 to 270.
    bar.MouseDown(SPoint(200, 20));
    draw();
    EXPECT_LT(red(200, 20), plain - 10);
    EXPECT_NEAR(red(200, 20), 0xcc, 3);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace weft
