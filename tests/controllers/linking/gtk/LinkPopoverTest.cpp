/*
 * Runs the link pop-over and the parking space help as real GTK widgets in a window on a display.
 * SetUp presents the window and waits for its size, since the pop-overs are shown against the map
 * box inside it. The tests then set entry texts and emit button signals, and check which records
 * come out. Clipboard reads finish on the main loop, so a test has to pump it before looking at
 * their effect.
 */
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <memory>
#include <vector>

#include "controllers/linking/KlxParkingSpaceView.h"
#include "controllers/linking/LinkRequester.h"
#include "controllers/linking/gtk/GtkParkingSpaceHelp.h"
#include "controllers/linking/gtk/GtkWebLinkPopover.h"
#include "model/links/LinkRecord.h"
#include "tests/controllers/editors/EditorsFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/tabs/gtk/GdkTextClipboard.h"

namespace weft {
namespace {

class RecordingRequester : public LinkRequester {
public:
    void createWebLink(LinkRecord const* record) override { made.push_back(*record); }
    void park(LinkRecord const* record) override { parked.push_back(*record); }

    std::vector<LinkRecord> made;
    std::vector<LinkRecord> parked;
};

class LinkPopoverShell : public test::DisplayTest<test::EditorsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp only returns from that call, so it has to be tested here before
        // any window is made.
        if (IsSkipped()) return;
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(map);
        window->present();
        // Presenting does not lay the window out at once; the loop runs until the box has the
        // default width of 400.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return map.get_width() == 400; }, test::kPatience));
    }
    void TearDown() override {
        // Also runs after a skipped SetUp, when there is no window to destroy.
        if (window != nullptr) window->destroy();
    }

    Node* a = Node::Create("A", container);
    Node* b = Node::Create("B", container);
    // Declared before the window and the clipboard: the clipboard is built on it, and the window
    // that shows it is destroyed first.
    Gtk::Box map;
    std::unique_ptr<Gtk::Window> window;
    std::shared_ptr<GdkTextClipboard> clipboard = std::make_shared<GdkTextClipboard>(map);
    std::shared_ptr<RecordingRequester> requester = std::make_shared<RecordingRequester>();
};

TEST_F(LinkPopoverShell, AWebLinkTakesTheClipboardsAddressOnceTheReadCompletes) {
    clipboard->SetText("see www.example.org today");
    GtkWebLinkPopover popover(clipboard);
    popover.controller().setAllowWebLink(true);
    popover.launch(requester, LinkRecord(a), undo, map);
    EXPECT_TRUE(popover.popover().get_visible());
    // The entry is still to be filled when launch returns, so the loop is pumped until the text
    // arrives or patience runs out.
    ASSERT_TRUE(test::PumpMainLoopUntil(
        [&popover] { return popover.urlField().get_text() == "see www.example.org today"; },
        test::kPatience));
    EXPECT_FALSE(popover.parkingButton().get_sensitive());

    // Changing the entry's text must reach the controller as typing does, and without a URL
    // parking is possible again.
    popover.urlField().set_text("");
    EXPECT_TRUE(popover.parkingButton().get_sensitive());
    popover.urlField().set_text("https://example.org");
    // Emitting the signal runs the button's handlers without needing a pointer event.
    g_signal_emit_by_name(popover.okButton().gobj(), "clicked");
    ASSERT_EQ(requester->made.size(), 1u);
    EXPECT_EQ(requester->made[0].url, "https://example.org");
    EXPECT_EQ(requester->made[0].destination, document->Root());
}

TEST_F(LinkPopoverShell, ALinkDraggedOnTheMapGetsNoURLAndCanBeParked) {
    clipboard->SetText("https://example.org");
    GtkWebLinkPopover popover(clipboard);
    popover.launch(requester, LinkRecord(a, b), undo, map);
    // The condition is never true, so the loop runs for the whole short wait. A clipboard read
    // started by mistake would have time to fill the field before it is checked.
    test::PumpMainLoopUntil([] { return false; }, test::kShort);
    EXPECT_EQ(popover.urlField().get_text(), "");
    EXPECT_TRUE(popover.parkingButton().get_sensitive());
    popover.typeField().set_text("inspires");
    g_signal_emit_by_name(popover.parkingButton().gobj(), "clicked");
    ASSERT_EQ(requester->parked.size(), 1u);
    // The type typed in the field goes along with the parked record.
    EXPECT_EQ(requester->parked[0].name, "inspires");
}

// The window around a parking space: its document, and nothing else asked for here.
class SpaceWindow : public KlxParkingSpaceView::Host {
public:
    Hypertext* hypertext() const override { return document; }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return nullptr; }
    std::shared_ptr<LinkTrackerHost> trackerHost() const override { return nullptr; }
    void showHelp(KlxParkingSpaceView&) override {}
    void setNeedsDisplay() override {}

    Hypertext* document = nullptr;
};

TEST_F(LinkPopoverShell, TheHelpFinishesAParkedLinkByATypedPath) {
    auto host = std::make_shared<SpaceWindow>();
    host->document = document.get();
    auto space = std::make_shared<KlxParkingSpaceView>(host, SRect(0, 0, 20, 20));
    space->hold(std::make_unique<LinkRecord>(a));
    // The lambda captures this vector by reference, so it is declared before the help and outlives
    // it.
    std::vector<LinkRecord> launched;
    GtkParkingSpaceHelp help([&launched](LinkRecord const& record, std::shared_ptr<LinkRequester>) {
        launched.push_back(record);
    });
    help.showFor(space, document.get(), map);
    EXPECT_TRUE(help.popover().get_visible());
    EXPECT_TRUE(help.destination().get_visible());
    // A link is parked, so the destination is offered, but the button stays off until a path names
    // a note.
    EXPECT_FALSE(help.linkButton().get_sensitive());

    // Setting the text is enough to have the path looked up and the button enabled.
    help.destination().set_text("/container/B");
    EXPECT_TRUE(help.linkButton().get_sensitive());
    g_signal_emit_by_name(help.linkButton().gobj(), "clicked");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].destination, b);
}

}  // namespace
}  // namespace weft
