/*
 * Checks the behaviour that layout policies inherit from LayoutPolicy: measuring titles, expanding
 * and collapsing, listing notes, finishing a pass, and bringing items into or out of sight.
 * RecordingPolicy stands in for a concrete policy and logs its finishes, while the fake map view
 * owns the LayoutMap the policy works on and records what is asked of it. Prepare must run before
 * the calls that work through the policy's own layout, because it attaches that layout. Finishes
 * started on a worker thread run only when the test pumps the main loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "model/nodes/AliasNode.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "platform/MainQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutPolicy.h"

namespace weft {
namespace {

// A policy that records its finishing and can fake the font's measures.
class RecordingPolicy : public LayoutPolicy {
public:
    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<RecordingPolicy>(*this); }
    void DoFinish(Node* container) override {
        finished.push_back(container);
        // Noted so that a test can tell which thread the finish ran on.
        threads.push_back(std::this_thread::get_id());
    }
    bool HasColumns() const override { return columns; }

    std::optional<TitleMetrics> fake;
    bool columns = false;
    std::vector<Node*> finished;
    std::vector<std::thread::id> threads;

protected:
    TitleMetrics MeasureTitle(SFont const& font, std::string const& title, SRect const& rect,
                              bool wantWidth) const override {
        // With fake set, DoMeasure's arithmetic can be tested with exact numbers, independent of
        // the fonts installed; left empty, the real measure is used.
        return fake ? *fake : LayoutPolicy::MeasureTitle(font, title, rect, wantWidth);
    }
};

class Layouts : public test::ViewsTest {
protected:
    Layouts() { map->parent = container; }

    Node* container = Node::Create("Container", document->Root());
    std::shared_ptr<test::FakeMapView> map = std::make_shared<test::FakeMapView>();
    std::shared_ptr<RecordingPolicy> policy = std::make_shared<RecordingPolicy>();
    // Keeps the animation duration at zero for as long as the fixture lives, so frames and alpha
    // can be checked straight after a call.
    StAnimationDuration immediate{0};
};

TEST_F(Layouts, DoMeasureAddsHalfAPointAndAQuarterLineBelow24) {
    Node* note = Node::Create("Title", container);
    LayoutInfo record(note);
    struct Case {
        double line, needed, expected;
    } const cases[] = {{14, 10, 18}, {14, 14, 18}, {30, 20, 31}, {14, 40, 41}, {20, 23.6, 29}};
    // The larger of line and needed height counts: 14 with 10 gives 14 + 0.5 + 14 / 4 = 18. A
    // needed 40 gives 41 without the quarter, so the limit of 24 applies to that height, not to
    // the line. 23.6 is under 24 before the half is added, so it still gets its quarter: 23.6 +
    // 0.5 + 5 = 29.1, expected as 29.
    for (auto const& c : cases) {
        policy->fake = LayoutPolicy::TitleMetrics{c.line, c.needed, 0};
        EXPECT_EQ(policy->DoMeasure(&record, SRect(0, 0, 100, 100)), c.expected) << c.line << " " << c.needed;
    }
}

TEST_F(Layouts, ALongTitleMeasuresTallerInANarrowArea) {
    struct Wide : RecordingPolicy {
        // Giving the title the whole area leaves its width as the only thing that differs between
        // the two measurements.
        SRect TitleRect(LayoutInfo const*, SRect const& area) const override { return area; }
    };
    auto wide = std::make_shared<Wide>();
    Node* note = Node::Create("A title long enough to need several lines in a narrow item", container);
    LayoutInfo record(note);
    record.SetTextSize(12);
    double const narrow = wide->DoMeasure(&record, SRect(0, 0, 60, 400));
    double const broad = wide->DoMeasure(&record, SRect(0, 0, 2000, 400));
    // A margin of 12, the text size, asks for more than rounding: the narrow title must really
    // have wrapped.
    EXPECT_GT(narrow, broad + 12);
    EXPECT_GT(broad, 12);
}

TEST_F(Layouts, MeasurementsAreCachedUnlessColumnsAreShown) {
    LayoutInfo record(Node::Create("N", container));
    // Nothing is cached yet, so the call answers false and must leave the frame alone.
    EXPECT_FALSE(policy->TitleHeightIsCached(&record, SRect(5, 5, 50, 50)));
    EXPECT_TRUE(record.Frame().IsEmpty());

    policy->FinishMeasurement(&record, 2, SRect(5, 5, 50, 50));
    // A height of 2 gives a frame 6 high, from 5 to 11, while the cache keeps the plain 2.
    EXPECT_EQ(record.Frame(), SRect(5, 5, 50, 11));
    EXPECT_EQ(record.TitleHeight(), 2);
    // A cache hit is more than a query: it also sets the frame, from the new area and the cached
    // height.
    EXPECT_TRUE(policy->TitleHeightIsCached(&record, SRect(0, 0, 40, 40)));
    EXPECT_EQ(record.Frame(), SRect(0, 0, 40, 2));

    record.ResetTitleCache();
    policy->columns = true;
    policy->FinishMeasurement(&record, 30, SRect(0, 0, 40, 40));
    // With columns the measured 30 goes into the frame but not into the cache, so the height is
    // measured afresh next time.
    EXPECT_EQ(record.TitleHeight(), 0);
    EXPECT_EQ(record.Frame().Height(), 30);
}

class Expansion : public Layouts {
protected:
    Expansion() {
        for (Node* note : {parent, leaf, other}) map->layout.CreateFor(note);
    }

    Node* parent = Node::Create("Parent", container);
    Node* leaf = Node::Create("Leaf", parent);
    Node* other = Node::Create("Other", container, parent);
};

TEST_F(Expansion, ToggleOfALeafTogglesItsParent) {
    NodeSelection(other).Select();
    // The leaf has no children, so its parent's record is toggled. Collapsing also moves the
    // selection from other to parent; the expansion that follows leaves the selection where it is.
    policy->ToggleExpand(map.get(), *map, NodeVector(leaf));
    EXPECT_FALSE(map->layout.Get(parent)->Expanded());
    EXPECT_TRUE(NodeSelection(parent).IsSelected());
    EXPECT_FALSE(NodeSelection(other).IsSelected());

    NodeSelection(other).Select();
    policy->ToggleExpand(map.get(), *map, NodeVector(leaf));
    EXPECT_TRUE(map->layout.Get(parent)->Expanded());
    EXPECT_TRUE(NodeSelection(other).IsSelected());
    EXPECT_FALSE(NodeSelection(parent).IsSelected());

    policy->ToggleExpand(map.get(), *map, NodeVector(parent));
    EXPECT_FALSE(map->layout.Get(parent)->Expanded());
}

TEST_F(Expansion, CollapsingAllTouchesOnlyNotesWithChildren) {
    policy->CollapseAll(map.get(), *map, container);
    EXPECT_FALSE(map->layout.Get(parent)->Expanded());
    // The leaf's record exists but the note has no children, so its flag must stay as it was.
    EXPECT_TRUE(map->layout.Get(leaf)->Expanded());
    policy->ExpandAll(map.get(), *map, container);
    EXPECT_TRUE(map->layout.Get(parent)->Expanded());

    NoLayoutPolicy none;
    // The null policy takes the same call and changes nothing.
    none.CollapseAll(map.get(), *map, container);
    EXPECT_TRUE(map->layout.Get(parent)->Expanded());
}

TEST_F(Layouts, PostOrderPutsEveryNoteAfterItsDescendants) {
    Node* a = Node::Create("a", container);
    Node* a1 = Node::Create("a1", a);
    Node* a11 = Node::Create("a11", a1);
    Node* b = Node::Create("b", container, a);
    NodeVector list;
    policy->ListPostOrder(container, list, true);
    EXPECT_EQ(list, NodeVector(NodeVector::Sequence{a11, a1, a, b, container}));

    NodeVector fromA;
    // Starting at a rather than at the container, the list does not end with a's own subtree but
    // goes on to its later sibling b.
    policy->ListPostOrder(a, fromA, false);
    EXPECT_EQ(fromA, NodeVector(NodeVector::Sequence{a11, a1, a, b}));
}

TEST_F(Layouts, FinishOnTheMainThreadRunsAtOnce) {
    policy->Finish(map, map, container);
    EXPECT_EQ(policy->finished, std::vector<Node*>{container});
}

TEST_F(Layouts, FinishFromAWorkerRunsLaterOnTheMainThreadAndKeepsThePolicy) {
    std::weak_ptr<RecordingPolicy> watched = policy;
    // The worker takes over the fixture's pointer. After the join its copy is gone, so only the
    // finish waiting for the main thread can still hold the policy.
    std::thread worker([&, held = std::move(policy)] { held->Finish(map, map, container); });
    worker.join();
    auto alive = watched.lock();
    ASSERT_TRUE(alive) << "the posted finish keeps its policy";
    // Still empty although Finish has returned on the worker: the main loop has not run yet.
    EXPECT_TRUE(alive->finished.empty());
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return !alive->finished.empty(); }, test::kPatience));
    EXPECT_EQ(alive->finished, std::vector<Node*>{container});
    EXPECT_EQ(alive->threads[0], std::this_thread::get_id());
}

TEST_F(Layouts, APostedFinishDoesNothingOnceTheViewClosedOrTheContainerWent) {
    struct Case {
        char const* what;
        std::function<void()> meanwhile;
    };
    Node* doomed = Node::Create("Doomed", container);
    for (auto const& c : std::vector<Case>{{"closed", [&] { map->closed = true; }},
                                           {"hidden", [&] { doomed->Hide(); }},
                                           {"no parent", [&] { map->parent = nullptr; }}}) {
        map->closed = false;
        map->parent = container;
        policy->finished.clear();
        // The hidden case needs a note of its own; hiding the container would spoil the case after
        // it.
        Node* target = std::string(c.what) == "hidden" ? doomed : container;
        std::thread worker([&] { policy->Finish(map, map, target); });
        // Joining first makes sure the finish is already posted when the view closes, the note is
        // hidden or the parent goes.
        worker.join();
        c.meanwhile();
        bool drained = false;
        // The marker is handed over after the finish, and the check relies on the two running in
        // that order: once drained is set, an empty list means the finish declined, not that it is
        // still waiting.
        platform::RunOnMain([&drained] { drained = true; });
        ASSERT_TRUE(test::PumpMainLoopUntil([&] { return drained; }, test::kPatience));
        EXPECT_TRUE(policy->finished.empty()) << c.what;
    }
}

TEST_F(Layouts, TheNullPolicyNeverAttaches) {
    auto none = std::make_shared<NoLayoutPolicy>();
    map->layout.CreateFor(container);
    none->Prepare(map, map, container);
    // The view passed in has a layout with a record in it, yet the null policy keeps its null map;
    // the ordinary policy takes up the view's layout.
    EXPECT_EQ(&none->GetLayout(), LayoutPolicy::NullLayoutMap);
    policy->Prepare(map, map, container);
    EXPECT_EQ(&policy->GetLayout(), &map->layout);
}

TEST_F(Layouts, UnusedRecordsGoOutOfSightAndAreRecycled) {
    policy->Prepare(map, map, container);
    auto controller = std::make_shared<test::FakeController>();
    controller->view.frame = SRect(40, 40, 100, 70);
    Node* gone = Node::Create("Gone", container);
    // A new record is not in use until something marks it, so this one counts as left over while
    // Kept does not.
    LayoutInfo* unused = map->layout.CreateFor(gone);
    unused->SetController(controller);
    map->layout.CreateFor(Node::Create("Kept", container))->SetInUse(true);
    policy->RemoveUnusedNodes();
    EXPECT_EQ(map->recycled, std::vector<LayoutInfo*>{unused});
    // The size of 60 by 30 is kept and the item moved to just above the top edge: top at -30,
    // bottom at 0.
    EXPECT_EQ(controller->view.frame, SRect(0, -30, 60, 0));
}

TEST_F(Layouts, ItemsArriveByPresentingFadingOrRemoval) {
    policy->Prepare(map, map, container);
    Node* shown = Node::Create("Shown", container);
    Node* fresh = Node::Create("Fresh", container, shown);
    Node* hidden = Node::Create("Hidden", container, fresh);
    Node* bare = Node::Create("Bare", container, hidden);
    LayoutInfo* parentRecord = map->layout.CreateFor(container);
    parentRecord->SetFrame(SRect(0, 5, 300, 300));
    std::vector<std::shared_ptr<test::FakeController>> controllers;
    for (Node* note : {shown, fresh, hidden}) {
        controllers.push_back(std::make_shared<test::FakeController>());
        LayoutInfo* record = map->layout.CreateFor(note);
        record->SetController(controllers.back());
        record->SetFrame(SRect(10, 50, 110, 80));
    }
    // The four notes now differ: shown was visible before, fresh was not, hidden is installed but
    // no longer visible, and bare has no controller.
    map->layout.Get(shown)->SetWasVisible(true);
    map->layout.Get(hidden)->SetVisible(false);
    map->layout.Get(hidden)->Installed(true);
    map->layout.CreateFor(bare)->SetWasVisible(true);

    policy->DisplayVisibleNotes(shown, nullptr);
    // An item that was visible before is only given its frame, with no change of alpha. The fresh
    // one goes to 0 and then to 1, hidden is recycled, and bare is sent to the map view to be
    // installed.
    EXPECT_EQ(controllers[0]->view.frame, SRect(10, 50, 110, 80));
    EXPECT_EQ(controllers[0]->view.alphaChanges, 0);
    EXPECT_EQ(controllers[1]->view.frame, SRect(10, 50, 110, 80));
    EXPECT_EQ(controllers[1]->view.alpha, 1);
    EXPECT_EQ(controllers[1]->view.alphaChanges, 2) << "from 0 to 1";
    EXPECT_EQ(map->recycled, std::vector<LayoutInfo*>{map->layout.Get(hidden)});
    EXPECT_EQ(map->installs, std::vector<LayoutInfo*>{map->layout.Get(bare)});

    policy->DisplayVisibleNotes(shown, shown);
    // With the same note as start and end, nothing further is recycled.
    EXPECT_EQ(map->recycled.size(), 1u);
}

TEST_F(Layouts, BoundsWidenToTheMinimumWidth) {
    struct Wide : RecordingPolicy {
        double MinimumWidth() const override { return 500; }
    };
    auto wide = std::make_shared<Wide>();
    EXPECT_TRUE(wide->Bounds().IsEmpty());
    wide->ForView(map);
    map->portRect = SRect(0, 0, 50, 60);
    // Before the map has a view the port rectangle is used as it is, 50 wide, and the minimum does
    // not apply. With a view, its width of 200 is raised to 500 and the height kept.
    EXPECT_EQ(wide->Bounds(), SRect(0, 0, 50, 60));
    map->hasView = true;
    map->viewBounds = SRect(0, 0, 200, 100);
    EXPECT_EQ(wide->Bounds(), SRect(0, 0, 500, 100));

    map->layout.CreateFor(container)->SetInUse(true);
    map->layout.Get(container)->SetFrame(SRect(1, 2, 3, 4));
    wide->UpdateBounds();
    ASSERT_EQ(map->framed.size(), 1u);
    // The container's record is the only one in use, so its frame is what the map view is given.
    EXPECT_EQ(map->framed[0].first, SRect(1, 2, 3, 4));
}

}  // namespace
}  // namespace weft
