/*
 * Checks that an undo record taken before a change puts notes back as they were, and that a redo
 * brings the change in again. The tests build notes, register a record through a static UndoFor,
 * change the notes, then undo and often redo through the fixture's shared undo manager.
 * Registering opens a group, which EndCommand waits to see closed; some tests skip that wait and
 * undo directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/attributes/OwnValue.h"
#include "actions/undo/UndoableAttributeBundle.h"
#include "actions/undo/UndoableCreate.h"
#include "actions/undo/UndoableMove.h"
#include "actions/undo/UndoableTimeline.h"
#include "model/nodes/NodePosition.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

class SnapshotRecordsTest : public test::ActionsTest {
protected:
    // Closes the group a registration opened, as the end of the user's command does.
    void EndCommand() {
        // The group closes from the main loop, so the loop has to run until the level is 0. Thirty
        // seconds bound the wait, and its result is dropped: a timeout shows in the expectations
        // that follow.
        test::PumpMainLoopUntil([&] { return undo->GroupingLevel() == 0; }, std::chrono::seconds(30));
    }
};

TEST_F(SnapshotRecordsTest, AttributeUndoGivesOwnValuesBackAndLetsInheritedOnesInheritAgain) {
    Node* prototype = Make("prototype");
    prototype->Set("Color", std::string("green"));
    Node* own = Make("own");
    own->Set("Color", std::string("red"));
    Node* heir = Make("heir");
    heir->SetPrototype(prototype);
    ASSERT_EQ(heir->GetString("Color"), "green");
    NodeVector both({own, heir});

    UndoableAttribute::UndoFor(both, undo, "Color", "Change Color");
    for (Node* note : both) note->Set("Color", std::string("blue"));
    EndCommand();
    EXPECT_EQ(undo->UndoActionName(), "Change Color");

    // Two rounds, because a record that worked once could still be used up or altered by its own
    // redo.
    for (int round = 0; round < 2; ++round) {
        undo->Undo();
        EXPECT_EQ(own->GetString("Color"), "red");
        EXPECT_EQ(heir->GetString("Color"), "green");
        // Reading green does not tell an inherited value from a copied one. A copied green would
        // also fail the yellow check below.
        EXPECT_FALSE(HasOwnValue(heir, "Color"));
        prototype->Set("Color", std::string("yellow"));  // the heir follows its prototype again
        EXPECT_EQ(heir->GetString("Color"), "yellow");
        prototype->Set("Color", std::string("green"));

        undo->Redo();
        EXPECT_EQ(own->GetString("Color"), "blue");
        EXPECT_EQ(heir->GetString("Color"), "blue");
        EXPECT_TRUE(HasOwnValue(heir, "Color"));
    }
}

TEST_F(SnapshotRecordsTest, ARestoreSkipsReadOnlyAttributesAndDestroyedNotes) {
    Node* kept = Make("kept");
    Node* doomed = Make("doomed");
    kept->Set("ChildCount", std::string("5"));
    kept->Set("Color", std::string("red"));
    // The doomed note comes first in the list, so the restore has to get past a destroyed note
    // before it reaches the kept one.
    UndoableAttributeBundle::UndoFor(NodeVector({doomed, kept}), undo, {"ChildCount", "Color"}, "Set");
    kept->Set("ChildCount", std::string("7"));
    kept->Set("Color", std::string("blue"));
    delete doomed;
    undo->Undo();
    EXPECT_EQ(kept->GetString("ChildCount"), "7");
    EXPECT_EQ(kept->GetString("Color"), "red");
}

TEST_F(SnapshotRecordsTest, ARecordOverNoNotesRestoresNothingAndStillAlternates) {
    UndoableFontChange::UndoFor(NodeVector(), undo, "NameFont", "Change Font");
    undo->Undo();
    EXPECT_TRUE(undo->CanRedo());
    undo->Redo();
    EXPECT_TRUE(undo->CanUndo());
}

TEST_F(SnapshotRecordsTest, OneCreationRecordServesEveryUndoAndRedo) {
    Make("first");
    Node* elder = Make("elder");
    Node* note = Make("note", nullptr, 7, 8);
    Make("last");
    // Gives the undo a selection to clear: hiding the note must also take it out of the selection.
    NodeSelection(note).Select();
    UndoableCreate::UndoFor(NodeVector(note), undo, "Create note");
    EndCommand();

    undo->Undo();
    EXPECT_TRUE(note->IsHidden());
    EXPECT_TRUE(Selected().empty());
    undo->Redo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"first", "elder", "note", "last"}));
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(7, 8));

    undo->Undo();
    // With the sibling it used to follow gone, the note comes back as the first child, giving
    // note, first, last.
    delete elder;
    undo->Redo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"note", "first", "last"}));
}

TEST_F(SnapshotRecordsTest, AMoveRecordRestoresContainersOrderPlacesAndSizes) {
    Node* a = Make("a", nullptr, 0, 0);
    Node* b = Make("b", nullptr, 10, 0);
    Node* box = Make("box", nullptr, 20, 0);
    UndoableMove::UndoFor(NodeVector({a, b}), undo, "Move");
    NodePosition(a).DoMoveToInternal(box, nullptr, 1, 1);
    NodePosition(b).DoMoveToInternal(Root(), box, 30, 30);
    // The width is changed after the record was taken, from 4 to 9, so undo and redo have to swap
    // sizes as well as places.
    b->SetDouble("Width", 9);
    EndCommand();

    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"a", "b", "box"}));
    EXPECT_EQ(NodePosition(a).GetPosition(), SPoint(0, 0));
    EXPECT_EQ(NodePosition(b).GetPosition(), SPoint(10, 0));
    EXPECT_EQ(b->GetDouble("Width"), 4);
    undo->Redo();
    EXPECT_EQ(Children(box), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"box", "b"}));
    EXPECT_EQ(b->GetDouble("Width"), 9);
}

TEST_F(SnapshotRecordsTest, ATimelineRecordGivesNeverBackToANoteWithoutEndDate) {
    Node* note = Make("note");
    STime start(3, 1, 2020);
    note->SetTime("StartDate", start);
    note->SetLong("TimelineBand", 2);
    UndoableTimeline::UndoFor(NodeVector(note), undo, "StartDate", "EndDate", "Timeline change");
    note->SetTime("StartDate", STime(3, 3, 2020));
    note->SetTime("EndDate", STime(3, 4, 2020));
    note->SetLong("TimelineBand", 5);
    undo->Undo();
    EXPECT_EQ(note->GetDate("StartDate"), start);
    // The note had no end date when the record was taken, so undoing must remove the later one
    // rather than leave it.
    EXPECT_TRUE(note->GetDate("EndDate").IsNever());
    EXPECT_EQ(note->GetLong("TimelineBand"), 2);
}

}  // namespace
}  // namespace weft
