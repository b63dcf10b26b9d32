#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <memory>
#include <vector>

#include "model/links/CLink.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/drawing/MapLayoutPolicy.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/MapLayout.h"
#include "views/map/links/MapLinks.h"

namespace weft {
namespace {

// A view at scale 32 whose map origin lies at its offset.
class OffsetView : public test::FakeMapView {
public:
    SPoint Offset() const override { return offset; }
    SPoint offset;
};

class MapLayoutPolicyTest : public test::DrawingNotes {
protected:
    MapLayoutPolicyTest() { view->portRect = SRect(0, 0, 400, 300); }

    Node* Note(std::string const& name, double x, double y, double width, double height,
               Node* parent = nullptr) {
        Node* note = Make(name, parent);
        note->SetDouble("Xpos", x);
        note->SetDouble("Ypos", y);
        note->SetDouble("Width", width);
        note->SetDouble("Height", height);
        return note;
    }
    void Prepare() { policy->Prepare(view, view, document->Root()); }
    LayoutInfo* Record(Node* note) { return view->InfoFor(note); }
    // Left, top, width, height.
    static SRect Frame(double left, double top, double width, double height) {
        return SRect(left, top, left + width, top + height);
    }

    std::shared_ptr<OffsetView> view = std::make_shared<OffsetView>();
    std::shared_ptr<MapLayoutPolicy> policy = std::make_shared<MapLayoutPolicy>();
};

// The same notes in a small view and in one whose port holds them all, each laid out by a
// policy of its own with the same offset: the large view's records are a full layout's.
class FarNotesTest : public MapLayoutPolicyTest {
protected:
    FarNotesTest() {
        view->parent = full->parent = document->Root();
        view->offset = full->offset = SPoint(500, 400);
        full->portRect = SRect(-1e6, -1e6, 1e6, 1e6);
    }
    void LayOutBoth() {
        for (auto [shown, laying] : {std::pair{view, policy}, std::pair{full, whole}}) {
            laying->Prepare(shown, shown, document->Root());
            laying->Layout(shown, shown, document->Root());
        }
    }
    bool Kept(Node* note) const { return view->layout.Find(note) != LayoutInfo::NullObject; }

