/*
 * Runs the commands that align, distribute, equalise and fit notes, and checks the attributes, the
 * items and the undo step they leave. A test makes notes, selects them in a chosen order, runs a
 * command by its selector and reads the attributes back. The first selected note is the reference
 * for aligning and for equal sizes. The fixture sets an animation duration of zero, so results can
 * be read straight after Run. Places and sizes are in map units, which the fixture's layout policy
 * turns into frames at 32 pixels a unit.
 */
#include <gtest/gtest.h>

#include <set>

#include "controllers/commands/AlignmentCommands.h"
#include "tests/controllers/commands/ArrangingFixture.h"
#include "views/map/items/MapItemView.h"

namespace weft {
namespace {

class Arrangement : public test::ArrangingTest {};

// The values follow from B at (10, 20), 4 by 2, and A, 2 by 1. Bottoms: 20 + 2 - 1 = 21. Rights:
// 10 + 4 - 2 = 12. Horizontal centres: 10 + 2 - 1 = 11. Vertical centres: 20 + 1 - 0.5 = 20.5.
TEST_F(Arrangement, EachAlignmentMovesTheOtherNotesToTheFirstSelectedAndMovesTheirItems) {
    struct Case {
        char const* selector;
        char const* attribute;
        double expected;
    } const cases[] = {
        {"alignTops:", "Ypos", 20},
        {"alignBottoms:", "Ypos", 21},
        {"alignLefts:", "Xpos", 10},
        {"alignRights:", "Xpos", 12},
        {"alignHorizontalCenters:", "Xpos", 11},
        {"alignVerticalCenters:", "Ypos", 20.5},
    };
    for (Case const& c : cases) {
        Node* reference = Note("B", 10, 20, 4, 2);
        Node* other = Note("A", 1, 2, 2, 1);
        Select({reference, other});
        ASSERT_TRUE(Enabled(c.selector)) << c.selector;
        Run(c.selector);
        EXPECT_EQ(Get(other, c.attribute), c.expected) << c.selector;
        EXPECT_EQ(Get(reference, "Xpos"), 10) << c.selector;
        EXPECT_EQ(Get(reference, "Ypos"), 20) << c.selector;
        // The item follows at once: the frame the view computes, offset by the view's.
        LayoutInfo* record = map->InfoFor(other);
        // Aligning leaves A's size of 2 by 1 alone. After alignTops: it stands at (1, 20), which
        // makes the frame (32, 640, 96, 672).
        SRect const frame(Get(other, "Xpos") * 32, Get(other, "Ypos") * 32, (Get(other, "Xpos") + 2) * 32,
                          (Get(other, "Ypos") + 1) * 32);
        EXPECT_EQ(record->Frame(), frame) << c.selector;
        EXPECT_EQ(record->View()->Frame(), frame) << c.selector;

        EXPECT_EQ(UndoName(), "Align") << c.selector;
        runner->undo->Undo();
        EXPECT_EQ(Get(other, "Xpos"), 1) << c.selector;
        EXPECT_EQ(Get(other, "Ypos"), 2) << c.selector;
    }
}

TEST_F(Arrangement, AlignTopsFollowsTheFirstSelectedNoteNotTheTopmost) {
    Node* a = Note("A", 0, 1, 2, 2);
    Node* b = Note("B", 0, 5, 2, 2);
    Node* c = Note("C", 0, 9, 2, 2);
    // B lies between the others, so a result of 5 rules out both the topmost note, at 1, and the
    // lowest, at 9, as the reference.
    Select({b, a, c});
    Run("alignTops:");
    EXPECT_EQ(Get(a, "Ypos"), 5);
    EXPECT_EQ(Get(b, "Ypos"), 5);
    EXPECT_EQ(Get(c, "Ypos"), 5);
    EXPECT_EQ(UndoName(), "Align");
    runner->undo->Undo();
    EXPECT_EQ(Get(a, "Ypos"), 1);
    EXPECT_EQ(Get(c, "Ypos"), 9);
    // One Undo took back both moves, and making the notes had left no step of its own.
    EXPECT_FALSE(runner->undo->CanUndo());
}

// In double precision 1.1 + 2.2 comes out slightly above 3.3, while 3.3f is slightly below it,
// about 3.29999995. The exact comparison holds only if the edge is rounded to single precision
// before the other note's width is taken off.
TEST_F(Arrangement, AlignRightsHoldsTheRightEdgeInSinglePrecision) {
    Node* reference = Note("B", 1.1, 0, 2.2, 1);
    Node* other = Note("A", 0, 3, 1, 1);
    Select({reference, other});
    Run("alignRights:");
    EXPECT_EQ(Get(other, "Xpos") + Get(other, "Width"), static_cast<double>(3.3f));
}

TEST_F(Arrangement, OneSelectedNoteDisablesAlignmentYetRunningItStillRecordsOneStep) {
    Node* only = Note("A", 3, 4, 2, 2);
    Select({only});
    EXPECT_FALSE(Enabled("alignTops:"));
    EXPECT_FALSE(Enabled("distributeHorizontally:"));
    EXPECT_FALSE(Enabled("equalWidths:"));
    // Enabling is a separate question from running: the command accepts a lone note, which is then
    // its own reference and stays at 4.
    Run("alignTops:");
    EXPECT_EQ(Get(only, "Ypos"), 4);
    EXPECT_EQ(UndoName(), "Align");
}

// The issuing view brings its items up to date itself; the document's other views learn of
// the notes moved when the command ends, in one delivery. The view answers that it needs
// nothing, so the delivery asks it about every note reported.
TEST_F(Arrangement, NotesMovedWhileChangesAreIgnoredAreReportedToOtherViewsAfterwards) {
    // A multiset keeps repeats, so a note asked about twice would fail the comparison.
    std::multiset<Node const*> asked;
    view->updateMask = 0;
    view->onAsked = [&asked](Node const* note, std::uint64_t) { asked.insert(note); };
    Node* reference = Note("B", 10, 0, 2, 2);
    Node* moved = Note("A", 1, 0, 2, 2);
    Node* inPlace = Note("C", 10, 5, 2, 2);
    Select({reference, moved, inPlace});
    asked.clear();
    Run("alignLefts:");
    // The reference and "C" already have their left edge at 10, so only the note at 1 changes and
    // is reported.
    EXPECT_EQ(asked, (std::multiset<Node const*>{moved}));

    // The expansions too: each widened note is reported.
    asked.clear();
    Run("expandHorizontal:");
    EXPECT_EQ(asked, (std::multiset<Node const*>{reference, moved, inPlace}));
}

TEST_F(Arrangement, FittingCommandsAreForMapsOnlyAndAlignmentForAnyView) {
    Node* a = Note("A", 0, 0, 2, 2);
    Node* b = Note("B", 3, 0, 2, 2);
    Select({a, b});
    char const* const fitting[] = {
        "expandHorizontal:", "expandVertical:", "expandProportional:", "shrinkToFit:"};
    char const* const arranging[] = {"alignTops:", "distributeVertically:", "equalHeights:"};
    for (char const* selector : fitting) EXPECT_TRUE(Enabled(selector)) << selector;
    map->beOutline();
    for (char const* selector : fitting) EXPECT_FALSE(Enabled(selector)) << selector;
    for (char const* selector : arranging) EXPECT_TRUE(Enabled(selector)) << selector;
    NodeSelection(a).Deselect();
    NodeSelection(b).Deselect();
    // Back to a map before the last check, so that the empty selection alone disables the
    // commands.
    map->beMap();
    for (char const* selector : fitting) EXPECT_FALSE(Enabled(selector)) << selector;
}

// The growth is the fixture policy's: 4 wide becomes 5, and 3 high becomes 4. Under test is what
// the command does around it: preparing the drawing rectangle, setting the record's map view,
// moving the item and recording the step.
TEST_F(Arrangement, ExpansionsResizeEverySelectedNoteAsOneNamedStep) {
    struct Case {
        char const* selector;
        char const* call;
        char const* undoName;
        char const* extent;
        double grown;
        // Whether an empty drawing rectangle is first made from the frame.
        bool prepared;
    } const cases[] = {
        {"expandHorizontal:", "expandHorizontal", "Expand Horizontal", "Width", 5, false},
        {"expandVertical:", "expandVertical", "Expand Vertical", "Height", 4, true},
        {"expandProportional:", "expandProportional", "Expand Proportionally", "Height", 4, true},
    };
    for (Case const& c : cases) {
        Node* a = Note("A", 0, 0, 4, 3);
        Node* b = Note("B", 5, 0, 4, 3);
        map->InfoFor(a)->SetFrame(SRect(0, 0, 300, 200));
        map->InfoFor(a)->SetDrawingRect(SRect());
        // The command has to give this record its map view again, which is checked after the run.
        map->InfoFor(b)->SetMapView(nullptr);
        Select({a, b});
        // The policy appends to these lists in every round. Emptying them makes index 0 the record
        // of A, the first note selected.
        Drawing().calls.clear();
        Drawing().drawingRects.clear();
        Run(c.selector);
        EXPECT_EQ(Drawing().calls, (std::vector<std::string>{c.call, c.call})) << c.selector;
        EXPECT_EQ(Get(a, c.extent), c.grown) << c.selector;
        EXPECT_EQ(map->InfoFor(b)->GetMapView(), map) << c.selector;
        // The margin of 128 takes 64 from each side of the frame.
        EXPECT_EQ(Drawing().drawingRects[0], c.prepared ? SRect(64, 64, 236, 136) : SRect()) << c.selector;
        // The item moves to its new size.
        EXPECT_EQ(map->InfoFor(a)->View()->Frame().Height(), Get(a, "Height") * 32) << c.selector;
        EXPECT_EQ(UndoName(), c.undoName) << c.selector;
        runner->undo->Undo();
        EXPECT_EQ(Get(a, "Width"), 4) << c.selector;
        EXPECT_EQ(Get(a, "Height"), 3) << c.selector;
    }
}

TEST_F(Arrangement, ShrinkToFitChangesTheTextSizeUndoneByName) {
    Node* a = Note("A", 0, 0, 4, 3);
    NodeFacade(a).SetDouble("MapTextSize", 100);
    Select({a});
    // The 50 is set by the fixture's policy. The command's part is to keep the old text size, so
    // that undo brings back 100.
    Run("shrinkToFit:");
    EXPECT_EQ(Get(a, "MapTextSize"), 50);
    EXPECT_EQ(UndoName(), "Shrink To Fit");
    runner->undo->Undo();
    EXPECT_EQ(Get(a, "MapTextSize"), 100);
}

// Places 0, 10 and 100 with an extent of 5 span 105. Less 15 for the notes, that leaves 90, or 45
// for each gap, so the middle note goes to 0 + 5 + 45 = 50 and the outer two stay. In the last row
// the notes need 150 in a span of 80, so the gaps shrink to nothing. Places are listed in the
// order of selection, which need not be their order on the map.
TEST_F(Arrangement, DistributeSpacesTheNotesEvenlyOrPacksThemWhenTheyOverlap) {
    struct Case {
        char const* selector;
        char const* position;
        double places[3];
        double extent;
        double expected[3];
        char const* undoName;
    } const cases[] = {
        {"distributeHorizontally:", "Xpos", {100, 0, 10}, 5, {100, 0, 50}, "Distribute Horizontally"},
        {"distributeVertically:", "Ypos", {0, 10, 100}, 5, {0, 50, 100}, "Distribute Vertically"},
        // Wider together than their span: laid end to end from the first.
        {"distributeHorizontally:", "Xpos", {0, 10, 30}, 50, {0, 50, 100}, "Distribute Horizontally"},
    };
    for (Case const& c : cases) {
        bool const horizontal = c.position[0] == 'X';
        std::vector<Node*> notes;
        for (double place : c.places)
            notes.push_back(horizontal ? Note("N", place, 0, c.extent, 1) : Note("N", 0, place, 1, c.extent));
        Select(notes);
        Run(c.selector);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(notes[i], c.position), c.expected[i]) << c.selector << i;
        EXPECT_EQ(UndoName(), c.undoName);
        runner->undo->Undo();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(notes[i], c.position), c.places[i]) << c.selector << i;
    }
}

TEST_F(Arrangement, EqualSizesTakeTheFirstSelectedNotesExtentAndUndoRestoresEach) {
    struct Case {
        char const* selector;
        char const* extent;
        char const* undoName;
    } const cases[] = {{"equalWidths:", "Width", "Equal Widths"},
                       {"equalHeights:", "Height", "Equal Height"}};
    for (Case const& c : cases) {
        Node* a = Note("A", 0, 0, 2, 2);
        Node* b = Note("B", 0, 0, 7, 7);
        Node* d = Note("D", 0, 0, 3, 3);
        // B is selected first though made second, so its 7 has to be used and not the 2 of A.
        Select({b, a, d});
        Run(c.selector);
        for (Node* note : {a, b, d}) EXPECT_EQ(Get(note, c.extent), 7) << c.selector;
        EXPECT_EQ(UndoName(), c.undoName);
        runner->undo->Undo();
        EXPECT_EQ(Get(a, c.extent), 2) << c.selector;
        EXPECT_EQ(Get(d, c.extent), 3) << c.selector;
    }
}

}  // namespace
}  // namespace weft
