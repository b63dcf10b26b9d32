/*
 * Checks how a popover's content is torn off into a window, and what the document is told about
 * it. The controller works through a Tearable: it announces the tear-off, at which the fake here
 * makes its window, then takes that window, frames it and lists it with the document that owns the
 * note. Closing takes it off the list again. Two further tests cover the listener that a window
 * holds and the line drawn by the debugging view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/model/nodes/NodesFixture.h"
#include "views/controls/ChangeableWindow.h"
#include "views/controls/DebuggingView.h"
#include "views/controls/KlxTearOffController.h"
#include "views/controls/Tearable.h"

namespace weft {
namespace {

// Keeps the frame and title it is given, so a test can read them without a window on screen.
class RecordingWindow : public ChangeableWindow {
public:
    void setFrame(SRect const& rect) override { frame = rect; }
    void setTitle(std::string const& text) override { title = text; }
    void close() override {}

    SRect frame;
    std::string title;
};

// A document that lists its utility windows.
class UtilityDocument : public test::TestDocument {
public:
    void AddUtilityWindow(Node* note, UtilityWindow* window) override { windows.emplace_back(note, window); }
    void RemoveUtilityWindow(Node* note, UtilityWindow* window) override {
        // Both the note and the window must match, so another window of the same note stays
        // listed.
        std::erase(windows, std::pair<Node*, UtilityWindow*>(note, window));
    }

    std::vector<std::pair<Node*, UtilityWindow*>> windows;
};

class RecordingTearable : public Tearable {
public:
    ChangeableWindow* detachedWindow() override { return window.get(); }
    Node* node() const override { return note; }
    Hypertext* hypertext() const override { return document; }
    // The window is made here and not before, so detachedWindow() gives null until the controller
    // has made this call.
    void willTearOff() override {
        steps.push_back("willTearOff");
        window = std::make_unique<RecordingWindow>();
        window->setChangeable(std::make_shared<test::RecordingView>());
    }
    void didTearOff() override { steps.push_back("didTearOff"); }
    void windowWillClose(ChangeableWindow*) override { steps.push_back("windowWillClose"); }
    std::optional<SRect> tearOffContentRect() const override { return rect; }

    std::unique_ptr<RecordingWindow> window;
    Node* note = nullptr;
    Hypertext* document = nullptr;
    std::optional<SRect> rect;
    std::vector<std::string> steps;
};

class TearOffTest : public ::testing::Test {
protected:
    // The owner is attached before any tear-off, since it is the object that records the utility
    // windows.
    TearOffTest() {
        document->SetDocument(owner);
        tearable.document = document.get();
        tearable.note = Node::Create("Find", document->Root());
    }

    test::StTestServices services;
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    std::shared_ptr<UtilityDocument> owner = std::make_shared<UtilityDocument>();
    RecordingTearable tearable;
    KlxTearOffController tearOff{&tearable};
};

TEST_F(TearOffTest, ATornOffWindowIsAUtilityWindowOfItsNoteUntilItCloses) {
    tearable.rect = SRect(0, 0, 300, 300);
    ChangeableWindow* window = tearOff.detachableWindowForPopover();
    ASSERT_EQ(window, tearable.window.get());
    EXPECT_EQ(tearable.steps, (std::vector<std::string>{"willTearOff", "didTearOff"}));
    EXPECT_EQ(tearable.window->frame, SRect(0, 0, 300, 300));
    ASSERT_EQ(owner->windows.size(), 1u);
    EXPECT_EQ(owner->windows[0], (std::pair<Node*, UtilityWindow*>(tearable.note, window)));
    EXPECT_EQ(owner->Changeables().size(), 1u);

    // The fake window's close() does nothing, so the test reports the closing to the controller
    // itself.
    tearOff.windowWillClose(window);
    EXPECT_EQ(tearable.steps.back(), "windowWillClose");
    EXPECT_TRUE(owner->windows.empty());
    EXPECT_TRUE(owner->Changeables().empty());
}

TEST_F(TearOffTest, WithoutAFrameOfItsOwnTheWindowIsFiveHundredByTwoHundred) {
    tearOff.detachableWindowForPopover();
    // The tearable gives no rectangle, so the default applies: from (50, 50), 500 wide to 550 and
    // 200 high to 250.
    EXPECT_EQ(tearable.window->frame, SRect(50, 50, 550, 250));
}

TEST_F(TearOffTest, AWindowKeepsTheListenerItHoldsAndLetsGoOfAReplacedOne) {
    RecordingWindow window;
    auto first = std::make_shared<test::RecordingView>();
    std::weak_ptr<test::RecordingView> const watch = first;
    window.setChangeable(first);
    // Setting the listener already held must not release it. Once the test drops its own pointer,
    // the window's is the last one, so the weak pointer shows whether the window still holds it.
    window.setChangeable(first);
    first.reset();
    EXPECT_FALSE(watch.expired());
    window.setChangeable(std::make_shared<test::RecordingView>());
    EXPECT_TRUE(watch.expired());
}

// The diagonal runs from the top-left corner down to the bottom-right one in the debug colour.
TEST(DebuggingViewTest, ALineCrossesTheBoundsFromTopLeftToBottomRight) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    DebuggingView::Draw(cr, SRect(0, 0, 40, 40));
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels of an image are read directly.
    cairo_surface_flush(surface);
    auto pixel = [surface](int x, int y) {
        // Rows are a stride apart in bytes, so the row is found in bytes and only then read as
        // 32-bit pixels: alpha in the top eight bits, then red, green and blue.
        auto const* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<std::uint32_t const*>(row)[x];
    };
    std::uint32_t const middle = pixel(20, 20);
    EXPECT_GT(middle >> 24, 0x80u);
    EXPECT_GT(middle & 0xff, 2 * ((middle >> 16) & 0xff));  // mostly blue, little red
    // These two points lie along the other diagonal, where x + y = 40, so a line drawn from the
    // wrong corner would show up. Zero means that nothing was painted there.
    EXPECT_EQ(pixel(30, 10), 0u);
    EXPECT_EQ(pixel(10, 30), 0u);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace weft
