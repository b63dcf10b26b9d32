/*
 * Checks LayoutMap, which holds one LayoutInfo per note and answers lookups for unknown notes with
 * the shared null record, so callers need no null test there. Records come from CreateFor, or from
 * a maker that Get calls on demand; Reset, Clear and SetAside decide how long records and maker
 * last. The later tests read a filled map: walks over its records, the joined bounding box, steps
 * through the outline and hits by point. Hidden notes run through them all, since their records
 * survive a reset but are left out of most answers.
 */
#include <gtest/gtest.h>

#include <utility>

#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"

namespace weft {
namespace {

class Maps : public test::ViewsTest {
protected:
    // Puts a record into the state a layout pass would leave: made, in use and with a frame. Tests
    // then switch off the one flag they are about.
    LayoutInfo* Shown(Node* note, SRect frame = SRect(0, 0, 10, 10)) {
        LayoutInfo* record = layout.CreateFor(note);
        record->SetInUse(true);
        record->SetFrame(frame);
        return record;
    }

    LayoutMap layout;
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root(), a);
};

TEST_F(Maps, CreatingTwiceGivesOneRecordAndUnknownNotesTheNullRecord) {
    LayoutInfo* record = layout.CreateFor(a);
    EXPECT_EQ(layout.CreateFor(a), record);
    EXPECT_EQ(layout.GetCount(), 1);
    EXPECT_EQ(layout.Get(b), LayoutInfo::NullObject);
    EXPECT_EQ(layout.Get(b)->Name(), "null object");
    EXPECT_EQ(layout.CreateFor(nullptr), LayoutInfo::NullObject);
    EXPECT_TRUE(layout.Has(record));
    // The cast picks the overload of Has that takes a record; a bare nullptr could stand for a
    // note as well.
    EXPECT_FALSE(layout.Has(static_cast<LayoutInfo const*>(nullptr)));
    EXPECT_FALSE(layout.Remove(b));
}

TEST_F(Maps, RemovingAnInstalledRecordTakesItsItemOut) {
    auto controller = std::make_shared<test::FakeController>();
    controller->view.installed = true;
    LayoutInfo* record = layout.CreateFor(a);
    // The view and the record each hold an installed state, and both are set so that Remove finds
    // an item to take out through the controller.
    record->SetController(controller);
    record->Installed(true);
    EXPECT_TRUE(layout.Remove(a));
    EXPECT_FALSE(controller->view.installed);
    EXPECT_FALSE(layout.Has(a));
}

TEST_F(Maps, ResetKeepsHiddenNotesAndClearDropsThem) {
    layout.CreateFor(a);
    layout.CreateFor(b);
    b->Hide();
    layout.Reset();
    EXPECT_FALSE(layout.Has(a));
    EXPECT_TRUE(layout.Has(b));
    layout.Clear();
    EXPECT_EQ(layout.GetCount(), 0);
}

// The hidden notes are the document's deleted ones and every note beneath them; a note shown
// again is no longer hidden and loses its record at the next reset.
TEST_F(Maps, ResetKeepsTheRecordsOfAHiddenSubtreeUntilItIsShownAgain) {
    Node* child = Node::Create("Child", b);
    Node* grandchild = Node::Create("Grandchild", child);
    for (Node* note : {a, b, child, grandchild}) Shown(note)->SetFrame(SRect(1, 2, 3, 4));
    b->Hide();
    layout.Reset();
    // Three records remain although Hide was called on b alone: b, child and grandchild. Their
    // unchanged frames below show that they were kept and not made anew.
    EXPECT_EQ(layout.GetCount(), 3);
    EXPECT_FALSE(layout.Has(a));
    for (Node* note : {b, child, grandchild}) EXPECT_EQ(layout.Find(note)->Frame(), SRect(1, 2, 3, 4));
    b->Show();
    layout.Reset();
    EXPECT_EQ(layout.GetCount(), 0);
    layout.Reset();
    EXPECT_EQ(layout.GetCount(), 0);
}

TEST_F(Maps, AMakerMakesARecordWhenFirstAskedForUntilTheMapIsResetOrCleared) {
    int asked = 0;
    auto const lend = [&] {
        layout.SetMaker(
            [&](Node const* note) {
                // Counts the requests to the maker, including those for which it makes nothing.
                ++asked;
                if (note == a) Shown(a);
            },
            [] { return SRect(0, 0, 5, 500); });
    };
    lend();
    // Find only looks and never calls the maker, while Get does. The first Get(a) asks and gets a
    // record, the second finds it, and Get(b) asks in vain, so asked ends at 2.
    EXPECT_EQ(layout.Find(a), LayoutInfo::NullObject);
    LayoutInfo* made = layout.Get(a);
    ASSERT_NE(made, LayoutInfo::NullObject);
    EXPECT_EQ(layout.Get(a), made);
    EXPECT_EQ(layout.Get(b), LayoutInfo::NullObject);
    EXPECT_EQ(asked, 2);
    // The box comes from the function lent with the maker, not from the records: a's own frame is
    // 10 by 10.
    EXPECT_EQ(layout.BoundingBox(), SRect(0, 0, 5, 500));

    // A reset takes the installed items out as it goes, and forgets the maker.
    auto controller = std::make_shared<test::FakeController>();
    controller->view.installed = true;
    made->SetController(controller);
    made->Installed(true);
    layout.Reset();
    EXPECT_FALSE(controller->view.installed);
    EXPECT_EQ(layout.Get(a), LayoutInfo::NullObject);
    EXPECT_EQ(layout.BoundingBox(), SRect());
    lend();
    layout.Clear();
    EXPECT_EQ(layout.Get(a), LayoutInfo::NullObject);
    // Still 2, so neither Get after the reset nor Get after the clear reached the maker.
    EXPECT_EQ(asked, 2);
}

// A view that gave way to another finds its records and maker again on its return, whatever the
// other made or reset meanwhile; the records of hidden notes stay with the map throughout.
TEST_F(Maps, RecordsSetAsideComeBackAsTheyWereLeft) {
    Node* c = Node::Create("C", document->Root());
    c->Hide();
    LayoutInfo* left = Shown(a, SRect(1, 2, 3, 4));
    LayoutInfo* hidden = Shown(c);
    auto controller = std::make_shared<test::FakeController>();
    controller->view.installed = true;
    left->SetController(controller);
    left->Installed(true);
    auto const lend = [&] {
        layout.SetMaker([&](Node const* note) { Shown(const_cast<Node*>(note)); },
                        [] { return SRect(0, 0, 5, 5); });
    };
    lend();
    // Nothing has been set aside yet, so there is nothing to take back.
    EXPECT_FALSE(layout.TakeBack());

    // Back before another view laid out records of its own, the map is as it was, untouched.
    auto const before = std::make_pair(layout.RecordsMade(), layout.GetCount());
    layout.SetAside();
    // The maker would have made a record for b; the null record shows that it went aside together
    // with the records.
    EXPECT_EQ(layout.Get(b), LayoutInfo::NullObject);
    EXPECT_EQ(layout.BoundingBox(), SRect());
    ASSERT_TRUE(layout.TakeBack());
    EXPECT_EQ(std::make_pair(layout.RecordsMade(), layout.GetCount()), before);
    EXPECT_TRUE(controller->view.installed);
    EXPECT_EQ(layout.BoundingBox(), SRect(0, 0, 5, 5));

    layout.SetAside();
    // The other view's own records and maker, and its resets.
    layout.Reset();
    // Setting aside left the item installed. It is the other view's reset that takes it out, which
    // is why an early return could find everything untouched.
    EXPECT_FALSE(controller->view.installed);
    EXPECT_FALSE(layout.Has(a));
    EXPECT_EQ(layout.Find(c), hidden);
    layout.SetMaker(nullptr, [] { return SRect(0, 0, 9, 9); });
    Shown(b);
    // What a walk then noted of the map: the same again would mean the same records.
    auto const noted = std::make_pair(layout.RecordsMade(), layout.GetCount());

    ASSERT_TRUE(layout.TakeBack());
    // The counts alone cannot tell the two states apart: the other view had c and b, the returning
    // one has a and c, so both are 2. RecordsMade must differ, or a walker would take its old
    // notes for current.
    EXPECT_NE(std::make_pair(layout.RecordsMade(), layout.GetCount()), noted);
    EXPECT_EQ(layout.Find(a), left);
    EXPECT_EQ(left->Frame(), SRect(1, 2, 3, 4));
    EXPECT_FALSE(layout.Has(b));
    EXPECT_EQ(layout.Find(c), hidden);
    EXPECT_EQ(layout.BoundingBox(), SRect(0, 0, 5, 5));
    // The maker is back too, so asking for b makes a record again.
    EXPECT_NE(layout.Get(b), LayoutInfo::NullObject);
    EXPECT_FALSE(layout.TakeBack());

    // Runs the same steps once with each of the two calls through a member function pointer; after
    // either one the records set aside are gone for good.
    for (auto const forget : {&LayoutMap::ForgetAside, &LayoutMap::Clear}) {
        lend();
        layout.SetAside();
        layout.KeepApart();
        (layout.*forget)();
        EXPECT_FALSE(layout.TakeBack());
        EXPECT_EQ(layout.Find(a), LayoutInfo::NullObject);
    }
}

TEST_F(Maps, WalkersSkipHiddenNotes) {
    EXPECT_TRUE(layout.Every([](LayoutInfo*) { return false; }));
    EXPECT_FALSE(layout.Any([](LayoutInfo*) { return true; }));
    EXPECT_TRUE(layout.Collect([](LayoutInfo*) { return true; }).empty());

    layout.CreateFor(a);
    layout.CreateFor(b)->SetExpanded(false);
    b->Hide();
    auto collapsed = [](LayoutInfo* record) { return !record->Expanded(); };
    // The only collapsed record belongs to the hidden b, so Any finds none and Every holds for a
    // alone. ApplyToAll below does not skip b and counts 2.
    EXPECT_FALSE(layout.Any(collapsed));
    EXPECT_TRUE(layout.Every([](LayoutInfo* record) { return record->Expanded(); }));
    EXPECT_EQ(layout.Collect([](LayoutInfo*) { return true; }), NodeVector(a));
    int all = 0;
    layout.ApplyToAll([&all](LayoutInfo*) { ++all; });
    EXPECT_EQ(all, 2);
}

TEST_F(Maps, TheBoundingBoxJoinsOnlyShownItems) {
    Node* c = Node::Create("C", document->Root(), b);
    Node* d = Node::Create("D", document->Root(), c);
    // Each of the four records is left out for a different reason: a is inside another, b is not
    // visible, c's note is hidden and d is not in use. The box therefore stays empty.
    Shown(a, SRect(100, 100, 110, 110))->SetInside(true);
    Shown(b, SRect(0, 0, 500, 500))->SetVisible(false);
    Shown(c, SRect(0, 0, 600, 600));
    c->Hide();
    layout.CreateFor(d)->SetFrame(SRect(0, 0, 700, 700));
    EXPECT_TRUE(layout.BoundingBox().IsEmpty());

    Shown(d, SRect(10, 20, 30, 40));
    Node* e = Node::Create("E", document->Root(), d);
    Shown(e, SRect(50, 5, 60, 25));
    // The smallest left and top with the largest right and bottom: 10 from d, 5 from e, 60 from e
    // and 40 from d.
    EXPECT_EQ(layout.BoundingBox(), SRect(10, 5, 60, 40));
}

// root
//   top
//     p (children c1, c2)
//       c1
//       c2
//     q
//   after
class Outline : public Maps {
protected:
    // The node members below are initialised before this body runs, so the records can be made
    // here in one loop.
    Outline() {
        for (Node* note : {top, p, c1, c2, q, after}) layout.CreateFor(note);
    }

