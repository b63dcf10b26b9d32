#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/printoperation.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <string>

#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapViewController.h"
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
    // While the help is up, clicks on the map are kept off it; once it closes they reach it.
    EXPECT_TRUE(content->controller().ignoreClicks());
    content->parkingHelp()->popover().popdown();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return !content->controller().ignoreClicks(); },
                                        std::chrono::seconds(5)));
    space.mouseDown(SPoint(5, 5), SPoint(0, 0));
    space.mouseUp(SPoint(5, 5), SPoint(0, 0));
    EXPECT_TRUE(content->controller().ignoreClicks());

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

// Print prints the note text that has the keys, over as many pages as it fills; with the keys
// elsewhere it prints the map on one page.
TEST_F(MapWindow, PrintPrintsTheTextThatHasTheKeysElseTheMap) {
    auto print = [this] {
        auto operation = content->printOperation();
        operation->set_export_filename((test::TemporaryFolder() / "printed.pdf").string());
        EXPECT_EQ(operation->run(Gtk::PrintOperation::Action::EXPORT, *window),
                  Gtk::PrintOperation::Result::APPLY);
        return operation->get_n_pages_to_print();
    };
    EXPECT_EQ(content->viewForPrinting(), nullptr);
    EXPECT_EQ(print(), 1);

    auto* text = Gtk::make_managed<Gtk::TextView>();
    std::string lines;
    for (int i = 0; i < 400; ++i) lines += "Line " + std::to_string(i) + " of a long note\n";
    text->get_buffer()->set_text(lines);
    Gtk::Widget* pane = content->paned().get_end_child();
    ASSERT_NE(dynamic_cast<Gtk::Box*>(pane), nullptr);
    dynamic_cast<Gtk::Box*>(pane)->append(*text);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return text->grab_focus() && text->has_focus(); }, test::kPatience));
    EXPECT_EQ(content->viewForPrinting(), text);
    EXPECT_GT(print(), 3);
}

}  // namespace
}  // namespace weft
