/*
 * Checks an adornment, a side note lying on a map, in three roles: as a node with its own limits,
 * as a region that carries notes along when it is resized, and as a gatherer that lays notes out
 * in rows. The base fixture supplies a map with one unnamed adornment, and the derived one gives
 * it a 10 by 10 rectangle and a query. A resize is a bracket of WillResize, the new size, then
 * DidResize, while Cleanup does its arranging in one call. Results are read back through
 * NodePosition.
 */
#include <gtest/gtest.h>

#include "model/nodes/Adornment.h"
#include "model/nodes/AdornmentValet.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class Adornments : public test::DocumentTest {
protected:
    // Passing the current youngest son as the elder appends the note, so the map's order is the
    // order of creation. The layout tests rely on this when they index their notes.
    Node* Place(double x, double y, double w, double h) {
        Node* note = Node::Create("", map, map->YoungestSon(), x, y);
        SetRect(note, x, y, w, h);
        return note;
    }
    static void SetRect(Node* note, double x, double y, double w, double h) {
        NodePosition(note).SetPosition(x, y);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
    }
    // Derived from the rectangle in map coordinates: a 2 by 1 note at (4, 4.5) has its centre at
    // (5, 5).
    static SPoint Centre(Node const* note) {
        SRect const r = NodePosition(note).MapCoordinatesRect();
        return {r.Left() + r.Width() / 2, r.Top() + r.Height() / 2};
    }

    // Members are initialised in declaration order, so the map has to stay above the adornment
    // that is created on it.
    Node* map = Node::Create("Map", document->Root());
    Adornment* adornment = Adornment::Create(map, nullptr, 0, 0, true);
};

TEST_F(Adornments, AreSideNotes) {
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_FALSE(NodeFacade(adornment).CanBeAliased());
    EXPECT_FALSE(NodeFacade(adornment).CanReceiveChildren());
    EXPECT_FALSE(adornment->GetBoolean("Searchable"));
    EXPECT_EQ(adornment->XMLKind(), "adornment");
    EXPECT_EQ(adornment->Name(), "");
    EXPECT_EQ(adornment->Father(), map);
}

TEST_F(Adornments, ACopyIsAnAdornmentAndAnUnnamedOneStaysUnnamed) {
    // Set before cloning, so that the copy can be seen to carry it.
    adornment->SetBoolean("Sticky", true);
    for (auto [name, copyName] : {std::pair{"", ""}, std::pair{"Region", "Region copy"}}) {
        adornment->SetName(name);
        Node* copy = adornment->Clone(false);
        map->AddYoungestSon(copy);
        EXPECT_TRUE(copy->IsAdornment()) << name;
        EXPECT_EQ(copy->XMLKind(), "adornment") << name;
        EXPECT_FALSE(NodeFacade(copy).CanReceiveChildren()) << name;
        EXPECT_TRUE(copy->GetBoolean("Sticky")) << name;
        EXPECT_FALSE(copy->GetBoolean("Searchable")) << name;
        EXPECT_EQ(copy->Name(), copyName);
    }
}

// The note's centre (5, 5) is halfway across the 10 by 10 adornment, so at 20 by 20 it belongs at
// (10, 10). The outside note does not overlap the adornment and keeps its place; scaled as well,
// its centre would have gone from 30.5 to 61.
TEST_F(Adornments, AStickyResizeKeepsEachCentreInProportion) {
    SetRect(adornment, 0, 0, 10, 10);
    adornment->SetBoolean("Sticky", true);
    Node* note = Place(4, 4.5, 2, 1);
    Node* outside = Place(30, 30, 1, 1);
    // Called while the size is still 10 by 10; DidResize follows once both dimensions are 20.
    // Neither call is told a size, so this order is what separates the old one from the new.
    adornment->WillResize();
    adornment->SetDouble("Width", 20);
    adornment->SetDouble("Height", 20);
    adornment->DidResize();
    EXPECT_EQ(Centre(note), SPoint(10, 10));
    EXPECT_EQ(NodePosition(outside).GetPosition(), SPoint(30, 30));
}