    Node* top = Node::Create("top", document->Root(), b);
    Node* p = Node::Create("p", top);
    Node* c1 = Node::Create("c1", p);
    Node* c2 = Node::Create("c2", p, c1);
    Node* q = Node::Create("q", top, p);
    Node* after = Node::Create("after", document->Root(), top);
};

TEST_F(Outline, NextStepsIntoExpandedNotesAndOverCollapsedOnes) {
    EXPECT_EQ(layout.NextInOutline(layout.Get(p), top)->GetNode(), c1);
    EXPECT_EQ(layout.NextInOutline(layout.Get(c1), top)->GetNode(), c2);
    EXPECT_EQ(layout.NextInOutline(layout.Get(c2), top)->GetNode(), q);

    layout.Get(p)->SetExpanded(false);
    EXPECT_EQ(layout.NextInOutline(layout.Get(p), top)->GetNode(), q);

    // Expanded again, but with both children invisible, p still leads to q: a step into a note
    // needs a visible child.
    layout.Get(p)->SetExpanded(true);
    layout.Get(c1)->SetVisible(false);
    layout.Get(c2)->SetVisible(false);
    EXPECT_EQ(layout.NextInOutline(layout.Get(p), top)->GetNode(), q);
}

TEST_F(Outline, NextStopsAtTheEndOfTop) {
    EXPECT_EQ(layout.NextInOutline(layout.Get(q), top), LayoutInfo::NullObject);
    // The second argument bounds the walk. Within top, q is the last row; bounded by the root, the
    // walk climbs out of top and reaches after.
    EXPECT_EQ(layout.NextInOutline(layout.Get(q), document->Root())->GetNode(), after);
    EXPECT_EQ(layout.NextInOutline(LayoutInfo::NullObject, top), LayoutInfo::NullObject);
}

TEST_F(Outline, NextSkipsAdornments) {
    Node* adornment = Adornment::Create(p, c2, 0, 0, true);
    // The adornment gets a record of its own, so it is passed over for being an adornment and not
    // for lacking a record.
    layout.CreateFor(adornment);
    Node* c3 = Node::Create("c3", p, adornment);
    layout.CreateFor(c3);
    EXPECT_EQ(layout.NextInOutline(layout.Get(c2), top)->GetNode(), c3);
}

TEST_F(Outline, PreviousWalksBackToVisibleRowsInsideTop) {
    // The row before q is not its sibling p but the last visible row beneath p: c2, or c1 once c2
    // is invisible.
    EXPECT_EQ(layout.PreviousInOutline(layout.Get(q), top)->GetNode(), c2);
    layout.Get(c2)->SetVisible(false);
    EXPECT_EQ(layout.PreviousInOutline(layout.Get(q), top)->GetNode(), c1);
    EXPECT_EQ(layout.PreviousInOutline(layout.Get(p), top)->GetNode(), top);
    EXPECT_EQ(layout.PreviousInOutline(layout.Get(top), top), LayoutInfo::NullObject);
}

// Nested records as a treemap lays them out: the deepest record in use under the point wins,
// and of two overlapping siblings the later one.
TEST_F(Maps, AHitFindsTheDeepestRecordInUseUnderThePoint) {
    Node* c1 = Node::Create("C1", a);
    Node* c2 = Node::Create("C2", a, c1);
    Node* g = Node::Create("G", c1);
    Node* unused = Node::Create("Unused", a, c2);
    LayoutInfo* container = Shown(a, SRect(0, 0, 200, 200));
    LayoutInfo* first = Shown(c1, SRect(10, 20, 100, 100));
    LayoutInfo* second = Shown(c2, SRect(50, 50, 150, 150));
    LayoutInfo* inner = Shown(g, SRect(20, 30, 40, 40));
    Shown(unused, SRect(150, 10, 190, 40))->SetInUse(false);
    Node* gone = Node::Create("Gone", c2);
    Shown(gone, SRect(120, 120, 140, 140));
    gone->Hide();
    struct Case {
        SPoint point;
        LayoutInfo* hit;
    } const cases[] = {
        {{5, 5}, container}, {{15, 25}, first},      {{25, 35}, inner},
        {{60, 60}, second},  {{160, 20}, container}, {{300, 300}, nullptr}, {{130, 130}, second},
    };
    // At (60, 60) first and second overlap and the later one wins. At (160, 20) the child there is
    // not in use, and at (130, 130) the note there is hidden, so the hit falls to the record
    // around it.
    for (Case const& c : cases) EXPECT_EQ(layout.HitBy(a, c.point), c.hit) << c.point.DebugString();
    EXPECT_EQ(layout.HitBy(b, SPoint(5, 5)), nullptr);
    container->SetInUse(false);
    // The point lies in inner, which is still in use, but a container out of use hides all beneath
    // it from hits.
    EXPECT_EQ(layout.HitBy(a, SPoint(25, 35)), nullptr);
}

TEST_F(Maps, TheNullMapKnowsNothing) {
    NoLayoutMap none;
    EXPECT_FALSE(none.Has(a));
    EXPECT_EQ(none.CreateFor(a), LayoutInfo::NullObject);
    EXPECT_EQ(none.Get(a), LayoutInfo::NullObject);
    EXPECT_EQ(none.NextInOutline(LayoutInfo::NullObject, a), LayoutInfo::NullObject);
    EXPECT_EQ(none.PreviousInOutline(LayoutInfo::NullObject, a), LayoutInfo::NullObject);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_TRUE(none.BoundingBox().IsEmpty());
}

TEST_F(Maps, TimelineBandsKeepTheirOrder) {
    layout.TimelineBandEndsAt(30);
    layout.TimelineBandEndsAt(10);
    // The bands come back as they were added, 30 before 10, without sorting.
    EXPECT_EQ(layout.TimelineBands(), (std::vector<double>{30, 10}));
    layout.ClearTimelineBands();
    EXPECT_TRUE(layout.TimelineBands().empty());
}

}  // namespace
}  // namespace weft
