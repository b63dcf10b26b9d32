/*
 * Checks the actions that tidy a container's notes into grids, boxes, rows and columns or nudge
 * them, by comparing exact positions. MakeNotes scatters the notes off any grid, the action
 * computes its plan once, and redo applies that plan while undo returns the old positions. Most
 * expected numbers come from a column step of 5 and a row step of 3, a note's 4 by 2 size plus the
 * spacing of 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/UndoableLAction.h"
#include "model/edits/NodeArrangements.h"
#include "model/nodes/NodePosition.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

class ArrangementsTest : public test::ActionsTest {
protected:
    std::vector<Node*> MakeNotes(int count, Node* parent = nullptr) {
        std::vector<Node*> notes;
        // The places rise to the right and are off the grid, so an unmoved note is easy to tell:
        // the third is at (6.3, 5).
        for (int i = 0; i < count; ++i)
            notes.push_back(Make("n" + std::to_string(i), parent, 3 * i + 0.3, 7 - i));
        return notes;
    }
    static SPoint At(Node* note) { return NodePosition(note).GetPosition(); }
};

TEST_F(ArrangementsTest, AGridOfNineStandsInThreeRowsOfThree) {
    std::vector<Node*> notes = MakeNotes(9);
    UndoableLAction::UndoFor(std::make_unique<NodeCleanupAction>(Root(), 1, false), undo, "Cleanup");
    // Notes fill the rows from left to right. Note 5 is in column 2 of row 1, so it stands at (0.5
    // + 10, 0.5 + 3).
    for (int i = 0; i < 9; ++i) EXPECT_EQ(At(notes[i]), SPoint(0.5 + 5 * (i % 3), 0.5 + 3 * (i / 3))) << i;
    EXPECT_EQ(Selected(), NodeVector(notes[0]));

    // Planning again with these widths could change the columns, so redo has to reuse the stored
    // plan and put the last note back at (10.5, 6.5).
    for (Node* note : notes) note->SetDouble("Width", 1);  // the plan was made once
    undo->Undo();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(At(notes[i]), SPoint(3 * i + 0.3, 7 - i)) << i;
    undo->Redo();
    EXPECT_EQ(At(notes[8]), SPoint(10.5, 6.5));
}

TEST_F(ArrangementsTest, TwoSelectedOfFiveAreArrangedFromTheirQuarterRoundedCorner) {
    std::vector<Node*> notes = MakeNotes(5);
    NodeSelection(notes[1]).Select();
    // The argument adds this note to the selection instead of replacing it.
    NodeSelection(notes[3]).Select(true);
    NodeCleanupAction action(Root(), 1, false);
    action.Redo();
    // The smallest x 3.3 and y 4 give (3.25, 4); two notes make a grid of one column.
    EXPECT_EQ(At(notes[1]), SPoint(3.25, 4));
    EXPECT_EQ(At(notes[3]), SPoint(3.25, 7));
    // An unselected note stays where it was when others are selected.
    EXPECT_EQ(At(notes[0]), SPoint(0.3, 7));
}

TEST_F(ArrangementsTest, AGridInANoteStartsBelowItsTitleAndStaggersEverySecondRow) {
    Node* box = Make("box");
    box->SetDouble("InteriorScale", 1);
    box->SetDouble("Height", 8);
    std::vector<Node*> notes = MakeNotes(9, box);
    NodeCleanupAction action(box, 1, true);
    action.Redo();
    EXPECT_EQ(At(notes[0]), SPoint(0.5, 2.5));
    EXPECT_EQ(At(notes[3]), SPoint(0.5 + 2.5 + 0.5, 5.5));  // half a step and half a spacing in
    // The third row starts at the left edge again, so the shift applies to alternate rows and does
    // not build up.
    EXPECT_EQ(At(notes[6]).x, 0.5);
}

TEST_F(ArrangementsTest, EightNotesInABoxGoOneThreeOneThreeRoundTheEdges) {
    std::vector<Node*> notes = MakeNotes(8);
    NodeCleanupBoxAction box(Root(), 1);
    box.Redo();
    // Clockwise from the top left: one note on the top edge, three down the right side, one on the
    // bottom and three up the left.
    std::vector<SPoint> expected{{0, 0}, {5, 0}, {5, 3}, {5, 6}, {5, 9}, {0, 9}, {0, 6}, {0, 3}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(notes[i]), expected[i]) << i;

    Node* lone = Make("lone", Make("single"));
    NodeCleanupBoxAction one(lone->Father(), 1);
    one.Redo();
    EXPECT_EQ(At(lone), SPoint(0, 0));  // fewer than two: nothing planned, nothing moved
}

TEST_F(ArrangementsTest, RowsColumnsAndNudgesPlanFromWhereTheNotesStand) {
    struct Case {
        char const* kind;
        std::unique_ptr<NodeCleanupAction> (*make)(Node*);
        std::vector<SPoint> expected;
    };
    std::vector<Case> cases;
    // A row starts at the first note's place (0.3, 7) and keeps that y, stepping 5 to the right.
    cases.push_back({"row",
                     [](Node* c) -> std::unique_ptr<NodeCleanupAction> {
                         return std::make_unique<NodeCleanupRowAction>(c, 1);
                     },
                     {{0.3, 7}, {5.3, 7}, {10.3, 7}}});
    // A column starts at the same place and keeps its x, stepping 3 down.
    cases.push_back({"column",
                     [](Node* c) -> std::unique_ptr<NodeCleanupAction> {
                         return std::make_unique<NodeCleanupColumnAction>(c, 1);
                     },
                     {{0.3, 7}, {0.3, 10}, {0.3, 13}}});
    // The nudge multiplies both coordinates by its factor of 2: the second note goes from (3.3, 6)
    // to (6.6, 12).
    cases.push_back({"nudge",
                     [](Node* c) -> std::unique_ptr<NodeCleanupAction> {
                         return std::make_unique<NodeNudgeAction>(c, 2);
                     },
                     {{0.6, 14}, {6.6, 12}, {12.6, 10}}});
    for (Case& c : cases) {
        // Each kind gets its own container, so its notes start from the same scattered places.
        Node* container = Make(c.kind);
        std::vector<Node*> notes = MakeNotes(3, container);
        UndoableLAction::UndoFor(c.make(container), undo, "Cleanup");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(At(notes[i]), c.expected[i]) << c.kind << " " << i;
        undo->Undo();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(At(notes[i]), SPoint(3 * i + 0.3, 7 - i)) << c.kind << " " << i;
    }
}

}  // namespace
}  // namespace weft