    std::shared_ptr<OffsetView> full = std::make_shared<OffsetView>();
    std::shared_ptr<MapLayoutPolicy> whole = std::make_shared<MapLayoutPolicy>();
};

TEST_F(MapLayoutPolicyTest, FramesComeFromPlaceAndSizeAndChildrenSitInTheirParentsInterior) {
    Node* top = Note("top", 0, 0, 4, 2);
    Node* parent = Note("parent", 10, 10, 6, 4);
    Node* child = Note("child", 0, 0, 2, 1, parent);
    Node* flat = Note("flat", 20, 0, 6, 4);
    flat->SetDouble("InteriorScale", 0);
    Node* flatChild = Note("flat child", 0, 0, 2, 1, flat);
    parent->SetDouble("InteriorScale", 2);
    Prepare();

    EXPECT_EQ(Frame(-64, -64, 252, 188), Record(top)->Frame());
    EXPECT_EQ(Frame(96, 64, 32, 16), Record(child)->Frame());
    EXPECT_EQ(Frame(96, 64, 64, 32), Record(flatChild)->Frame());
}

TEST_F(MapLayoutPolicyTest, TopLevelNotesAreInUseAndTheirChildrenAreDrawnInside) {
    Node* parent = Note("parent", 0, 0, 6, 4);
    Node* child = Note("child", 1, 1, 2, 1, parent);
    Node* separator = Note("separator", 0, 5, 4, 1);
    separator->SetBoolean("Separator", true);
    // The child had an item of its own while it was at the top level.
    LayoutInfo* before = view->InfoFor(child, true);
    before->SetInUse(true);
    Prepare();

    LayoutInfo* top = Record(parent);
    EXPECT_TRUE(top->InUse());
    EXPECT_FALSE(top->Inside());
    LayoutInfo* inner = Record(child);
    EXPECT_EQ(before, inner);
    EXPECT_FALSE(inner->InUse());
    EXPECT_TRUE(inner->Inside());
    EXPECT_EQ(inner->Frame(), inner->DrawingRect());
    EXPECT_FALSE(Record(separator)->IsValid());
    ASSERT_EQ(1u, view->recycled.size());
    EXPECT_EQ(inner, view->recycled[0]);

    // Only the move inside recycles the child's item.
    Prepare();
    EXPECT_EQ(1u, view->recycled.size());
}

TEST_F(MapLayoutPolicyTest, LayoutMovesRecordsByTheViewOffsetAndInstallsTheirViews) {
    Node* note = Note("a", 0, 0, 4, 2);
    view->offset = SPoint(500, 400);
    Prepare();
    policy->Layout(view, view, document->Root());

    EXPECT_EQ(Frame(436, 336, 252, 188), Record(note)->Frame());
    ASSERT_EQ(1u, view->installs.size());
    EXPECT_EQ(Record(note), view->installs[0]);
    ASSERT_EQ(1u, view->framed.size());
}

TEST_F(MapLayoutPolicyTest, MapBoundsKeepHalfAWindowBeyondTheNotesAndTheOrigin) {
    SRect const visible(0, 0, 400, 300);
    // Notes smaller than the window stay centred.
    EXPECT_EQ(SRect(-550, -400, 550, 400), policy->AdjustMargins(SRect(-50, -50, 50, 50), visible));
    // Notes far from the origin: the origin stays inside.
    SRect const far = policy->AdjustMargins(SRect(1000, 1000, 2000, 1500), visible);
    EXPECT_EQ(SRect(-400, -300, 2200, 1650), far);
    EXPECT_EQ(SPoint(400, 300), policy->AdjustOffset(far, visible));
}

TEST_F(MapLayoutPolicyTest, TheOffsetIsWholePixelsSoThatALayoutAtAnotherPortSizeMovesNoNoteByAFraction) {
    // Notes whose box has no whole edges, laid out before the view has a size and then at sizes
    // whose half is no whole pixel.
    SRect const content(10.3, -20.6, 57.1, 41.2);
    std::vector<SPoint> offsets;
    for (SRect const port : {SRect(), SRect(0, 0, 801, 601), SRect(0, 0, 1000.5, 700.25)}) {
        SRect const bounds = policy->AdjustMargins(content, port);
        SPoint const offset = policy->AdjustOffset(bounds, port);
        EXPECT_EQ(std::floor(offset.x), offset.x);
        EXPECT_EQ(std::floor(offset.y), offset.y);
        EXPECT_LE(0, bounds.Left() + offset.x);
        EXPECT_GT(1, bounds.Left() + offset.x);
        EXPECT_LE(0, bounds.Top() + offset.y);
        EXPECT_GT(1, bounds.Top() + offset.y);
        offsets.push_back(offset);
    }
    EXPECT_NE(offsets[0], offsets[1]);
}

TEST_F(MapLayoutPolicyTest, TheNoteHitIsTheFrontMostWhoseBodyHoldsThePoint) {
    Node* back = Note("back", 0, 0, 4, 4);
    Node* front = Note("front", 2, 2, 4, 4);
    Prepare();
    EXPECT_EQ(Record(back), policy->NodeHitBy(document->Root(), SPoint(10, 10)));
    EXPECT_EQ(Record(front), policy->NodeHitBy(document->Root(), SPoint(100, 100)));
    // The item's margin around the body is not the note.
    EXPECT_EQ(nullptr, policy->NodeHitBy(document->Root(), SPoint(-10, -10)));
}

TEST_F(FarNotesTest, AFarNoteAskedForGetsItsRecordWhereAFullLayoutPutsIt) {
    Node* near = Note("near", 1, 1, 4, 2);
    Node* far = Note("far", 300, 200, 6, 4);
    far->SetDouble("InteriorScale", 2);
    Node* child = Note("child", 1, 1, 2, 1, far);
    Node* separator = Note("separator", 300, 210, 4, 1);
    separator->SetBoolean("Separator", true);
    LayOutBoth();

    EXPECT_TRUE(Kept(near));
    EXPECT_EQ(1u, view->installs.size());
    for (Node* note : {far, child, separator}) EXPECT_FALSE(Kept(note)) << note->Name();

    // The child first: it comes with its parent, as a pass makes them.
    for (Node* note : {child, far, near}) {
        LayoutInfo* mine = view->InfoFor(note);
        LayoutInfo* theirs = full->InfoFor(note);
        ASSERT_TRUE(mine->IsValid()) << note->Name();
        EXPECT_EQ(theirs->Frame(), mine->Frame()) << note->Name();
        EXPECT_EQ(theirs->DrawingRect(), mine->DrawingRect()) << note->Name();
        EXPECT_EQ(theirs->InUse(), mine->InUse()) << note->Name();
        EXPECT_EQ(theirs->Inside(), mine->Inside()) << note->Name();
    }
    EXPECT_FALSE(view->InfoFor(separator)->IsValid());
    EXPECT_FALSE(view->InfoFor(document->Root())->IsValid());

    // The next pass keeps the records made and lays them out again.
    far->SetDouble("Xpos", 310);
    LayOutBoth();
    EXPECT_TRUE(Kept(far));
    EXPECT_EQ(full->InfoFor(far)->Frame(), view->InfoFor(far)->Frame());
    EXPECT_EQ(full->InfoFor(child)->Frame(), view->InfoFor(child)->Frame());
}

TEST_F(FarNotesTest, WhatConcernsEveryNoteHoldsWithoutARecordForEach) {
    Node* near = Note("near", 1, 1, 4, 2);
    Node* hit = Note("hit", 300, 200, 6, 4);
    Node* lying = Note("lying", -200, 400, 6, 4);
    Node* linked = Note("linked", 900, -300, 6, 4);
    new CLink(document.get(), "", "", near, linked);
    LayOutBoth();
    ASSERT_EQ(1, view->layout.GetCount());

    // The content's bounds.
    EXPECT_EQ(full->BoundingBox(), view->BoundingBox());

    // A hit on a far note's body.
    SPoint const inHit = full->InfoFor(hit)->BodyFrame().Center();
    LayoutInfo* found = policy->NodeHitBy(document->Root(), inHit);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(hit, found->GetNode());
    EXPECT_EQ(full->InfoFor(hit)->Frame(), found->Frame());

    // A walk of the records lying somewhere: the notes there have theirs first.
    SRect const where = full->InfoFor(lying)->BodyFrame();
    view->layout.MakeNear(where);
    EXPECT_EQ(NodeVector(lying), view->layout.Collect([&](LayoutInfo* record) { return record->Frame().Overlaps(where); }));

    // A link to a far note has both ends, and ends where the note is.
    MapLayout links(*view, *view);
    MapLinks laid = links.LinksFor(document->Root());
    ASSERT_EQ(1u, laid.size());
    EXPECT_EQ(LinkInfo::kBothEnds, laid.Records().front()->kind);
    links.Layout(laid);
    EXPECT_EQ(full->InfoFor(linked)->BodyFrame(), laid.Records().front()->destFrame);
    EXPECT_EQ(full->BoundingBox(), view->BoundingBox());

    // A far note deleted since the pass, without a record, is out of the bounds before the next.
    SRect const before = view->BoundingBox();
    Node* outermost = Note("outermost", 2000, 2000, 6, 4);
    LayOutBoth();
    ASSERT_NE(before, view->BoundingBox());
    outermost->Hide();
    ASSERT_FALSE(Kept(outermost));
    EXPECT_EQ(before, view->BoundingBox());
}

TEST_F(FarNotesTest, TheFirstGrowthAfterAPassReachesOnlyAroundWhatItAsksAndLaterOnesFurther) {
    // A row of notes 640 points apart; the pass's view stands at the first ones.
    std::vector<Node*> notes;
    for (int i = 0; i < 20; ++i) notes.push_back(Note("row", 20 * i, 0, 4, 2));
    LayOutBoth();
    ASSERT_TRUE(Kept(notes[0]));
    ASSERT_FALSE(Kept(notes[2]));

    // The view shows past the zone the pass gave records, as one shown again at its own place
    // does: the notes up to it get theirs, not those a frame beyond.
    view->layout.MakeNear(full->InfoFor(notes[2])->Frame());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(i <= 2, Kept(notes[i])) << i;

    // A scroll beyond that grows the zone views' sizes further.
    view->layout.MakeNear(full->InfoFor(notes[3])->Frame());
    for (int i : {3, 4, 5}) EXPECT_TRUE(Kept(notes[i])) << i;
    EXPECT_EQ(full->InfoFor(notes[5])->Frame(), view->layout.Find(notes[5])->Frame());
}

TEST_F(FarNotesTest, AZoneGrownInSlicesEndsWithTheRecordsOfAGrowthAtOnce) {
    // Far notes enough that a slice looks at some of them only.
    std::vector<Node*> notes{Note("near", 1, 1, 4, 2)};
    for (int i = 0; i < 1000; ++i) notes.push_back(Note("far", 20 + i % 40 * 10, (i / 40) * 8, 6, 4));
    auto other = std::make_shared<OffsetView>();
    auto again = std::make_shared<MapLayoutPolicy>();
    other->parent = document->Root();
    other->offset = view->offset;
    other->portRect = view->portRect;
    LayOutBoth();
    again->Prepare(other, other, document->Root());
    again->Layout(other, other, document->Root());
    SRect const right = full->InfoFor(notes[500])->Frame();
    SRect const below = full->InfoFor(notes[900])->Frame();

    // At once: one growth, then another toward elsewhere.
    view->layout.MakeNear(right);
    view->layout.MakeNear(below);
    // In slices: toward the first, then asked at once for the second before the first is done.
    auto const past = std::chrono::steady_clock::time_point::min();
    EXPECT_FALSE(other->layout.MakeSomeNear(right, past));
    other->layout.MakeNear(below);
    int slices = 1;
    for (; !other->layout.MakeSomeNear(right, past); ++slices) {}
    EXPECT_EQ(1, slices) << "the first growth was taken in by the second";

    EXPECT_EQ(view->layout.GetCount(), other->layout.GetCount());
    for (Node* note : notes) {
        ASSERT_EQ(Kept(note), other->layout.Find(note) != LayoutInfo::NullObject) << note->Name();
        if (Kept(note)) {
            EXPECT_EQ(view->layout.Find(note)->Frame(), other->layout.Find(note)->Frame());
        }
    }
    EXPECT_EQ(full->InfoFor(notes[900])->Frame(), other->layout.Find(notes[900])->Frame());
}

TEST_F(FarNotesTest, AGrowthInSlicesGoesOnWhereItStoppedUntilEveryNoteLyingThereHasItsRecord) {
    std::vector<Node*> notes;
    for (int i = 0; i < 1000; ++i) notes.push_back(Note("far", 20 + i % 40 * 10, (i / 40) * 8, 6, 4));
    LayOutBoth();
    SRect const where = full->InfoFor(notes[500])->Frame();
    auto const past = std::chrono::steady_clock::time_point::min();
    int slices = 1;
    for (; !view->layout.MakeSomeNear(where, past); ++slices) {}
    EXPECT_GT(slices, 2);
    EXPECT_TRUE(Kept(notes[500]));
    EXPECT_EQ(full->InfoFor(notes[500])->Frame(), view->layout.Find(notes[500])->Frame());
    // Done: asked again, there is nothing to make.
    std::uint64_t const made = view->layout.RecordsMade();
    EXPECT_TRUE(view->layout.MakeSomeNear(where, past));
    EXPECT_EQ(made, view->layout.RecordsMade());
}

}  // namespace
}  // namespace weft
