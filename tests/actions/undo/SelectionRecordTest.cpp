/*
 * Tests the undo record for selection changes. UndoableSelection::UndoFor registers the notes
 * selected before and after, while the test makes the change itself; undo and redo then select one
 * list or the other. Nothing is registered when both lists hold the same notes, and a record does
 * nothing once its document is gone.
 */
#include <gtest/gtest.h>

#include "actions/undo/UndoableSelection.h"
#include "model/document/HypertextSelection.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

class SelectionRecords : public test::ActionsTest {
protected:
    // Sets the document's selection directly, without touching the undo manager.
    void SelectOnly(NodeVector const& notes) { HypertextSelection(document.get()).Select(notes); }

    Node* a = Make("a");
    Node* b = Make("b");
    Node* c = Make("c");
};

TEST_F(SelectionRecords, TheSameNotesInAnotherOrderRegisterNothing) {
    // Neither the order nor the second b counts as a change.
    EXPECT_EQ(UndoableSelection::UndoFor(NodeVector({a, b}), NodeVector({b, a, b}), undo, "Select"), nullptr);
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(SelectionRecords, UndoAndRedoSelectTheNotesBeforeAndAfter) {
    SelectOnly(NodeVector({a}));
    ASSERT_NE(UndoableSelection::UndoFor(NodeVector({a}), NodeVector({c, b}), undo, "Select"), nullptr);
    SelectOnly(NodeVector({c, b}));
    // The second round shows that the records left by the first undo and redo still work.
    for (int round = 0; round < 2; ++round) {
        undo->Undo();
        EXPECT_EQ(Selected(), NodeVector({a}));
        undo->Redo();
        EXPECT_EQ(Selected(), NodeVector({c, b}));
    }
}

TEST_F(SelectionRecords, DeselectAllIsUndoneAndRedoneThroughTheDocument) {
    SelectOnly(NodeVector({a, b}));
    // The empty list stands for no selection, so the redo has to clear instead of selecting.
    UndoableSelection::UndoFor(NodeVector({a, b}), NodeVector(), undo, "Deselect All");
    HypertextSelection(document.get()).Clear();
    EXPECT_EQ(undo->UndoActionName(), "Deselect All");
    undo->Undo();
    EXPECT_EQ(Selected(), NodeVector({a, b}));
    undo->Redo();
    EXPECT_TRUE(Selected().empty());
    undo->Undo();
    EXPECT_EQ(Selected(), NodeVector({a, b}));
}

// The document closed before the step: the notes are gone, and clearing its selection would
// reach into freed memory.
TEST_F(SelectionRecords, ARecordWhoseDocumentHasGoneDoesNothing) {
    ASSERT_NE(UndoableSelection::UndoFor(NodeVector(), NodeVector({a}), undo, "Select"), nullptr);
    document.reset();
    undo->Undo();
    // The step did nothing, yet it still leaves a redo, which must be just as harmless.
    EXPECT_TRUE(undo->CanRedo());
    undo->Redo();
}

}  // namespace
}  // namespace weft
