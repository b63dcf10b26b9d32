/*
 * Takes a text window controller through opening, activation, key attribute edits and closing,
 * against a recording window and an owner that simply lists what is registered with it. Tests act
 * on the controller directly or, as the document would, through the view it registered with the
 * owner. Results are read from the owner's lists, the recorded window, the shown text and the
 * messages told to the map. The fixture sets the owner on the document first and closes any window
 * before taking it away again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/changes/Changeable.h"
#include "model/document/DocumentObject.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/KlxTextWindowController.h"
#include "views/controls/ChangeableWindow.h"

namespace weft {
namespace {

// The document's side: its views, utility windows and text windows.
class WindowOwner : public DocumentObject, public TextWindowRegistry {
public:
    std::vector<std::shared_ptr<Changeable>> Changeables() const override { return views; }
    bool Closing() const override { return false; }
    void WillDelete(Node*) override {}
    void SetModified(bool) override {}
    void UpdateChangeCount() override {}
    platform::WorkQueue* WorkQueue() const override { return nullptr; }
    ErrorList* Errors() const override { return nullptr; }
    void AddView(std::shared_ptr<Changeable> view) override { views.push_back(std::move(view)); }
    // Matches on the raw pointer, since that is all the caller passes; an unknown view leaves the
    // list as it was. The erase may drop the last reference and so destroy the view.
    void RemoveView(Changeable* view) override {
        std::erase_if(views, [view](auto const& held) { return held.get() == view; });
    }
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}
    void AddUtilityWindow(Node* note, UtilityWindow*) override { utilityNotes.push_back(note); }
    void RemoveUtilityWindow(Node* note, UtilityWindow*) override { std::erase(utilityNotes, note); }
    void AddTextWindow(std::shared_ptr<KlxTextWindowController> controller) override {
        textWindows.push_back(std::move(controller));
    }
    void RemoveTextWindow(KlxTextWindowController* controller) override {
        std::erase_if(textWindows, [controller](auto const& held) { return held.get() == controller; });
    }

    std::vector<std::shared_ptr<Changeable>> views;
    std::vector<Node*> utilityNotes;
    std::vector<std::shared_ptr<KlxTextWindowController>> textWindows;
};

class KlxTextWindowTest : public test::TextPaneTest {
protected:
    using Parts = TextPaneController::Parts;
    KlxTextWindowTest() { document->SetDocument(owner); }
    // Also runs after tests that closed the window themselves, so closing() can be called twice on
    // one controller. The window is shut down and Settle() run while the fixture's reference and
    // the owner still exist; only then is the controller let go and the document's owner unset.
    ~KlxTextWindowTest() override {
        if (textWindow) {
            textWindow->closing();
            textWindow->willClose();
        }
        Settle();
        textWindow.reset();
        document->SetDocument(std::weak_ptr<DocumentObject>());
    }

    KlxTextWindowController* Open(Node* note) {
        // Past this statement the controller is held only weakly here, so lock() succeeds only if
        // something else owns it, as the owner does through AddTextWindow. Had the window not been
        // registered, Open would return null.
        std::weak_ptr<KlxTextWindowController> made = KlxTextWindowController::Make(
            note, {map, windowView, nullptr, windowWidgets, nullptr, nullptr, undo, nullptr}, &window,
            owner.get());
        textWindow = made.lock();
        return textWindow.get();
    }
    std::string Shown() const { return windowView->textStorage().Text(); }

    std::shared_ptr<WindowOwner> owner = std::make_shared<WindowOwner>();
    std::shared_ptr<KlxTextView> windowView = std::make_shared<KlxTextView>();
    std::shared_ptr<test::RecordingWidgets> windowWidgets = std::make_shared<test::RecordingWidgets>();
    test::RecordingWindow window;
    std::shared_ptr<KlxTextWindowController> textWindow;
};

TEST_F(KlxTextWindowTest, WithoutANoteNoWindowIsMade) {
    EXPECT_EQ(KlxTextWindowController::Make(
                  nullptr, {map, windowView, nullptr, windowWidgets, nullptr, nullptr, undo, nullptr},
                  &window, owner.get()),
              nullptr);
    EXPECT_TRUE(owner->textWindows.empty());
}

TEST_F(KlxTextWindowTest, AReopenedWindowShowsItsRecordedNoteAtItsRecordedFrame) {
    Node* note = Note("Kept", "kept text");
    note->SetID(4242, "me");
    Parts parts{map, windowView, nullptr, windowWidgets, nullptr, nullptr, undo, nullptr};
    // The record pairs a frame with a note's ID, here the 4242 set above; the note is found
    // through the document rather than passed in.
    textWindow = KlxTextWindowController::Reopen(document.get(), {SRect(10, 20, 310, 420), 4242}, parts,
                                                 &window, owner.get());
    ASSERT_NE(textWindow, nullptr);
    EXPECT_EQ(window.frame, SRect(10, 20, 310, 420));
    EXPECT_EQ(Shown(), "kept text");

    // The capture has to exist before the failing call to catch its message. No note was given the
    // ID 999999, so nothing more is registered and the one entry counted below is the first
    // window's.
    test::LogCapture log;
    EXPECT_EQ(KlxTextWindowController::Reopen(document.get(), {SRect(), 999999}, parts, &window, owner.get()),
              nullptr);
    EXPECT_TRUE(log.Contains("Unable to reopen text window: has its note been deleted?"));
    EXPECT_EQ(owner->textWindows.size(), 1u);
}

TEST_F(KlxTextWindowTest, AnOpenedWindowIsRegisteredTitledAndUnregisteredWhenItCloses) {
    Node* note = Note("Plan", "first");
    Open(note);
    EXPECT_EQ(window.title, "Plan");
    EXPECT_EQ(Shown(), "first");
    EXPECT_EQ(owner->utilityNotes, std::vector<Node*>{note});
    EXPECT_EQ(owner->views.size(), 1u);
    ASSERT_EQ(owner->textWindows.size(), 1u);

    // No update or activation follows the rename, so the window still carries the title it got
    // when it was opened.
    note->SetName("Renamed");
    EXPECT_EQ(window.title, "Plan");
    textWindow->closing();
    EXPECT_TRUE(owner->utilityNotes.empty());
    EXPECT_TRUE(owner->views.empty());
    EXPECT_TRUE(owner->textWindows.empty());
}

TEST_F(KlxTextWindowTest, AChangeElsewhereShowsAtTheNextActivationWithTheSelectionClipped) {
    Node* note = Note("N", "a long first text");
    Open(note);
    // Selects "first", 7 to 12 in a text of 17 characters. The new text has only 5, so on reload
    // the start is pulled back to 5, its end, and no length remains.
    windowView->setSelectedRange({7, 5});
    textWindow->deactivate();
    NodeText(note).SetText("short");
    // The window's view is the only one the owner holds. Refreshing it while the window is
    // inactive must leave the old text on show.
    owner->views.front()->RefreshText();
    owner->views.front()->Update();
    EXPECT_EQ(Shown(), "a long first text");

    textWindow->activate();
    EXPECT_EQ(Shown(), "short");
    EXPECT_EQ(windowView->selectionRange().location, 5u);
    EXPECT_EQ(windowView->selectionRange().length, 0u);
}

TEST_F(KlxTextWindowTest, ResigningKeyWhileTheNoteIsSelectedRefreshesTheMapsTextPane) {
    Node* note = Note("N", "text");
    Open(note);
    textWindow->deactivate();
    EXPECT_EQ(std::count(map->told.begin(), map->told.end(), "updateTextPane"), 0);
    NodeSelection(note).Select();
    textWindow->deactivate();
    EXPECT_EQ(std::count(map->told.begin(), map->told.end(), "updateTextPane"), 1);
}

TEST_F(KlxTextWindowTest, DeletingTheNoteClosesTheWindow) {
    Node* other = Note("Other");
    Node* note = Note("N");
    Open(note);
    // Every deletion is announced to the view, so it has to compare the note with its own; another
    // note's deletion leaves the window open.
    owner->views.front()->WillDelete(other);
    EXPECT_FALSE(window.closed);
    owner->views.front()->WillDelete(note);
    EXPECT_TRUE(window.closed);
}

TEST_F(KlxTextWindowTest, DeletingAKeyAttributeRowIsOneUndoableStep) {
    Node* note = Note("N");
    NodeFacade(note).Set("KeyAttributes", "Color;Badge;Width");
    Open(note);
    EXPECT_EQ(textWindow->attributes(), (std::vector<std::string>{"Color", "Badge", "Width"}));
    // Rows count from 0, so 7 lies beyond the three rows and changes nothing, while 1 below
    // removes Badge.
    textWindow->deleteKeyAttribute(7);
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Color;Badge;Width");
    textWindow->deleteKeyAttribute(1);
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Color;Width");
    EXPECT_EQ(undo->UndoActionName(), "Delete Key Attribute");
    undo->Undo();
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Color;Badge;Width");
}

TEST_F(KlxTextWindowTest, TheKeyAttributesItemNamesWhatItWillDo) {
    Node* note = Note("N");
    Open(note);
    EXPECT_EQ(textWindow->validateWindowMenuItem("hideKeyAttributes:").title, "No Key Attributes");
    EXPECT_FALSE(textWindow->validateWindowMenuItem("hideKeyAttributes:").enabled);
    NodeFacade(note).Set("KeyAttributes", "Color");
    EXPECT_EQ(textWindow->validateWindowMenuItem("hideKeyAttributes:").title, "Hide Key Attributes");
    textWindow->hideKeyAttributes();
    EXPECT_EQ(textWindow->validateWindowMenuItem("hideKeyAttributes:").title, "Show Key Attributes");
}

}  // namespace
}  // namespace weft
