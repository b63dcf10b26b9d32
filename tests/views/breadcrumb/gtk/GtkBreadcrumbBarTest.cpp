/*
 * Runs the breadcrumb bar inside a real GTK window to check what the widget adds to the view: that
 * its height follows the one the bar sets, and that its click gesture reaches the bar. Layout
 * happens in the main loop, so after a change the tests pump the loop until the widget has the
 * expected size. Clicks are emitted on the gesture itself, and their effect is read from the fake
 * host's calls.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/breadcrumb/BreadcrumbFakes.h"
#include "views/breadcrumb/BreadcrumbView.h"
#include "views/breadcrumb/gtk/GtkBreadcrumbBar.h"

namespace weft {
namespace {

class BreadcrumbBar : public test::DisplayTest<test::ViewsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before any widget is used.
        if (IsSkipped()) return;
        widget.attach(bar);
        // The bar above a view that takes the rest of the window.
        below.set_vexpand(true);
        column.append(widget.widget());
        column.append(below);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(column);
        window->present();
        // The crumb positions in the click test assume a width of 400, so no test starts until the
        // widget has been given it.
        ASSERT_TRUE(
            test::PumpMainLoopUntil([this] { return widget.widget().get_width() == 400; }, test::kPatience));
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when no window was made.
        if (window != nullptr) window->destroy();
    }

    void Show(Node* container) {
        host->shown = container;
        bar->newParent();
    }
    // Gives false if the height is not reached within kPatience, so a caller can assert on it.
    bool HeightBecomes(int height) {
        return test::PumpMainLoopUntil([this, height] { return widget.widget().get_height() == height; },
                                       test::kPatience);
    }
    // Sends the press and the release through the widget's click gesture, as the pointer would.
    void Click(double pressX, double releaseX) {
        // The caller owns both the list and each item taken from it, hence the unref for every
        // controller, whether or not it is a click gesture, and the one for the list at the end.
        GListModel* controllers = gtk_widget_observe_controllers(GTK_WIDGET(widget.widget().gobj()));
        for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
            auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
            if (GTK_IS_GESTURE_CLICK(controller)) {
                // The arguments pass through varargs with no conversion, so the coordinates must
                // be doubles: 12.0, not 12. That y is halfway down the 24-point bar.
                g_signal_emit_by_name(controller, "pressed", 1, pressX, 12.0);
                g_signal_emit_by_name(controller, "released", 1, releaseX, 12.0);
            }
            g_object_unref(controller);
        }
        g_object_unref(controllers);
    }

    Node* top = Node::Create("top", document->Root());
    Node* middle = Node::Create("middle", top);
    Node* inner = Node::Create("inner", middle);
    std::shared_ptr<test::FakeBreadcrumbHost> host = std::make_shared<test::FakeBreadcrumbHost>();
    std::shared_ptr<BreadcrumbView> bar = std::make_shared<BreadcrumbView>(host);
    GtkBreadcrumbBar widget;
    Gtk::Box column{Gtk::Orientation::VERTICAL};
    Gtk::DrawingArea below;
    // Declared last so that it is destroyed first, before the box and widgets it shows.
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(BreadcrumbBar, TheWidgetTakesTheHeightTheBarSets) {
    Show(document->Root());
    EXPECT_TRUE(HeightBecomes(0));
    Show(middle);
    EXPECT_TRUE(HeightBecomes(24));
    // With animation on, the height may pass through values in between; the wait asks only that it
    // ends at 0.
    bar->setAnimate(true);
    Show(document->Root());
    EXPECT_TRUE(HeightBecomes(0));
}

TEST_F(BreadcrumbBar, AClickReachesTheViewOnlyWhenPressAndReleaseHitTheSameCrumb) {
    Show(inner);
    ASSERT_TRUE(HeightBecomes(24));
    // Four crumbs of 97.5 points from x 10: top spans 107.5 to 205, middle 205 to 302.5.
    struct Case {
        double press, release;
        std::vector<std::string> calls;
    };
    // Both presses land on top. The release at 250 is over middle and opens nothing; the one at
    // 160 is still on top and opens it.
    for (Case const& c : std::vector<Case>{
             {150, 250, {}},
             {150, 160, {"show top", "scroll middle", "select middle"}},
         }) {
        SCOPED_TRACE(c.press);
        SCOPED_TRACE(c.release);
        host->calls.clear();
        Click(c.press, c.release);
        EXPECT_EQ(host->calls, c.calls);
        // The pressed crumb is let go in both cases, whether or not it opened.
        EXPECT_EQ(bar->activeTab(), -1);
    }
}

}  // namespace
}  // namespace weft
