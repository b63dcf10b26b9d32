#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/nodes/NodeMaker.h"
#include "tests/model/nodes/FakeLanguage.h"
#include "tests/views/map/items/PartsFixture.h"

namespace weft {
namespace {

// Items of 300 by 200 at a scale of 32: a note at frame (x, y) stands at map position
// ((x + 64) / 32, (y + 64) / 32) and is 5.375 by 2.25 units; the title bar covers its body.
class MapDrags : public test::PartsTest {
protected:
    MapDrags() { Policy().parts["titleBar"] = SRect(64, 64, 236, 136); }

    static SRect Frame(double x, double y) { return SRect(x, y, x + 300, y + 200); }
    MapItemController& Plain(char const* name, double x, double y) { return Note(name, Frame(x, y)); }
    MapItemController& Adornment(char const* name, double x, double y, bool sticky) {
        Node* root = document->Root();
        Node* note = NodeMaker(document.get()).MakeAdornment(name, root, root->YoungestSon(), 0, 0, false);
        note->SetBoolean("Sticky", sticky);
        Place(note, Frame(x, y));
        return Item(note, Frame(x, y));
    }
    // Presses at (100, 80) of the note's item, 36 right of and 16 below its body's corner.
    void Move(MapItemController& item, std::vector<SPoint> const& steps) {
        SRect const frame = item.itemView()->Frame();
        SPoint const press(frame.Left() + 100, frame.Top() + 80);
        Press(item, press);
        for (SPoint const& step : steps) Drag(item, SPoint(press.x + step.x, press.y + step.y));
        SPoint const last = steps.empty() ? SPoint() : steps.back();
        Release(item, SPoint(press.x + last.x, press.y + last.y));
    }
    static SPoint Shift(Node* note, SPoint const& before) {
        SPoint const now = Position(note);
        return SPoint(now.x - before.x, now.y - before.y);
    }
};

TEST_F(MapDrags, ADragMovesTheUnlockedSelectionAndWhatStickyNotesCarryAsOneMove) {
    MapItemController& a = Plain("A", 0, 0);
    MapItemController& b = Plain("B", 0, 400);
    MapItemController& locked = Plain("Locked", 0, 800);
    locked.info()->SetBoolean("Lock", true);
    // Adornments in sibling order: lower, second, sticky, higher.
    MapItemController& lower = Adornment("Lower", 900, 0, false);
    MapItemController& second = Adornment("Second", 1000, 50, true);
    MapItemController& sticky = Adornment("Sticky", 1000, 0, true);
    MapItemController& higher = Adornment("Higher", 1050, 50, false);
    ASSERT_LT(NodePosition(second.info()->GetNode()).SiblingOrder(),
              NodePosition(sticky.info()->GetNode()).SiblingOrder());
    MapItemController& carried = Plain("Carried", 1100, 0);
    // Overlaps only the second sticky note, which the first carries.
    MapItemController& further = Plain("Further", 1000, 100);
    MapItemController& apart = Plain("Apart", 2000, 2000);
    Select({&a, &b, &locked, &sticky});
    EndTurn();

    std::vector<std::pair<MapItemController*, bool>> const moves = {
        {&a, true},       {&b, true},       {&sticky, true},  {&lower, true},   {&second, true},
        {&carried, true}, {&further, true}, {&locked, false}, {&higher, false}, {&apart, false}};
    std::vector<SPoint> before;
    for (auto const& [item, moved] : moves) before.push_back(Position(item->info()->GetNode()));
    Move(a, {SPoint(20, 10), SPoint(64, 32)});
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SPoint const shift = Shift(moves[i].first->info()->GetNode(), before[i]);
        SPoint const expected = moves[i].second ? SPoint(2, 1) : SPoint(0, 0);
        EXPECT_EQ(shift, expected) << moves[i].first->info()->Name();
    }
    EXPECT_EQ(Undo().UndoActionName(), "Move");
    Undo().Undo();
    EXPECT_FALSE(Undo().CanUndo());
    for (std::size_t i = 0; i < moves.size(); ++i)
        EXPECT_EQ(Position(moves[i].first->info()->GetNode()), before[i]) << moves[i].first->info()->Name();
}

// A note dropped into another becomes its child, drawn inside it: the layout the release's move
// brings gives its item back while the release runs, here as the release works out its place.
TEST_F(MapDrags, ANoteWhoseReleaseGivesItsItemBackStillEndsTheDrag) {
    MapItemController& item = Plain("Dropped", 0, 0);
    Node* note = item.info()->GetNode();
    Select({&item});
    EndTurn();
    SPoint const before = Position(note);
    SPoint const press(100, 80);
    Press(item, press);
    Drag(item, SPoint(press.x + 64, press.y + 32));
    fakeGeometry->askedForMapPoint = [&] {
        LayoutInfo* record = map->InfoFor(note);
        if (record->GetController() == nullptr) return;
        record->SetController(nullptr);
        record->SetMapView(nullptr);
        item.willBeRecycled();
    };
    log.clear();
    Release(item, SPoint(press.x + 64, press.y + 32));
    EXPECT_EQ(map->InfoFor(note)->GetController(), nullptr);
    EXPECT_EQ(Shift(note, before), SPoint(2, 1));
    EXPECT_EQ(item.itemView()->draggedPart(), nullptr);
    // The agents the drag paused run again.
    EXPECT_NE(std::find(log.begin(), log.end(), "agents.resume"), log.end());
}

TEST_F(MapDrags, ReleasingNearAGuideSnapsOnlyTheNotesTheDragMovedAndOneUndoPutsAllBack) {
    MapItemController& a = Plain("A", 0, 0);
    MapItemController& locked = Plain("Locked", 0, 800);
    locked.info()->SetBoolean("Lock", true);
    MapItemController& sticky = Adornment("Sticky", 1000, 0, true);
    MapItemController& carried = Plain("Carried", 1100, 0);
    MapItemController& guide = Plain("Guide", 400, 400);
    Select({&a, &locked, &sticky});
    EndTurn();
    // Without settings the document uses guides.
    document->SetPreferences(nullptr);
    guides->guide = guide.info();
    Node* moving[] = {a.info()->GetNode(), sticky.info()->GetNode(), carried.info()->GetNode()};
    std::vector<SPoint> before;
    for (Node* note : moving) before.push_back(Position(note));
    SPoint const lockedBefore = Position(locked.info()->GetNode());

    Move(a, {SPoint(300, 300)});
    // Top and left edges join the guide's: A's body goes to (464, 464), map (14.5, 14.5).
    EXPECT_EQ(Position(moving[0]), SPoint(14.5, 14.5));
    for (std::size_t i = 1; i < std::size(moving); ++i)
        EXPECT_EQ(Shift(moving[i], before[i]), SPoint(12.5, 12.5)) << i;
    EXPECT_EQ(Position(locked.info()->GetNode()), lockedBefore);
    Undo().Undo();
    for (std::size_t i = 0; i < std::size(moving); ++i) EXPECT_EQ(Position(moving[i]), before[i]) << i;
}

// A press remembers the adornments the dragged notes lie on; the release's move runs the OnAdd
// of only the adornments they arrive on, and then they are forgotten.
TEST_F(MapDrags, ADroppedNoteRunsTheOnAddOfOnlyTheAdornmentsItArrivesOn) {
    test::FakeLanguage language;
    Action::Install(&language);
    document->AttributeStorage()->CreateBasicAttribute("OnAdd", "General", true, AttributeType::kAction);
    MapItemController& start = Adornment("Start", 0, 0, false);
    start.info()->Set("OnAdd", std::string("Subtitle=start"));
    MapItemController& goal = Adornment("Goal", 1000, 0, false);
    goal.info()->Set("OnAdd", std::string("Subtitle=goal"));
    MapItemController& a = Plain("A", 0, 0);
    Node* note = a.info()->GetNode();
    EndTurn();
    language.Forget();

    SRect const frame = a.itemView()->Frame();
    SPoint const press(frame.Left() + 100, frame.Top() + 80);
    Press(a, press);
    EXPECT_EQ(NodePosition(note).OldAdornments(), NodeVector(start.info()->GetNode()));
    // The view tells the document what is dragged; over the adornments nothing runs yet.
    document->CurrentContext()->IsDragging(NodeVector(note));
    Drag(a, SPoint(press.x + 500, press.y));
    Drag(a, SPoint(press.x + 1000, press.y));
    EXPECT_TRUE(language.Runs().empty());
    document->CurrentContext()->IsDragging(NodeVector());
    Release(a, SPoint(press.x + 1000, press.y));
    EXPECT_EQ(language.RunsOn("A"), std::vector<std::string>{"Subtitle=goal"});
    EXPECT_TRUE(NodePosition(note).OldAdornments().empty());
    Action::Install(nullptr);
}

TEST_F(MapDrags, DraggingAnInteriorPansItByTheInteriorScaleAndAStillReleaseChangesNothing) {
    // The press at (100, 80) falls below the title bar.
    Policy().parts["titleBar"] = SRect(64, 64, 236, 70);
    struct Case {
        double interiorScale;
        SPoint scroll;
    } const cases[] = {{0, SPoint(-2, -1)}, {1, SPoint(-2, -1)}, {2, SPoint(-4, -2)}};
    for (Case const& c : cases) {
        MapItemController& container = Plain("C", 0, 0);
        container.info()->SetDouble("InteriorScale", c.interiorScale);
        NodeSelection(container.info()->GetNode()).Select(false);
        map->setUndoManager(platform::UndoManager::Make());
        SPoint const position = Position(container.info()->GetNode());
        Move(container, {SPoint(32, 16), SPoint(64, 32)});
        EXPECT_EQ(container.info()->GetDouble("MapScrollX"), c.scroll.x) << c.interiorScale;
        EXPECT_EQ(container.info()->GetDouble("MapScrollY"), c.scroll.y) << c.interiorScale;
        EXPECT_EQ(Position(container.info()->GetNode()), position);
        EXPECT_FALSE(Undo().CanUndo());
    }
}

TEST_F(MapDrags, ADropOnAReceivingContainerPlacesTheNoteFromItsCentreInInteriorUnits) {
    struct Case {
        double interiorScale;
        SPoint scroll;
        SPoint position;
    } const cases[] = {
        // The release at (500, 100) less A's offset of (36, 16) is (464, 84); the container's
        // item starts at (400, 0) and its centre lies (86, 36) into its body.
        {0, SPoint(0, 0), SPoint(-22.0 / 32, 48.0 / 32)},
        {2, SPoint(1, 0.5), SPoint(0.75, 4)},
    };
    for (Case const& c : cases) {
        MapItemController& a = Plain("A", 0, 0);
        MapItemController& receiver = Plain("Receiver", 400, 0);
        receiver.info()->SetDouble("InteriorScale", c.interiorScale);
        receiver.info()->SetDouble("MapScrollX", c.scroll.x);
        receiver.info()->SetDouble("MapScrollY", c.scroll.y);
        NodeSelection(a.info()->GetNode()).Select(false);
        fakeGeometry->container = receiver.info()->GetNode();
        Press(a, SPoint(100, 80));
        Drag(a, SPoint(300, 90));
        Drag(a, SPoint(500, 100));
        Release(a, SPoint(500, 100));
        fakeGeometry->container = nullptr;
        Node* note = a.info()->GetNode();
        EXPECT_EQ(note->Father(), receiver.info()->GetNode()) << c.interiorScale;
        EXPECT_EQ(Position(note), c.position) << c.interiorScale;
        EXPECT_TRUE(receiver.info()->IsSelected());
        EXPECT_FALSE(a.info()->IsSelected());
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "highlighter.highlight:16"), 4);
}

