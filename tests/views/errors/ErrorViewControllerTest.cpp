/*
 * Checks how the error view controller ties its error list to a button and a popover, using plain
 * fakes in place of widgets. Adding to or resetting the list only queues an update, and the button
 * and rows change once the main loop has run it. Dismissing and showing act at once, without the
 * loop. The tests therefore pump the main loop wherever they expect a queued update, and read the
 * results from the fakes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/errors/KlxError.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/MainQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"
#include "views/errors/ErrorPopover.h"
#include "views/errors/KlxErrorViewController.h"

namespace weft::test {
namespace {

struct FakeButton : ErrorButton {
    void ShowImage(bool shown) override { image = shown; }
    void SetEnabled(bool value) override { enabled = value; }
    // Both flags start true, so a test that expects false proves that the controller really
    // switched the button off.
    bool image = true;
    bool enabled = true;
};

// A popover that shows its rows by asking the controller, as the window's does.
struct FakePopover : ErrorPopover {
    // Holds the controller by plain reference, so the popover must not be asked to reload once the
    // controller is gone.
    explicit FakePopover(KlxErrorViewController& controller) : controller(controller) {}
    bool IsShown() const override { return shown; }
    void ShowBy(ErrorButton* button) override {
        // Nothing sets this back to false, so after the first ShowBy the fake counts as open for
        // the rest of the test.
        shown = true;
        shownBy.push_back(button);
    }
    void ReloadRows() override {
        rows.clear();
        for (int row = 0; row < controller.RowCount(); ++row) rows.push_back(controller.RowAt(row).message);
    }
    int SelectedRow() const override { return selected; }

    KlxErrorViewController& controller;
    bool shown = false;
    std::vector<ErrorButton*> shownBy;
    std::vector<std::string> rows;
    // -1 stands for no selection. Tests set the row by hand, as a user's click would.
    int selected = -1;
};

// Runs what is queued for the main loop so far.
void RunQueuedMainWork() {
    // The marker is queued behind the work already waiting, so once it has run, that work has had
    // its turn. A timeout fails the test but leaves only this helper, because a fatal assertion
    // returns from the function it stands in.
    bool reached = false;
    platform::RunOnMain([&reached] { reached = true; });
    ASSERT_TRUE(PumpMainLoopUntil([&reached] { return reached; }, kPatience));
}

// Without a note the error has no place in the document, and its row shows an empty path.
std::shared_ptr<KlxError> Error(std::string const& argument, Node* note = nullptr) {
    auto error = KlxError::MissingTemplate();
    error->SetArgument(argument);
    if (note != nullptr) error->SetNode(note);
    return error;
}

class ErrorViewControllerTest : public ::testing::Test {
protected:
    ErrorViewControllerTest() {
        // The services are installed before the document is made, which is why the document is
        // created here and not by a default initialiser. The destructor goes the other way:
        // document first, then the services.
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        controller->SetPopover(popover);
    }
    ~ErrorViewControllerTest() override {
        document.reset();
        DocumentServices::Install(nullptr);
    }

    std::unique_ptr<Hypertext> document;
    std::shared_ptr<KlxErrorViewController> controller = std::make_shared<KlxErrorViewController>();
    // Must be declared after the controller, because its initialiser dereferences it and members
    // are built in order of declaration.
    std::shared_ptr<FakePopover> popover = std::make_shared<FakePopover>(*controller);
    std::shared_ptr<FakeButton> button = std::make_shared<FakeButton>();
};

TEST_F(ErrorViewControllerTest, TheButtonWakesOnlyOnceAnErrorArrivedAndTheMainLoopRan) {
    controller->UpdateErrorButton(button);
    EXPECT_FALSE(button->image);
    EXPECT_FALSE(button->enabled);

    controller->ErrorList().Add(Error("/t.html"));
    // Still off, because adding an error has only queued the update. The same queued update later
    // wakes the button and reloads the popover's rows.
    EXPECT_FALSE(button->enabled);
    RunQueuedMainWork();
    EXPECT_TRUE(button->image);
    EXPECT_TRUE(button->enabled);
    EXPECT_EQ(popover->rows, std::vector<std::string>{"Missing export template: /t.html"});

    controller->ErrorList().Reset();
    RunQueuedMainWork();
    EXPECT_FALSE(button->image);
    EXPECT_FALSE(button->enabled);
}

TEST_F(ErrorViewControllerTest, AnUpdateQueuedForAControllerThatIsGoneIsDropped) {
    controller->UpdateErrorButton(button);
    controller->ErrorList().Add(Error("/t.html"));
    // The popover goes first, as it refers to the controller it was built on. The button stays
    // with the fixture, so it can still be read after the queued update has had its turn.
    popover.reset();
    controller.reset();
    RunQueuedMainWork();
    EXPECT_FALSE(button->enabled);
}

TEST_F(ErrorViewControllerTest, ShowingTwiceShowsOnceByTheLastButton) {
    auto other = std::make_shared<FakeButton>();
    controller->UpdateErrorButton(button);
    // A later button replaces the earlier one, so the popover is shown by this one. The second
    // Show finds the popover open and adds no entry to shownBy.
    controller->UpdateErrorButton(other);
    controller->Show();
    controller->Show();
    EXPECT_EQ(popover->shownBy, std::vector<ErrorButton*>{other.get()});
}

TEST_F(ErrorViewControllerTest, ShowingWithoutAButtonShowsAtTheOrigin) {
    controller->Show();
    // The controller passes the missing button on as null and leaves it to the popover to cope.
    EXPECT_EQ(popover->shownBy, std::vector<ErrorButton*>{nullptr});
}

TEST_F(ErrorViewControllerTest, DismissingRemovesTheSelectedRowAtOnceAndLeavesTheButton) {
    controller->ErrorList().Add(Error("/a", Node::Create("A", document->Root())));
    controller->ErrorList().Add(Error("/b", Node::Create("B", document->Root())));
    controller->UpdateErrorButton(button);

    // No row is selected yet, so this call must leave both errors in place.
    controller->Dismiss();
    EXPECT_EQ(controller->RowCount(), 2);

    popover->selected = 0;
    controller->Dismiss();
    EXPECT_EQ(popover->rows, std::vector<std::string>{"Missing export template: /b"});
    // With "/a" gone, "/b" has moved up to row 0. The rows are read straight after each call, with
    // no pumping of the main loop between.
    popover->selected = 0;
    controller->Dismiss();
    EXPECT_TRUE(popover->rows.empty());
    // The button follows at the next update.
    EXPECT_TRUE(button->enabled);
}

TEST_F(ErrorViewControllerTest, ARowShowsItsMessageAndThePathOfItsNote) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", a);
    controller->ErrorList().Add(Error("/x", b));
    controller->ErrorList().Add(Error("/y"));

    ASSERT_EQ(controller->RowCount(), 2);
    EXPECT_EQ(controller->RowAt(0).message, "Missing export template: /x");
    EXPECT_EQ(controller->RowAt(0).path, "/A/B");
    EXPECT_EQ(controller->RowAt(1).message, "Missing export template: /y");
    EXPECT_EQ(controller->RowAt(1).path, "");
    // Row 2 lies past the end of the two errors, and asking for it gives an empty row instead of
    // failing.
    EXPECT_EQ(controller->RowAt(2).message, "");
}

}  // namespace
}  // namespace weft::test
