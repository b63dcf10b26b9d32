/*
 * Checks the geometry of notes on a map: hit testing, reading order, the search for a free place,
 * moves between containers and the bounds of a map. Each test lays out small notes with Place
 * under the shared map note, then asks a NodePosition about them. Notes placed directly under the
 * document root stand for newcomers that are not yet among the map's children. Where a gap between
 * notes matters, the expected numbers use 0.5.
 */
#include <gtest/gtest.h>

#include "model/nodes/NodePosition.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/model/nodes/TestNotes.h"

namespace weft {
namespace {

class Positions : public test::DocumentTest {
protected:
    // A note under parent (last among its children) at (x, y) sized w × h.
    Node* Place(Node* parent, double x, double y, double w = 1, double h = 1) {
        // Passing the youngest son as the elder puts the note last, so sibling order follows the
        // order of the Place calls.
        Node* note = Node::Create("", parent, parent->YoungestSon(), x, y);
        note->SetDouble("Xpos", x);
        note->SetDouble("Ypos", y);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        return note;
    }

    // The base fixture is built before this initializer runs, so document already exists here.
    Node* map = Node::Create("Map", document->Root());
};

TEST_F(Positions, HitTestingIncludesTheEdges) {
    // The note spans x from 10 to 14 and y from 10 to 12, with both ends included.
    NodePosition position(Place(map, 10, 10, 4, 2));
    EXPECT_TRUE(position.HitBy({14, 12}));
    EXPECT_TRUE(position.HitBy({10, 10}));
    EXPECT_FALSE(position.HitBy({14.01, 12}));
    EXPECT_FALSE(position.HitBy({9.99, 11}));
    EXPECT_EQ(position.RightEdge(), 14);
}

TEST_F(Positions, ReadingOrderIsTopToBottomThenLeftToRight) {
    Node* a = Place(map, 5, 5);
    Node* b = Place(map, 5, 5);
    // At equal positions each note counts as before the other, and only the note itself does not.
    // IsBefore is therefore no strict ordering and does not fit std::sort.
    EXPECT_TRUE(NodePosition(a).IsBefore(b));
    EXPECT_TRUE(NodePosition(b).IsBefore(a));
    EXPECT_FALSE(NodePosition(a).IsBefore(a));

    NodePosition position(a);
    // The result is 1 when the point comes after the note at (5, 5) and -1 when it comes before.
    // The row decides first, so (0, 6) is after despite its smaller x; x matters only within a
    // row.
    EXPECT_EQ(position.ComparePosition(0, 6), 1);
    EXPECT_EQ(position.ComparePosition(9, 4), -1);
    EXPECT_EQ(position.ComparePosition(6, 5), 1);
    EXPECT_EQ(position.ComparePosition(5, 5), 0);
}

TEST_F(Positions, PreceedsInMapFindsTheChildBeforeAPoint) {
    Node* first = Place(map, 0, 0);
    Node* second = Place(map, 0, 5);
    Place(map, 0, 10);
    Node* outsider = Place(document->Root(), 0, 0);
    NodePosition container(map);
    EXPECT_EQ(container.PreceedsInMap(outsider, 3, 6), second);
    EXPECT_EQ(container.PreceedsInMap(outsider, 0, -1), nullptr);
    // The third child at (0, 10) also lies above this point, yet the answer for second is first,
    // the sibling directly ahead of it.
    EXPECT_EQ(container.PreceedsInMap(second, 3, 20), first);
}

TEST_F(Positions, ChoosePositionStepsRightUntilClear) {
    Place(map, 0, 0, 3, 1);
    Node* note = Place(map, 1, 0, 1, 1);
    NodePosition(note).ChoosePosition();
    // Touching edges do not overlap.
    EXPECT_EQ(note->GetDouble("Xpos"), 3);
    EXPECT_FALSE(NodePosition(note).OverlapsSiblings());
}

TEST_F(Positions, ChoosePositionNearSkipsOccupiedCorners) {
    // From the right edge at x = 2 the first try is 2 + 0.5 = 2.5, and each taken corner moves the
    // try by 0.5 both ways: (2.5, 0), (3, 0.5), then (3.5, 1). Only corners are compared, as the
    // chosen place still overlaps the note at (3, 0.5).
    Node* note = Place(map, 0, 0, 2, 1);
    Place(map, 2.5, 0);
    Place(map, 3, 0.5);
    double x, y;
    NodePosition(note).ChoosePositionNear(x, y);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, 1);
}

TEST_F(Positions, AvoidCollisionWrapsToANewRowBelowEverySibling) {
    // Twelve notes, each 9 wide, leave gaps of 1, too narrow for a note 2 wide. The new row starts
    // at 7 + 1 = 8, below the lowest sibling, and not at 2, just below the first row.
    for (double x = 0; x <= 110; x += 10) Place(map, x, 0, 9, 2);
    Place(map, 0, 7, 1, 1);
    Node* note = Place(document->Root(), 0, 0, 2, 1);
    SPoint point{0, 0};
    NodePosition(note).AvoidCollision(map, point);
    EXPECT_EQ(point.y, 8);
    EXPECT_EQ(point.x, 0);
}

TEST_F(Positions, AvoidCollisionPassesOverHiddenAndSideNotes) {
    Node* hidden = Place(map, 0, 0, 5, 5);
    hidden->Hide();
    test::TestAdornment* adornment = test::TestAdornment::Create(map);
    adornment->SetDouble("Width", 50);
    adornment->SetDouble("Height", 50);
    // This note alone pushes the point aside: 0 + 2 + 0.5 = 2.5.
    Place(map, 0, 0, 2, 1);
    Node* note = Place(document->Root(), 0, 0, 2, 1);
    SPoint point{0, 0};
    NodePosition(note).AvoidCollision(map, point);
    EXPECT_EQ(point.x, 2.5);
    EXPECT_EQ(point.y, 0);
}

TEST_F(Positions, APlaceNearSiblings) {
    Node* note = Place(document->Root(), 0, 0, 2, 1);
    Node* left = Place(map, 0, 0, 4, 1);
    Node* right = Place(map, 10, 4, 4, 1);
    NodePosition position(note);
    SPoint point;

    position.FindAPlaceNear(nullptr, nullptr, point);
    EXPECT_EQ(point, SPoint(0, 0));
    position.FindAPlaceNear(nullptr, right, point);
    // Left of the next sibling: 10 less the note's width of 2 and the gap of 0.5.
    EXPECT_EQ(point, SPoint(7.5, 4));
    position.FindAPlaceNear(left, right, point);
    // Halfway between the two siblings' corners, (0, 0) and (10, 4).
    EXPECT_EQ(point, SPoint(5, 2));
    position.FindAPlaceNear(right, left, point);
    // When the next sibling lies before the previous one there is no between, so the place is
    // right of the previous one: 10 + 4 + 0.5 = 14.5.
    EXPECT_EQ(point, SPoint(14.5, 4));
    // The right-most note has only a previous sibling: the new note starts a row below.
    Node* far = Place(map, 30, 2, 4, 1);
    position.FindAPlaceNear(far, nullptr, point);
    EXPECT_EQ(point, SPoint(0, 4 + 0.5 + 1));
}

TEST_F(Positions, MovingAnnouncesOnlyWhatChanged) {
    Node* elder = Place(map, 0, 0);
    Node* note = Place(map, 3, 0);
    Node* other = Node::Create("Other", document->Root());
    NodePosition position(note);

    // Placing the notes has already refreshed the view, so those calls are dropped before the
    // moves are judged.
    view->Forget();
    position.DoMoveToInternal(map, elder, 3, 0);
    EXPECT_TRUE(view->Refreshes().empty());

    position.DoMoveToInternal(map, elder, 4, 0);
    EXPECT_FALSE(view->Refreshes().empty());
    EXPECT_EQ(note->GetDouble("Xpos"), 4);

    // A null elder makes the note the first child of its new container.
    position.DoMoveToInternal(other, nullptr, 1, 2);
    EXPECT_EQ(note->Father(), other);
    EXPECT_EQ(other->Son(), note);
    EXPECT_EQ(position.GetPosition(), SPoint(1, 2));
}

TEST_F(Positions, AnElderFromAnotherContainerIsDropped) {
    Node* stranger = Place(document->Root(), 0, 0);
    Place(map, 0, 0);
    Node* note = Place(document->Root(), 0, 0);
    NodePosition(note).DoMoveToInternal(map, stranger, 1, 1);
    // An elder that is no child of the target is ignored, which leaves the note first; sibling
    // order counts from 1.
    EXPECT_EQ(map->Son(), note);
    EXPECT_EQ(NodePosition(note).SiblingOrder(), 1);
}

TEST_F(Positions, MapBoundsSpanTheChildrensCorners) {
    double minX, minY, maxX, maxY;
    NodePosition(map).GetMapBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(maxX, 0);
    Place(map, -2, 3, 10, 10);
    Place(map, 5, -1);
    NodePosition(map).GetMapBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(SPoint(minX, minY), SPoint(-2, -1));
    // Sizes play no part: the 10 × 10 note at (-2, 3) adds its corner, so the maximum is (5, 3)
    // and not (8, 13).
    EXPECT_EQ(SPoint(maxX, maxY), SPoint(5, 3));
}

}  // namespace
}  // namespace weft
