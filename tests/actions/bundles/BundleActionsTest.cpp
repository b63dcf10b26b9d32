/*
 * Runs the bundle and timeline actions on small node trees and compares attributes, sibling order
 * and selection before and after undo. An action is driven in one of two ways: it is handed to
 * UndoableLAction::UndoFor, which performs it and leaves further steps to the fixture's undo
 * manager, or it stays a local and the test calls Redo and then Undo itself. Deletion hides notes
 * instead of destroying them, so the tests can go on reading their node pointers afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/bundles/BundleAttributeAction.h"
#include "actions/bundles/BundleDeleteAction.h"
#include "actions/bundles/BundleShapeAction.h"
#include "actions/attributes/OwnValue.h"
#include "actions/notes/TimelineMoveAction.h"
#include "actions/undo/UndoableLAction.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

using BundleActionsTest = test::ActionsTest;

// An own value covers the inherited one: own has no prototype, so "normal" leaves it empty, while
// heir loses "waves" and shows the prototype's "stripes".
TEST_F(BundleActionsTest, NormalPatternRemovesOwnValuesAndUndoGivesEachNoteItsOwnOrInherited) {
    Node* prototype = Make("prototype");
    prototype->Set("Pattern", std::string("stripes"));
    Node* own = Make("own");
    own->Set("Pattern", std::string("dots"));
    Node* heir = Make("heir");
    heir->SetPrototype(prototype);
    heir->Set("Pattern", std::string("waves"));
    Node* inheriting = Make("inheriting");
    inheriting->SetPrototype(prototype);

    UndoableLAction::UndoFor(
        std::make_unique<BundlePatternStyleAction>(NodeVector({own, heir, inheriting}), "normal"), undo,
        "Pattern");
    EXPECT_EQ(own->GetString("Pattern"), "");
    EXPECT_EQ(heir->GetString("Pattern"), "stripes");
    undo->Undo();
    EXPECT_EQ(own->GetString("Pattern"), "dots");
    EXPECT_EQ(heir->GetString("Pattern"), "waves");
    // The string reads "stripes" whether it is inherited or copied onto the note, so the test asks
    // about the own value instead.
    EXPECT_FALSE(HasOwnValue(inheriting, "Pattern"));

    // Redo gives inheriting an own Border, so undo has to remove it rather than write back what
    // the note showed before.
    BundleAttributeAction border(NodeVector({own, inheriting}), "Border", std::int64_t{3});
    border.Redo();
    EXPECT_EQ(inheriting->GetLong("Border"), 3);
    border.Undo();
    EXPECT_FALSE(HasOwnValue(inheriting, "Border"));
}

TEST_F(BundleActionsTest, ShapesSetTheirAlignmentAndNormalFallsBackToEachNotesInheritedShape) {
    struct Case {
        char const* shape;
        char const* alignment;
    };
    Node* note = Make("note");
    // The cases share one note and are not undone, so "tag left" has to replace the "center" that
    // "lotus" left behind.
    for (Case const& c :
         {Case{"oval", "center"}, Case{"lotus", "center"}, Case{"tag left", "left"}, Case{"cloud", "left"}}) {
        BundleShapeAction action(NodeVector(note), c.shape);
        action.Redo();
        EXPECT_EQ(note->GetString("NameAlignment"), c.alignment) << c.shape;
    }

    Node* ovals = Make("ovals");
    ovals->Set("Shape", std::string("oval"));
    Node* boxes = Make("boxes");
    boxes->Set("Shape", std::string("rectangle"));
    Node* a = Make("a");
    a->SetPrototype(ovals);
    Node* b = Make("b");
    b->SetPrototype(boxes);
    for (Node* n : {a, b}) n->Set("Shape", std::string("diamond"));
    // One action gives two outcomes: the alignment follows the shape each note falls back to,
    // center for the oval and left for the rectangle.
    BundleShapeAction normal(NodeVector({a, b}), "normal");
    normal.Redo();
    EXPECT_EQ(a->GetString("Shape"), "oval");
    EXPECT_EQ(a->GetString("NameAlignment"), "center");
    EXPECT_EQ(b->GetString("Shape"), "rectangle");
    EXPECT_EQ(b->GetString("NameAlignment"), "left");
    normal.Undo();
    EXPECT_EQ(a->GetString("Shape"), "diamond");
    EXPECT_EQ(b->GetString("Shape"), "diamond");
    // Redo wrote an alignment along with the shape, so undo has to take back both.
    EXPECT_FALSE(HasOwnValue(a, "NameAlignment"));
}

TEST_F(BundleActionsTest, AnEmptyBundleDoesNothing) {
    // The braces matter: with parentheses this line would declare a function instead of an action.
    BundleDeleteAction nothing{NodeVector()};
    nothing.Redo();
    nothing.Undo();
    EXPECT_FALSE(nothing.IsDone());
}

class DeletionTest : public test::ActionsTest {
protected:
    void Delete(NodeVector const& notes) {
        UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(notes), undo, "Delete");
    }
};

TEST_F(DeletionTest, UndoRestoresTheSiblingOrderWhateverTheListOrder) {
    Make("X");
    Node* a = Make("A", nullptr, 5, 0);
    Node* b = Make("B", nullptr, 10, 0);
    Make("Y");
    // b is listed before a, so the order A, B after undo has to come from their places among the
    // siblings, not from the list.
    Delete(NodeVector({b, a}));
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"X", "Y"}));
    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"X", "A", "B", "Y"}));
    EXPECT_EQ(NodePosition(b).GetPosition(), SPoint(10, 0));
    EXPECT_EQ(Selected().size(), 2u);
    undo->Redo();
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
}

TEST_F(DeletionTest, ANoteDeletedWithItsAliasIsRecordedAloneAndBothComeBack) {
    Node* original = Make("original");
    Node* box = Make("box");
    Node* alias = NodeMaker(original).MakeAlias(original, box, nullptr, 1, 1);
    ASSERT_NE(alias, nullptr);
    // The alias is dropped from the list because its original is in it. Deleting the original
    // hides the alias anyway, and undo returns the alias to box, its own father.
    EXPECT_EQ(BundleDeleteAction::RemoveRedundantAliases(NodeVector({alias, original})),
              NodeVector(original));
    Delete(NodeVector({alias, original}));
    EXPECT_TRUE(alias->IsHidden());
    undo->Undo();
    EXPECT_FALSE(original->IsHidden());
    EXPECT_FALSE(alias->IsHidden());
    EXPECT_EQ(alias->Father(), box);
}

TEST_F(DeletionTest, UndoingAContainersDeletionRestoresItsSubtreeAndSelectsExactlyTheRestored) {
    Node* other = Make("other");
    Node* box = Make("box");
    Node* inner = Make("inner", box);
    Node* deep = Make("deep", inner);
    Node* loose = Make("loose");
    // Selecting a bystander first shows that undo replaces the selection instead of adding to it.
    NodeSelection(other).Select();
    Delete(NodeVector({deep, box, loose}));
    EXPECT_TRUE(deep->IsHidden());
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"other"}));
    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"other", "box", "loose"}));
    EXPECT_EQ(Children(box), (std::vector<std::string>{"inner"}));
    EXPECT_EQ(Children(inner), (std::vector<std::string>{"deep"}));
    // inner comes back as part of box but was not in the deleted list, so three notes are
    // selected, not four.
    NodeVector selected = Selected();
    EXPECT_EQ(selected.size(), 3u);
    for (Node* note : {deep, box, loose}) EXPECT_TRUE(selected.Has(note)) << note->Name();
}

TEST_F(DeletionTest, DeletedNotesDestroyedBehindTheActionsBackAreSkipped) {
    Node* kept = Make("kept");
    Node* doomed = Make("doomed");
    Delete(NodeVector({kept, doomed}));
    // The undo entry still refers to doomed at this point. Undo has to notice that the node is
    // gone and restore kept alone.
    delete doomed;
    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"kept"}));
}

TEST_F(BundleActionsTest, ATimelineMoveShiftsEveryNoteAndUndoRestoresEachOwnDatesAndBand) {
    constexpr double kDay = 24 * 60 * 60;
    Node* prototype = Make("prototype");
    prototype->SetLong("TimelineBand", 4);
    Node* anchor = Make("anchor");
    Node* other = Make("other");
    other->SetPrototype(prototype);
    STime start(5, 1, 2021);
    for (Node* note : {anchor, other}) {
        note->SetTime("StartDate", start);
        note->SetTime("EndDate", STime(start.SecondsSince1970() + kDay));
    }
    anchor->SetLong("TimelineBand", 1);
    // This descriptor has to be taken before the anchor is changed, since the difference between
    // before and after is what the other note is moved by.
    TimelineMoveAction::Descriptor before(anchor);
    anchor->SetTime("StartDate", STime(start.SecondsSince1970() + 2 * kDay));  // dragged already
    anchor->SetLong("TimelineBand", 2);
    TimelineMoveAction::Descriptor after(anchor);
    // Only the descriptor gets the new end. The anchor's own EndDate is still one day after start,
    // so Redo has to write it as well.
    after.end = STime(start.SecondsSince1970() + 3 * kDay);

    TimelineMoveAction move(NodeVector({anchor, other}), anchor, before, after);
    move.Redo();
    for (Node* note : {anchor, other}) {
        EXPECT_EQ(note->GetDate("StartDate"), STime(start.SecondsSince1970() + 2 * kDay)) << note->Name();
        EXPECT_EQ(note->GetDate("EndDate"), STime(start.SecondsSince1970() + 3 * kDay)) << note->Name();
        // Dates shift but the band is set outright: other goes from its inherited 4 to the
        // anchor's 2, not to 4 + 1.
        EXPECT_EQ(note->GetLong("TimelineBand"), 2) << note->Name();
    }
    move.Undo();
    for (Node* note : {anchor, other}) EXPECT_EQ(note->GetDate("StartDate"), start) << note->Name();
    EXPECT_EQ(anchor->GetLong("TimelineBand"), 1);
    EXPECT_EQ(other->GetLong("TimelineBand"), 4);
    // The 4 has to come from the prototype again, not from an own copy of it.
    EXPECT_FALSE(HasOwnValue(other, "TimelineBand"));
}

}  // namespace
}  // namespace weft