TEST_F(MapDrags, AnInteriorNoteDraggedOutHangsFromThePointerAndTheRestOfThePressDragsIt) {
    MapItemController& container = Note("C", SRect(0, 0, 600, 400));
    Node* inner = Node::Create("Inner", container.info()->GetNode());
    inner->SetDouble("Width", 172.0 / 32);
    inner->SetDouble("Height", 72.0 / 32);
    // Laid out in the container's item, whose title bar is 72 high.
    MapItemController& child = Item(inner, SRect(300, 100, 500, 200));
    child.info()->SetInside(true);
    NodeSelection(container.info()->GetNode()).Select(false);
    EndTurn();
    SPoint const scroll(container.info()->GetDouble("MapScrollX"), container.info()->GetDouble("MapScrollY"));
    // Where the child's top-left corner goes for its centre to be at the map point.
    auto centredAt = [](double x, double y) { return SPoint(x - 86.0 / 32, y - 36.0 / 32); };

    ASSERT_TRUE(Press(container, SPoint(400, 200)));
    ASSERT_EQ(Body(container)->ActiveChild(), child.info());
    Drag(container, SPoint(420, 210));
    EXPECT_EQ(inner->Father(), document->Root());
    EXPECT_EQ(Position(inner), centredAt(13.125, 6.5625));
    EXPECT_TRUE(container.info()->BeContainer());
    Drag(container, SPoint(480, 256));
    EXPECT_EQ(Position(inner), centredAt(15, 8));
    Release(container, SPoint(480, 256));
    EXPECT_EQ(Position(inner), centredAt(15, 8));
    EXPECT_FALSE(container.info()->BeContainer());
    EXPECT_EQ(SPoint(container.info()->GetDouble("MapScrollX"), container.info()->GetDouble("MapScrollY")),
              scroll);
    EXPECT_EQ(container.itemView()->draggedPart(), nullptr);
    EXPECT_EQ(child.itemView()->draggedPart(), nullptr);
    Undo().Undo();
    EXPECT_EQ(inner->Father(), container.info()->GetNode());
}

