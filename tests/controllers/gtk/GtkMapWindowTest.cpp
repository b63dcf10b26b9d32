#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>

#include "controllers/KlxMapCoordinator.h"
#include "controllers/gtk/GtkMapWindow.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapPolicies.h"

namespace weft {
namespace {

int ItemCount(Gtk::Widget& layer) {
    int count = 0;
    for (Gtk::Widget* child = layer.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (child->get_visible()) ++count;
    return count;
}

// A document window's content over a document of three notes.
class MapWindow : public test::ViewsTest {
protected:
    static void SetUpTestSuite() { ready_ = test::VirtualDisplay::StartGtk(); }

    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no virtual display";
        InstallMapPolicies();
        for (char const* name : {"A", "B", "C"}) Node::Create(name, document->Root());
        window = std::make_unique<Gtk::Window>();
        content = GtkMapWindow::Make(*window, MapServices::Platform());
        content->coordinator().restoreTabsFor(nullptr, 0);
        content->setFrame(SRect(0, 0, 900, 600));
        content->map().setDocument(document.get());
        content->map().setParent(document->Root());
        window->present();
        ASSERT_TRUE(
            test::PumpMainLoopUntil([this] { return content->paned().get_width() > 0; }, test::kPatience));
    }
    void TearDown() override {
        content.reset();
        if (window != nullptr) window->destroy();
        ViewState::InstallPolicyMaker(ViewState::kMap, {});
    }

    std::unique_ptr<Gtk::Window> window;
    std::shared_ptr<GtkMapWindow> content;

private:
    static inline bool ready_ = false;
};

TEST_F(MapWindow, TheContentShowsTheThreeNotes) {
    EXPECT_TRUE(test::PumpMainLoopUntil([this] { return ItemCount(content->shell().itemLayer()) == 3; },
                                        test::kPatience))
        << ItemCount(content->shell().itemLayer()) << " items shown";
}

TEST_F(MapWindow, MovingTheDividerStoresTheSplitRatioInTheViewState) {
    double const width = content->paned().get_width();
    content->paned().set_position(static_cast<int>(width * 0.7));
    double const expected = 1 - content->paned().get_position() / width;
    EXPECT_NEAR(content->map().viewState()->splitRatio(), expected, 0.01);
    EXPECT_NEAR(content->coordinator().splitViewRatio(), expected, 1e-9);
}

TEST_F(MapWindow, TheParkingSpaceHelpAndTheLinkPopoverOpenOverTheWindow) {
    KlxParkingSpaceView& space = content->parkingSpace();
    space.mouseDown(SPoint(5, 5), SPoint(0, 0));
    space.mouseUp(SPoint(5, 5), SPoint(0, 0));
    ASSERT_NE(content->parkingHelp(), nullptr) << "a click on the empty space shows the help";
    EXPECT_TRUE(content->parkingHelp()->popover().get_visible());
    EXPECT_EQ(content->linkPopover(), nullptr);

    Node* from = Node::Create("From", document->Root());
    Node::Create("To", document->Root());
    space.hold(std::make_unique<LinkRecord>(from));
    content->showHelp(space);
    content->parkingHelp()->destination().set_text("/To");
    g_signal_emit_by_name(content->parkingHelp()->linkButton().gobj(), "clicked");
    ASSERT_NE(content->linkPopover(), nullptr);
    EXPECT_TRUE(content->linkPopover()->popover().get_visible());
    EXPECT_TRUE(content->linkPopover()->controller().isOpen());
}

}  // namespace
}  // namespace weft
