/*
 * Checks the undo records for expansion and view state against a fake view, and that records do
 * nothing once their view or tab strip is gone. Each test makes its record before it changes the
 * view, then drives undo and redo through the manager and reads the result from the fake's public
 * fields.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "tests/views/tabs/TabsFixture.h"
#include "views/tabs/UndoableCloseTab.h"
#include "views/undo/UndoableExpand.h"
#include "views/undo/UndoableViewState.h"
#include "views/undo/UndoableViewTarget.h"

namespace weft {
namespace {

// A view that shows one state and keeps a set of expanded notes.
class FakeView : public UndoableViewTarget {
public:
    std::unique_ptr<ViewState> CopyViewState() const override { return state->copy(); }
    void RestoreSavedViewState(ViewState const& saved) override { state = saved.copy(); }
    void DoLayout() override { ++layouts; }
    // A toggle: a note in the set leaves it and a note outside it enters. Calling it twice with
    // the same notes therefore restores the set, and one operation serves both undo and redo.
    void DoExpand(NodeVector const& notes) override {
        for (Node* note : notes)
            if (!expanded.erase(note)) expanded.insert(note);
    }

    std::unique_ptr<ViewState> state = std::make_unique<ViewState>();
    std::set<Node*> expanded;
    int layouts = 0;
};

class ViewUndo : public test::TabsTest {
protected:
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
};

TEST_F(ViewUndo, ExpansionIsToggledBackAndForth) {
    // From here the set goes from empty to both notes, then to empty on undo, both on redo and
    // empty on the second undo.
    UndoableExpand::UndoFor(NodeVector({first, second}), view, undo, "Expand");
    view->DoExpand(NodeVector({first, second}));
    undo->Undo();
    EXPECT_TRUE(view->expanded.empty());
    undo->Redo();
    EXPECT_EQ(view->expanded, (std::set<Node*>{first, second}));
    undo->Undo();
    EXPECT_TRUE(view->expanded.empty());
}

TEST_F(ViewUndo, FocusViewIsUndoneToTheFormerContainerScrollAndSelection) {
    view->state = MapOf(container);
    view->state->setScrollPos(SPoint(30, 40));
    view->state->setSelection(NodeVector(first));
    // The record has to be made while the view still shows the container, since the next line
    // replaces the state that undo must bring back.
    UndoableViewState::UndoFor(view, undo, "Focus View");
    view->state = MapOf(second);

    undo->Undo();
    EXPECT_EQ(view->state->parent(), container);
    EXPECT_EQ(view->state->scrollPos(), SPoint(30, 40));
    EXPECT_EQ(view->state->selection(), NodeVector(first));
    EXPECT_EQ(view->layouts, 1);
    // The state for second was set after the record was made, so redo can only restore it if undo
    // saved the current state before replacing it.
    undo->Redo();
    EXPECT_EQ(view->state->parent(), second);
}

TEST_F(ViewUndo, RecordsWhoseViewOrStripHasGoneDoNothing) {
    UndoableExpand::UndoFor(NodeVector(first), view, undo, "Expand");
    UndoableViewState::UndoFor(view, undo, "Focus View");
    Fill(2, 60);
    strip->close(strip->tab(0));
    // The undo manager still holds records about the view here, so the expiry shows that they do
    // not own it.
    std::weak_ptr<FakeView> gone = view;
    view.reset();
    strip.reset();
    EXPECT_TRUE(gone.expired());
    while (host->undo->CanUndo()) host->undo->Undo();
    while (undo->CanUndo()) undo->Undo();
    EXPECT_FALSE(undo->CanUndo());
}

}  // namespace
}  // namespace weft