struct OutlineCase {
    char const* what;
    SPoint at;
    bool overRow;
    KlxPartCode highlighted;
    std::vector<std::string> rootOrder;
    bool into;
};

// Rows A, E and R of an outline, one above the other; the row under the pointer is the
// test's. R's item spans y 1000 to 1200, centre 1100, and its title starts 20 into it.
class OutlineDrags : public MapDrags, public testing::WithParamInterface<OutlineCase> {
protected:
    OutlineDrags() {
        map->beOutline();
        Policy().parts["titleBar"] = SRect(64, 64, 236, 136);
    }
};

TEST_P(OutlineDrags, AReleaseOverARowMovesBeforeItAfterItOrIntoItByWhereItFalls) {
    OutlineCase const& c = GetParam();
    Node* root = document->Root();
    // A new note goes first among its siblings.
    MapItemController& row = Plain("R", 0, 1000);
    Plain("E", 0, 500);
    MapItemController& a = Plain("A", 0, 0);
    row.info()->SetTextRect(SRect(20, 0, 200, 20));
    row.info()->SetExpanded(false);
    fakeGeometry->under = c.overRow ? row.info()->GetNode() : nullptr;
    Press(a, SPoint(100, 80));
    Drag(a, SPoint(100, 500));
    Drag(a, c.at);
    EXPECT_EQ(row.info()->HighlightedPart(), c.highlighted);
    Release(a, c.at);
    std::vector<std::string> order;
    for (Node* child = root->Son(); child != nullptr; child = child->Brother())
        order.push_back(child->Name());
    EXPECT_EQ(order, c.rootOrder);
    EXPECT_EQ(a.info()->GetNode()->Father(), c.into ? row.info()->GetNode() : root);
    EXPECT_EQ(row.info()->Expanded(), c.into);
    EXPECT_EQ(row.info()->HighlightedPart(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OutlineDrags,
    testing::Values(OutlineCase{"upper half", SPoint(40, 1080), true, 15, {"E", "A", "R"}, false},
                    OutlineCase{"lower half", SPoint(40, 1120), true, 16, {"E", "R", "A"}, false},
                    OutlineCase{"right of the title", SPoint(60, 1080), true, 17, {"E", "R"}, true},
                    OutlineCase{"over no row", SPoint(40, 1080), false, 0, {"A", "E", "R"}, false}));

TEST_F(MapDrags, ATimelineDragTracksTheBarRegistersOneTimelineChangeAndTheReleaseEndsIt) {
    Policy().map = false;
    Policy().timeline = true;
    MapItemController& a = Plain("A", 0, 0);
    NodeSelection(a.info()->GetNode()).Select(false);
    EndTurn();
    Press(a, SPoint(100, 80));
    Drag(a, SPoint(120, 80));
    EXPECT_EQ(a.info()->Tracking(), 11);
    Drag(a, SPoint(140, 80));
    // The timeline's layout holds the record being dragged until the release ends the drag.
    ASSERT_NE(map->layoutPolicy(), nullptr);
    map->layoutPolicy()->Dragging(a.info());
    Release(a, SPoint(140, 80));
    EXPECT_EQ(a.info()->Tracking(), 0);
    EXPECT_EQ(map->layoutPolicy()->Dragging(), nullptr);
    EXPECT_EQ(Undo().UndoActionName(), "Timeline change");
    Undo().Undo();
    EXPECT_FALSE(Undo().CanUndo());
}

}  // namespace
}  // namespace weft