TEST_F(Adornments, ResizingMovesNothingWhenNotStickyOrFlat) {
    // One reason to stay put per round: first an adornment that is not sticky, then a sticky one
    // of zero width, where a position has no proportion to keep.
    for (auto [sticky, width] : {std::pair{false, 10.0}, std::pair{true, 0.0}}) {
        SetRect(adornment, 0, 0, width, 10);
        adornment->SetBoolean("Sticky", sticky);
        // The centre is (1, 5). Had the first round scaled it, the centre would be (2, 10) and the
        // position (1, 9.5).
        Node* note = Place(0, 4.5, 2, 1);
        adornment->WillResize();
        SetRect(adornment, 0, 0, 20, 20);
        adornment->DidResize();
        EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(0, 4.5)) << sticky;
        delete note;
    }
}

class SmartAdornments : public Adornments {
protected:
    // Runs after the base fixture's members exist. No test here sets Checked on a note, yet
    // Cleanup arranges them, so the layout tests depend on there being a query and not on notes
    // matching it.
    SmartAdornments() {
        SetRect(adornment, 0, 0, 10, 10);
        adornment->Set("AgentQuery", "$Checked");
    }
    // The top of the first row: room for a title of map text size 0.
    static constexpr double kTop = 18 * 0.03125;
};

// All four start at the same spot, so the order of creation decides the slots. Widths of 3 from
// 0.5 fill 0.5 to 9.5; a fourth would end at 12.5, beyond the width of 10, so it opens a new row
// one note height lower, at 0.5625 + 1.
TEST_F(SmartAdornments, ArrangeGatheredNotesInRowsThatTouch) {
    std::vector<Node*> notes;
    for (int i = 0; i < 4; ++i) notes.push_back(Place(1, 1, 3, 1));
    adornment->Cleanup(false);
    EXPECT_EQ(NodePosition(notes[0]).GetPosition(), SPoint(0.5, kTop));
    EXPECT_EQ(NodePosition(notes[1]).GetPosition(), SPoint(3.5, kTop));
    EXPECT_EQ(NodePosition(notes[2]).GetPosition(), SPoint(6.5, kTop));
    EXPECT_EQ(NodePosition(notes[3]).GetPosition(), SPoint(0.5, kTop + 1));
}

TEST_F(SmartAdornments, NotesThatDoNotFitPileInTheCorner) {
    std::vector<Node*> notes;
    // At 9 wide each note takes a row of its own. The rows start at 0.5625 and 4.5625; a third at
    // 8.5625 would reach 12.5625, past the bottom edge at 10.
    for (int i = 0; i < 4; ++i) notes.push_back(Place(1, 1, 9, 4));
    adornment->Cleanup(false);
    EXPECT_EQ(NodePosition(notes[0]).GetPosition(), SPoint(0.5, kTop));
    EXPECT_EQ(NodePosition(notes[1]).GetPosition(), SPoint(0.5, kTop + 4));
    // From the third on, the next row would start below the bottom.
    EXPECT_EQ(NodePosition(notes[2]).GetPosition(), SPoint(0.5, 1.0));
    SPoint const second = NodePosition(notes[3]).GetPosition();
    // Each further note in the pile is shifted by 0.1 both ways, from (0.5, 1.0) to (0.6, 1.1).
    // The comparison allows for rounding, since a sum of such steps need not equal the literal
    // exactly.
    EXPECT_DOUBLE_EQ(second.x, 0.6);
    EXPECT_DOUBLE_EQ(second.y, 1.1);
}

TEST_F(SmartAdornments, ANegativePriorityOrNoQueryLeavesNotesAlone) {
    Node* note = Place(1, 1, 3, 1);
    adornment->SetDouble("AgentPriority", -1);
    adornment->Cleanup(false);
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(1, 1));
    // The priority goes back to 0 first, so that the empty query alone accounts for the second
    // result.
    adornment->SetDouble("AgentPriority", 0);
    adornment->Set("AgentQuery", "");
    adornment->Cleanup(false);
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(1, 1));
}

TEST_F(SmartAdornments, TheValetLeavesAdornmentsOut) {
    Adornment* other = Adornment::Create(map, adornment, 1, 1, true);
    SetRect(other, 1, 1, 2, 2);
    // The valet is handed the adornment directly, so it is the valet itself that must pass over
    // it, whatever the gathering would have picked.
    AdornmentValet(adornment, NodeVector{std::vector<Node*>{other}}).Do();
    EXPECT_EQ(NodePosition(other).GetPosition(), SPoint(1, 1));
}

}  // namespace
}  // namespace weft
