/*
 * Drives a KlxMap whose helpers are fakes and checks what the view asks of them and in which
 * order. The fixture installs policy makers by view type, builds the view from a MapParts full of
 * fakes and keeps plain pointers to those the tests look into. Show then awakens the view, gives
 * it a document and the root as container, and clears the shared log. A test calls the view and
 * compares the log or the fakes' fields. Posted work runs at services.Drain(), and with
 * surface.framesWait set, work kept for a frame runs at surface.drawFrame(), so tests choose when
 * deferred steps happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "foundation/graphics/DC.h"
#include "model/changes/ChangeBits.h"
#include "model/links/CLink.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/framework/ChangeableView.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapLayoutPolicy.h"
#include "views/outline/VeskaOutlineLayoutPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace weft {
namespace {

using test::CallLog;

// A view over recording helpers, with recording policies for the map, outline and treemap.
class MapTest : public test::ViewsTest {
protected:
    // The member initialisers, MakeView among them, run before this body, so the view already
    // exists when the makers are installed and the guides switched on.
    MapTest() {
        // Returns a maker that builds fresh policies at each call. The margins 40, 10 and 0
        // differ, so margin() tells whose layout policy is in force.
        auto maker = [this](bool map, double margin) {
            return [this, map, margin] {
                return ViewState::Policies{std::make_shared<test::RecordingDrawingPolicy>(&log, map),
                                           std::make_shared<test::RecordingLayoutPolicy>(&log, margin)};
            };
        };
        ViewState::InstallPolicyMaker(ViewState::kMap, maker(true, 40));
        ViewState::InstallPolicyMaker(ViewState::kOutline, maker(false, 10));
        ViewState::InstallPolicyMaker(ViewState::kTreemap, maker(false, 0));
        settings->flags["UsingGuides"] = true;
    }
    ~MapTest() override {
        // Closes the view while the log, controller and surface it may call still exist, as
        // members are destroyed only after this body.
        view->willClose();
        view.reset();
        // The makers are kept by ViewState, not by the fixture, and they capture this; left in
        // place they would point at a destroyed test. The chart is in the list because one test
        // installs a maker for it too.
        for (auto type : {ViewState::kMap, ViewState::kChart, ViewState::kOutline, ViewState::kTreemap})
            ViewState::InstallPolicyMaker(type, {});
    }

    std::shared_ptr<KlxMap> MakeView() {
        MapParts parts;
        auto driver = std::make_unique<test::RecordingLayoutDriver>(&log);
        // The local hides the member of the same name, hence this->. The pointer must be read
        // before the unique_ptr is moved into the parts. A second MakeView points these members at
        // the new view's fakes, so nothing read through them afterwards tells of the earlier view.
        this->driver = driver.get();
        auto selector = std::make_unique<test::RecordingSelector>(&log);
        auto animator = std::make_unique<test::RecordingLinkAnimator>(&log);
        auto highlighter = std::make_unique<test::RecordingHighlighter>(&log);
        this->selector = selector.get();
        this->links = animator.get();
        this->highlighter = highlighter.get();
        parts.layoutDriver = std::move(driver);
        parts.itemManager = std::make_unique<test::RecordingItemManager>(&log);
        auto valet = std::make_unique<test::RecordingValet>(&log);
        this->valet = valet.get();
        parts.valet = std::move(valet);
        parts.selector = std::move(selector);
        auto guides = std::make_unique<test::RecordingGuides>(&log);
        this->guides = guides.get();
        parts.guides = std::move(guides);
        auto tabs = std::make_unique<test::RecordingTextTabs>(&log);
        this->textTabs = tabs.get();
        parts.textTabs = std::move(tabs);
        parts.linkAnimator = std::move(animator);
        parts.highlighter = std::move(highlighter);
        auto scale = std::make_unique<test::FakeScale>();
        this->scale = scale.get();
        parts.scale = std::move(scale);
        parts.agents = std::make_unique<test::RecordingAgents>(&log);
        auto toolbar = std::make_unique<test::RecordingToolbar>();
        this->toolbar = toolbar.get();
        parts.toolbar = std::move(toolbar);
        auto opener = std::make_unique<test::RecordingWindowOpener>(&log);
        this->windows = opener.get();
        parts.windowOpener = std::move(opener);
        parts.diagnostics = std::make_unique<test::RecordingDiagnostics>(&log);
        // The changes object and the surface belong to the fixture, so a view made anew shares
        // them, and what they recorded, with the one before it.
        parts.changes = changes;
        return std::make_shared<KlxMap>(std::move(parts), services.Make(), &surface);
    }

    // An awakened view with a controller, showing the root.
    void Show() {
        view->setViewController(&controller);
        view->awake();
        view->setDocument(document.get());
        // The port is 400 by 300 at the origin; numbers in the tests below, such as the margins of
        // the image bounds and the cursor rectangle, are worked out from it.
        view->setVisibleRect(SRect(0, 0, 400, 300));
        view->setParent(document->Root());
        log.clear();
    }

    bool Registered() const {
        // Asks the document rather than the view, so the answer shows that the registration
        // reached the other side.
        auto views = owner->Changeables();
        return std::find(views.begin(), views.end(), view->changeable()) != views.end();
    }
    int Count(std::string const& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }
    std::ptrdiff_t IndexOf(std::string const& call) const {
        // A call that is not in the log gets the log's size, past every real index. EXPECT_LT on
        // two calls therefore fails when the first is missing, but passes when only the second is.
        return std::find(log.begin(), log.end(), call) - log.begin();
    }
    LayoutInfo* Place(Node* note, SRect const& frame) {
        // Stands in for a layout: passing true makes a valid record, which is then marked visible
        // and in use. Without this a note has no record of its own and counts as not shown.
        LayoutInfo* record = view->InfoFor(note, true);
        record->SetFrame(frame);
        record->SetVisible(true);
        record->SetInUse(true);
        return record;
    }

    CallLog log;
    test::FakeServices services;
    test::RecordingController controller{&log};
    test::RecordingSurface surface{&log};
    std::shared_ptr<test::RecordingChanges> changes = std::make_shared<test::RecordingChanges>();
    test::RecordingLayoutDriver* driver = nullptr;
    test::RecordingSelector* selector = nullptr;
    test::RecordingValet* valet = nullptr;
    test::RecordingLinkAnimator* links = nullptr;
    test::RecordingHighlighter* highlighter = nullptr;
    test::FakeScale* scale = nullptr;
    test::RecordingGuides* guides = nullptr;
    test::RecordingTextTabs* textTabs = nullptr;
    test::RecordingToolbar* toolbar = nullptr;
    test::RecordingWindowOpener* windows = nullptr;
    // Must stay last. MakeView uses the members above and fills the plain pointers, whose null
    // initialisers would wipe them if they ran later. On destruction the view also goes first,
    // before the log and surface it refers to.
    std::shared_ptr<KlxMap> view = MakeView();
};

// Set-up and closing.

TEST_F(MapTest, AViewAwakenedBeforeItsDocumentRegistersItsBridgeWhenGivenOne) {
    // The bridge is made by awake, but there is no document to register it with yet.
    view->awake();
    ASSERT_NE(view->changeable(), nullptr);
    EXPECT_FALSE(Registered());
    view->setDocument(document.get());
    EXPECT_TRUE(Registered());

    // The weak pointer does not keep the bridge alive, so it shows whether handing the view its
    // own bridge lets go of it on the way.
    std::weak_ptr<ChangeableView> held = view->changeable();
    view->setChangeable(view->changeable());
    EXPECT_FALSE(held.expired());
    EXPECT_TRUE(Registered());
}

TEST_F(MapTest, TheControllerStaysDirectlyBehindTheView) {
    Responder after;
    Responder later;
    view->setNextResponder(&after);

    // The controller is slipped in between the view and its former successor, giving the chain
    // view, controller, after.
    view->setViewController(&controller);
    EXPECT_EQ(view->nextResponder(), &controller);
    EXPECT_EQ(controller.nextResponder(), &after);

    // Set a second time, the controller must not become its own successor, which would turn the
    // chain into a loop.
    view->setViewController(&controller);
    EXPECT_EQ(view->nextResponder(), &controller);
    EXPECT_EQ(controller.nextResponder(), &after);

    // With a controller in place a new successor goes behind the controller, and the view keeps
    // pointing at it.
    view->setNextResponder(&later);
    EXPECT_EQ(view->nextResponder(), &controller);
    EXPECT_EQ(controller.nextResponder(), &later);

    // Removing the controller joins the view to what stood behind it and clears the controller's
    // own link, so it no longer leads into this chain.
    view->setViewController(nullptr);
    EXPECT_EQ(view->nextResponder(), &later);
    EXPECT_EQ(controller.nextResponder(), nullptr);
}

TEST_F(MapTest, TheMarginComesFromTheLayoutPolicyOnceTheHypertextIsValid) {
    view->awake();
    view->beMap();
    // Without a document the policy is not asked: the answer is 128, though the map's recording
    // policy carries 40.
    EXPECT_EQ(view->margin(), 128);
    view->setDocument(document.get());
    view->willSetParent(document->Root());
    view->updatePolicies();
    EXPECT_EQ(view->margin(), 40);
    view->beOutline();
    EXPECT_EQ(view->margin(), 10);
}

TEST_F(MapTest, ChangingViewTypeMarksOnlyADocumentWithNotesEdited) {
    Show();
    int const before = owner->changeCount;
    // The hypertext has no notes yet, so this switch adds nothing to the change count; the next
    // one, made after A exists, adds one.
    view->beOutline();
    EXPECT_EQ(owner->changeCount, before);
    Node::Create("A", document->Root());
    view->beMap();
    EXPECT_EQ(owner->changeCount, before + 1);
    // The log has not been cleared since Show, so its front is the first call made by the switch
    // to the outline, not by the later one to the map.
    EXPECT_EQ(log.front(), "controller.useAttributeBrowser:no");
    view->beAttributeBrowser();
    EXPECT_EQ(Count("controller.useAttributeBrowser:yes"), 1);
    EXPECT_TRUE(view->usingAttributeBrowser());
}

// The map's policy is kept for the map's return while another view shows, lending the records
// nothing meanwhile, until a change makes it stale; another view's is let go once the next
// view shows.
TEST_F(MapTest, APolicyLeftLendsTheRecordsNothingAndIsLetGoOnceTheNextViewShowsUnlessItIsTheMaps) {
    // Frames wait for drawFrame, which lets the test tell the moment a policy is left from the
    // moment it is let go.
    surface.framesWait = true;
    Show();
    Node* note = Node::Create("far", document->Root());
    // Weak pointers watch how long the policies live without prolonging it.
    std::weak_ptr<LayoutPolicy> const map = view->layoutPolicy()->shared_from_this();
    // Counts calls of the records' maker. It is set while the map shows, and asking for a record
    // after the switch must not call it.
    int made = 0;
    view->GetLayout().SetMaker([&made](Node const*) { ++made; }, [] { return SRect(0, 0, 10, 10); });

    view->beOutline();
    std::weak_ptr<LayoutPolicy> const outline = view->layoutPolicy()->shared_from_this();
    EXPECT_FALSE(view->GetLayout().Get(note)->IsValid());
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(view->GetLayout().BoundingBox().IsEmpty());
    surface.drawFrame();
    EXPECT_FALSE(map.expired());

    // The second switch lets the outline's policy go at the next frame, while the map's outlives
    // both switches.
    view->beChart();
    surface.drawFrame();
    EXPECT_TRUE(outline.expired());
    EXPECT_FALSE(map.expired());
    // This makes the kept map policy stale; it goes at the frame that follows.
    view->notesMayHaveChanged();
    surface.drawFrame();
    EXPECT_TRUE(map.expired());
}

TEST_F(MapTest, ViewTypeQueriesFollowTheStateAndAnswerNoWithoutOne) {
    Node* a = Node::Create("A", document->Root());
    Node::Create("B", a);
    Show();
    // Pointers to the member functions let one loop run each switch and compare the same four
    // answers.
    struct Case {
        void (KlxMap::*be)();
        bool chart, timeline, separators, adornments;
    } const cases[] = {
        {&KlxMap::beMap, false, false, false, true},
        {&KlxMap::beOutline, false, false, true, false},
        {&KlxMap::beChart, true, false, false, false},
        {&KlxMap::beTimeline, false, true, false, false},
    };
    for (Case const& c : cases) {
        (view.get()->*c.be)();
        EXPECT_EQ(view->isChart(), c.chart);
        EXPECT_EQ(view->isTimeline(), c.timeline);
        EXPECT_EQ(view->hasSeparators(), c.separators);
        EXPECT_EQ(view->hasAdornments(), c.adornments);
    }
    view->viewState()->setExpanded(NodeVector(a));
    EXPECT_TRUE(view->isExpanded(a));

    // The note was expanded a moment ago, so the no for isExpanded shows that the answer comes
    // from the state. Without one the column count is 0 and updateColumnLayout may still be
    // called.
    view->setViewState(nullptr);
    EXPECT_FALSE(view->isMap() || view->isOutline() || view->isChart() || view->isTimeline() ||
                 view->isTreemap() || view->hasAdornments() || view->isExpanded(a));
    EXPECT_EQ(view->columnCount(), 0);
    view->updateColumnLayout();
}

TEST_F(MapTest, AdoptingAViewStateKeepsItsScrollWhateverTheControllerDoes) {
    Show();
    auto state = std::make_unique<ViewState>();
    state->beMap();
    // The port stands at the origin, so finding 7 and 9 afterwards shows that the port's place did
    // not overwrite the adopted one while the controller was being told.
    state->setScrollPos(SPoint(7, 9));
    view->setViewState(std::move(state));
    EXPECT_EQ(Count("controller.viewStateHasChanged"), 1);
    EXPECT_EQ(view->viewState()->scrollPos().x, 7);
    EXPECT_EQ(view->viewState()->scrollPos().y, 9);
}

TEST_F(MapTest, ClosingTearsDownInOrderAndUnregistersTheBridge) {
    Show();
    // The whole log is compared, so the order counts as much as the calls. The controller hears
    // that there is no state before the highlighter and the links are let go; once closing has
    // ended the view has no controller.
    view->willClose();
    CallLog const expected{"layout.resetLayout", "tabs.willClose", "controller.viewStateHasChanged(none)",
                           "highlighter.detach", "links.willClose"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(view->closing());
    EXPECT_EQ(view->changeable(), nullptr);
    EXPECT_EQ(owner->Changeables().size(), 1u);  // the fixture's own recording view
    EXPECT_EQ(view->viewController(), nullptr);
    EXPECT_TRUE(view->documentHasBeenClosed());
}

TEST_F(MapTest, WorkPostedForAClosedViewDoesNothing) {
    Show();
    std::weak_ptr<ChangeableView> bridge = view->changeable();
    // Restoring leaves work posted, and the view closes before it runs. In this first half the
    // closed view object still exists when Drain is called.
    view->restoreSavedViewState(view->viewState());
    view->willClose();
    EXPECT_TRUE(bridge.expired());
    log.clear();
    services.Drain();
    EXPECT_TRUE(log.empty());

    view = MakeView();
    Show();
    view->restoreSavedViewState(view->viewState());
    view->willClose();
    // In this second half the closed view is also destroyed before Drain. That the weak pointer
    // expires shows that the posted work does not keep the view alive; the empty log shows that it
    // then does nothing.
    std::weak_ptr<KlxMap> closed = view;
    view = MakeView();
    EXPECT_TRUE(closed.expired());
    log.clear();
    services.Drain();
    EXPECT_TRUE(log.empty());
}

TEST_F(MapTest, AViewLetGoWithoutClosingUnregistersItsBridge) {
    view->awake();
    view->setDocument(document.get());
    std::weak_ptr<ChangeableView> bridge = view->changeable();
    // Assigning the new view drops the last reference to the old one. willClose was never called,
    // so destruction itself has to unregister the bridge. The one view left is the fixture's own,
    // as the new KlxMap has not been awakened.
    view = MakeView();
    EXPECT_TRUE(bridge.expired());
    EXPECT_EQ(owner->Changeables().size(), 1u);
}

// Neither the view state's layout policy nor a saved copy of it keeps the view alive.
TEST_F(MapTest, AViewLetGoIsDestroyedThoughASavedStateRemains) {
    Show();
    std::unique_ptr<ViewState> saved = view->viewState()->copy();
    // This shares ownership of the policy, which therefore outlives the view. Afterwards it has to
    // answer with a null parent and empty bounds instead of reaching for the view.
    std::shared_ptr<LayoutPolicy> bound = view->viewState()->sharedLayoutPolicy();
    ASSERT_EQ(bound->GetParent(), document->Root());
    ASSERT_EQ(saved->layoutPolicy()->GetParent(), document->Root());
    std::weak_ptr<KlxMap> dropped = view;
    view = MakeView();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(bound->GetParent(), nullptr);
    EXPECT_EQ(saved->layoutPolicy()->GetParent(), nullptr);
    EXPECT_TRUE(bound->Bounds().IsEmpty());
}

// Only the first toolbar item named "Views" shows the view type.
TEST_F(MapTest, TheToolbarShowsTheViewTypeInItsFirstViewsItem) {
    Show();
    view->updateToolbar();
    EXPECT_TRUE(toolbar->selected.empty());

    // Item 1 is the first "Views"; the one at 2 must stay untouched.
    toolbar->identifiers = {"Search", "Views", "Views"};
    view->updateToolbar();
    view->beOutline();
    view->updateToolbar();
    ViewState saved;
    saved.beTreemap();
    saved.setParent(document->Root());
    // Restoring a state updates the toolbar without a call to updateToolbar, which is where the
    // third pair comes from.
    view->restoreSavedViewState(&saved);
    // Each pair is the item's index and the choice selected in it: 0 for the map, 1 for the
    // outline and 5 for the treemap.
    std::vector<std::pair<int, int>> const expected{{1, 0}, {1, 1}, {1, 5}};
    EXPECT_EQ(toolbar->selected, expected);
}

// The view's own state restored as it becomes an outline: the place it saved lies where the
// outline's layout, from another offset, puts it. The map, back, follows the change of offset as
// any layout moving the notes does, and comes back where it was, however often it goes.
TEST_F(MapTest, BecomingAnOutlineFromItsOwnStateKeepsThePlaceAcrossTheOffsets) {
    Show();
    // Notes over the whole drawing: a place within it is no place past the notes.
    LayoutInfo* wide = view->GetLayout().CreateFor(Node::Create("Wide", document->Root()));
    wide->SetFrame(SRect(0, 0, 3000, 3000));
    // The fake layout gives a map the offset (400, 600) and other views none, so the same note
    // lies at different places in the two.
    driver->pass = [this, wide] {
        wide->SetInUse(true);
        view->SetFrameWithOffset(SRect(0, 0, 3000, 3000), view->isMap() ? SPoint(400, 600) : SPoint());
    };
    view->beMap();
    view->updateGeometry();
    // Less the map's offset this is (450 - 400, 2000 - 600), that is (50, 1400), the place the
    // outline must scroll to.
    view->viewState()->setScrollPos(SPoint(450, 2000));
    for (int trip = 0; trip < 2; ++trip) {
        surface.scrolledTo.clear();
        view->beOutline();
        view->restoreSavedViewState(view->viewState());
        // The scroll is posted by the restore, so it can be read only after Drain.
        services.Drain();
        ASSERT_FALSE(surface.scrolledTo.empty());
        EXPECT_EQ(surface.scrolledTo.back().x, 50) << "trip " << trip;
        EXPECT_EQ(surface.scrolledTo.back().y, 1400) << "trip " << trip;
        SPoint const place = surface.scrolledTo.back();
        view->beMap();
        view->updateGeometry();
        // Adding the offset again gives (450, 2000), so the second trip starts where the first
        // did, and any drift in the conversion would show.
        view->viewState()->setScrollPos(SPoint(place.x + 400, place.y + 600));
    }
}

// A map that gave way to another view of its tab comes back to the point of the map it was left
// at, whatever offset its layout has then; at another scale, or with another tab's state, it
// does not.
TEST_F(MapTest, AMapComesBackToThePlaceItWasLeftAtForTheSameContainerAndScale) {
    Show();
    LayoutInfo* wide = view->GetLayout().CreateFor(Node::Create("Wide", document->Root()));
    wide->SetFrame(SRect(0, 0, 3000, 3000));
    // The pass captures this by reference, so the map can come back under another offset than it
    // was left with.
    SPoint offset(400, 600);
    driver->pass = [&] {
        wide->SetInUse(true);
        view->SetFrameWithOffset(SRect(0, 0, 3000, 3000), view->isMap() ? offset : SPoint());
    };
    struct Case {
        char const* what;
        // Runs while the outline shows. In the last case the copied state holds the same values
        // but is another object, and that alone gives up the place.
        std::function<void()> meanwhile;
        bool back;
    };
    Case const cases[] = {
        {"nothing", [] {}, true},
        {"another scale", [this] { scale->scale = 48; }, false},
        {"another tab's state", [this] { view->setViewState(view->viewState()->copy()); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Scale and offset are put back for each case, as the one before may have changed them.
        scale->scale = 32;
        offset = SPoint(400, 600);
        view->beMap();
        view->updateGeometry();
        // The map's point (600, 300) at the port's top-left.
        view->setVisibleRect(SRect(1000, 900, 1400, 1200));
        view->beOutline();
        view->updateGeometry();
        c.meanwhile();
        offset = SPoint(500, 650);
        surface.scrolledTo.clear();
        view->beMap();
        view->updateGeometry();
        // The point left at the port's corner was (600, 300) on the map; with the new offset (500,
        // 650) it lies at (1100, 950).
        bool const cameBack = !surface.scrolledTo.empty() && surface.scrolledTo.back() == SPoint(1100, 950);
        EXPECT_EQ(cameBack, c.back);
    }
}

// The shown container.

TEST_F(MapTest, RestoringATreemapScrollsToTheOriginBeforeLayingOut) {
    Show();
    ViewState saved;
    saved.beTreemap();
    saved.setParent(document->Root());
    view->restoreSavedViewState(&saved);
    ASSERT_FALSE(surface.scrolledTo.empty());
    // The first scroll is the one meant here, as later steps of the restore may scroll again.
    EXPECT_EQ(surface.scrolledTo.front().x, 0);
    EXPECT_EQ(surface.scrolledTo.front().y, 0);
    EXPECT_LT(IndexOf("surface.scrollToPoint"), IndexOf("layout.resetLayout"));
    EXPECT_TRUE(view->isTreemap());
    // The view holds a state of its own, so the caller's may go out of scope.
    EXPECT_NE(view->viewState(), &saved);
}

// The divider moved: until the scrolled window reports the view's new size, a layout takes the
// width the view is about to have; a scroll reported meanwhile, at the old width, keeps it; the
// report of a new width ends it, whatever width it brings.
TEST_F(MapTest, ALayoutTakesTheComingWidthUntilTheScrolledWindowReportsTheSize) {
    surface.framesWait = true;
    // There is no port yet, so the announced width is ignored instead of being kept for later.
    view->willBeWide(350);
    EXPECT_TRUE(view->PortRect().IsEmpty()) << "a view not shown yet has no size to change";
    Show();
    view->willBeWide(350);
    // PortRect() already answers with the coming width, while portRect() still gives the size last
    // reported.
    EXPECT_EQ(SRect(0, 0, 350, 300), view->PortRect());
    EXPECT_EQ(SRect(0, 0, 400, 300), view->portRect());
    view->scrolled(SRect(0, 40, 400, 340));
    EXPECT_EQ(SRect(0, 40, 350, 340), view->PortRect()) << "a switch scrolls before the window is laid out";
    // The width reported is 360, not the 350 announced, and the report wins.
    view->scrolled(SRect(0, 0, 360, 300));
    EXPECT_EQ(SRect(0, 0, 360, 300), view->PortRect());
    // Announcing the width the view already has changes nothing.
    view->willBeWide(360);
    EXPECT_EQ(SRect(0, 0, 360, 300), view->PortRect());
}

// A width the pane could not give never comes: the frame after, the view takes the one it has.
TEST_F(MapTest, AComingWidthNotReportedByTheNextFrameIsDropped) {
    surface.framesWait = true;
    Show();
    view->willBeWide(350);
    view->scrolled(SRect(0, 40, 400, 340));
    EXPECT_EQ(SRect(0, 40, 350, 340), view->PortRect());
    surface.drawFrame();
    // Only the width falls back to 400; the scrolled place, 40 to 340, stays.
    EXPECT_EQ(SRect(0, 40, 400, 340), view->PortRect());
}

TEST_F(MapTest, ASavedScrollIsPinnedIntoTheNewBoundingBoxLater) {
    Show();
    Node* a = Node::Create("A", document->Root());
    Place(a, SRect(10, 20, 110, 220));
    ViewState saved;
    saved.beMap();
    saved.setParent(document->Root());
    // A's frame is the bounding box, from 10 to 110 across and 20 to 220 down. So 500 is pulled
    // back to the right edge 110, and -30 up to the top edge 20.
    saved.setScrollPos(SPoint(500, -30));
    view->restoreSavedViewState(&saved);
    EXPECT_TRUE(surface.scrolledTo.empty());
    // The layout is done but the scroll is still owed; Drain makes it, and the pinned place then
    // replaces the saved one in the view's state.
    EXPECT_TRUE(view->layoutAfterResizing());
    services.Drain();
    ASSERT_EQ(surface.scrolledTo.size(), 1u);
    EXPECT_EQ(surface.scrolledTo[0].x, 110);
    EXPECT_EQ(surface.scrolledTo[0].y, 20);
    EXPECT_EQ(view->viewState()->scrollPos().x, 110);
    EXPECT_EQ(view->viewState()->scrollPos().y, 20);
}

TEST_F(MapTest, AContainerThatLeftTheDocumentIsReplacedByTheRoot) {
    Node* a = Node::Create("A", document->Root());
    Show();
    view->setParent(a);
    ViewState saved;
    saved.beMap();
    saved.setParent(a);
    // The view and the saved state both still name the note as container after it has left the
    // document, so the restore has to notice this itself.
    a->Hide();
    view->restoreSavedViewState(&saved);
    EXPECT_EQ(view->parent(), document->Root());
}

TEST_F(MapTest, RestoringTheCurrentStateRelaysItOutWithoutCopyingIt) {
    Show();
    // The address is kept to show that the view went on with the same object. It is given its own
    // state here, so replacing it during the restore would destroy what is being read.
    ViewState* current = view->viewState();
    view->restoreSavedViewState(current);
    EXPECT_EQ(view->viewState(), current);
    EXPECT_EQ(Count("layout.updateGeometry"), 1);
    EXPECT_EQ(log.front(), "controller.willRestoreViewState");
}

TEST_F(MapTest, ChangingTheContainerFollowsItsOrder) {
    Node* a = Node::Create("A", document->Root());
    Show();
    // A tab other than the first, so that the last two entries show the number was taken from the
    // state.
    view->viewState()->setTextTab(2);
    view->setParent(a);
    // Dragging and guides of the old container end before the controller's willSetParent, the
    // layout runs between that and didSetParent, and the selection is cleared only after it. The
    // text tab comes last, when container and layout are settled.
    CallLog const order{"policy.forView",
                        "policy.forView",
                        "controller.setDragging(none)",
                        "guides.reset",
                        "controller.willSetParent",
                        "layout.resetLayout",
                        "layout.updateGeometry",
                        "controller.didSetParent",
                        "selector.clearSelectionWithoutRedrawing",
                        "controller.viewStateHasChanged",
                        "controller.needsBackdrop",
                        "controller.updateCurrentThumbnail",
                        "valet.restoreItemOrder",
                        "links.willSetParent",
                        "tabs.selectTab:2",
                        "controller.didSelectTextTabAtIndex:2"};
    EXPECT_EQ(log, order);
    EXPECT_EQ(view->parent(), a);
}

TEST_F(MapTest, ASafeContainerChangeSelectsAfterwardsAndTheCurrentContainerOnlyBinds) {
    Node* a = Node::Create("A", document->Root());
    Show();
    // The root is shown already, so nothing is laid out and the note is not selected; the two
    // entries are all that both calls leave.
    view->setParentSafely(document->Root(), a);
    view->setParent(document->Root());
    EXPECT_EQ(log, (CallLog{"policy.forView", "policy.forView"}));

    Node* b = Node::Create("B", a);
    view->setParentSafely(a, b);
    EXPECT_EQ(view->parent(), a);
    EXPECT_EQ(selector->selection.First(), b);
    // The container change clears the selection, so the note must be selected after it or the
    // choice would be lost.
    EXPECT_GT(IndexOf("selector.select"), IndexOf("controller.didSelectTextTabAtIndex:0"));
}

TEST_F(MapTest, AZeroScaleBecomes32AtTheContainerChange) {
    Node* a = Node::Create("A", document->Root());
    Show();
    // Zero is put into both places that keep a scale, the view's and its state's, and both must
    // come out as 32.
    view->setMapScale(0);
    view->viewState()->setScale(0);
    view->setParent(a);
    EXPECT_EQ(view->mapScale(), 32);
    EXPECT_EQ(view->viewState()->scale(), 32);
}

TEST_F(MapTest, FollowingALinkChangesTheContainerOnlyForANoteShownElsewhere) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", a);
    Show();
    Place(a, SRect(0, 0, 50, 50));
    // The note has a record in the shown container, so following the link selects it and moves
    // nothing.
    view->followLink(a);
    EXPECT_EQ(log, (CallLog{"selector.select", "valet.redrawItemsOf"}));
    EXPECT_EQ(view->parent(), document->Root());

    // This note lies inside a and has no record here, so the view first changes to its parent and
    // then selects it.
    view->followLink(b);
    EXPECT_EQ(view->parent(), a);
    EXPECT_EQ(log.back(), "valet.redrawItemsOf");
    EXPECT_EQ(selector->selection.First(), b);
}

// A document's link may only send http and https addresses to the browser; a link without
// an address takes the reader to its destination.
TEST_F(MapTest, NavigatingOpensWebAddressesOnlyAndVisitsOtherwise) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", a);
    // A null shown means that the view must stay at the root. The address in capitals must open
    // too, so the scheme is compared without regard to case.
    struct Case {
        char const* url;
        bool opened;
        Node* shown;
    } const cases[] = {
        {"https://example.org/page", true, nullptr},
        {"HTTP://example.org", true, nullptr},
        {"file:///etc/passwd", false, nullptr},
        {"javascript:alert(1)", false, nullptr},
        {"", false, a},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case gets a view of its own, so a container changed by one case cannot hide a
        // failure in the next.
        view->willClose();
        view = MakeView();
        services.opened.clear();
        Show();
        auto* link = new CLink(document.get(), "", "", document->Root(), b);  // the document owns it
        link->SetURL(c.url);
        view->navigate(link);
        EXPECT_EQ(services.opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(view->parent(), c.shown != nullptr ? c.shown : document->Root());
    }
}

TEST_F(MapTest, ANewWindowOpensForAGivenStateOnly) {
    Show();
    view->newWindowFor(nullptr);
    EXPECT_TRUE(log.empty());
    ViewState state;
    view->newWindowFor(&state);
    // The opener is given the caller's own state by address, not a copy.
    EXPECT_EQ(windows->shown, &state);
}

// Drawing and layout passes.

TEST_F(MapTest, ADrawingPassNeedsAViewStateAndAValidHypertext) {
    view->awake();
    // Declared before the DC, so that the DC is destroyed first and the surface it draws on after
    // it. The tests below keep the same order.
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20), cairo_surface_destroy);
    QuartzDC dc(image.get());
    log.clear();
    // The view is awake but has no document. The second pass below has a document but no state,
    // and either lack is enough to draw nothing.
    view->draw(dc, SRect(0, 0, 20, 20));
    EXPECT_TRUE(log.empty());
    Show();
    view->setViewState(nullptr);
    log.clear();
    view->draw(dc, SRect(0, 0, 20, 20));
    EXPECT_TRUE(log.empty());
}

TEST_F(MapTest, ADrawingPassPaintsPolicyLinksGuidesThenMarquee) {
    Node* a = Node::Create("A", document->Root());
    Show();
    Place(a, SRect(0, 0, 50, 50));
    controller.draggingNote = a;
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20), cairo_surface_destroy);
    QuartzDC dc(image.get());
    view->draw(dc, SRect(0, 0, 20, 20));
    // Later entries are painted over earlier ones, so the marquee ends up on top.
    EXPECT_EQ(log, (CallLog{"policy.finish", "links.draw", "guides.drawFor", "controller.drawMarquee"}));

    log.clear();
    // With this drawing time reported by the animator the links are left out, while the rest of
    // the pass goes on as before.
    links->drawingTime = 0.02;
    view->draw(dc, SRect(0, 0, 20, 20));
    EXPECT_EQ(log, (CallLog{"policy.finish", "guides.drawFor", "controller.drawMarquee"}));

    log.clear();
    // While a drag scrolls the view the whole pass is skipped, not just the links.
    controller.scrollingByDrag = true;
    view->draw(dc, SRect(0, 0, 20, 20));
    EXPECT_TRUE(log.empty());
}

TEST_F(MapTest, ATreemapDrawsFaintWhileTrackingALinkAndInstallsNoItems) {
    Node* a = Node::Create("A", document->Root());
    Show();
    view->beTreemap();
    // The cast holds because the maker installed for treemaps builds this recording type.
    auto* policy = static_cast<test::RecordingDrawingPolicy*>(view->drawingPolicy());
    controller.tracking = true;
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20), cairo_surface_destroy);
    QuartzDC dc(image.get());
    view->draw(dc, SRect(0, 0, 20, 20));
    EXPECT_DOUBLE_EQ(policy->opacity, 0.4);

    log.clear();
    view->manageViews(SRect(0, 0, 400, 300));
    view->installView(Place(a, SRect(0, 0, 50, 50)));
    view->InstallViewIfVisible(view->InfoFor(a));
    view->doLayout();
    // The counts are added up because a call through any of the three ways of installing an item
    // would be wrong.
    EXPECT_EQ(Count("items.manageViews") + Count("items.install") + Count("items.installIfVisible"), 0);
}

// A moved divider leaves its share in the view state; a change below a hundredth is ignored.
// The view has not its new size yet: an outline or a treemap is laid out once the scroll notice
// brings it, and the move itself marks nothing edited.
TEST_F(MapTest, ADividerMoveKeepsItsShareAndNeitherLaysOutNorMarksTheDocumentEdited) {
    Node::Create("A", document->Root());
    Show();
    // This lies less than a hundredth from the share the state starts with, so not even the
    // controller is told.
    controller.ratio = 0.505;
    view->splitViewDidResizeSubviews();
    EXPECT_TRUE(log.empty());
    struct Case {
        void (KlxMap::*be)();
        double ratio;
    } const cases[] = {{&KlxMap::beOutline, 0.7}, {&KlxMap::beTreemap, 0.3}};
    for (Case const& c : cases) {
        (view.get()->*c.be)();
        controller.ratio = c.ratio;
        log.clear();
        int const before = owner->changeCount;
        view->splitViewDidResizeSubviews();
        // The exact log shows that no layout was run; the two listeners are the only ones called.
        EXPECT_EQ(log, (CallLog{"controller.splitViewDidResize", "tabs.splitViewDidResize"}));
        EXPECT_EQ(owner->changeCount, before);
        EXPECT_DOUBLE_EQ(view->viewState()->splitRatio(), c.ratio);
    }
}

TEST_F(MapTest, AFrameChangeDuringADragChangesNothing) {
    Node* a = Node::Create("A", document->Root());
    Show();
    // This first change is accepted and accounts for the single surface.layoutNow counted below.
    // The one made during the drag must leave frame, offset and surface alone.
    view->SetFrameWithOffset(SRect(0, 0, 800, 600), SPoint(3, 4));
    controller.draggingNote = a;
    view->SetFrameWithOffset(SRect(0, 0, 10, 10), SPoint(9, 9));
    EXPECT_EQ(view->frame().Width(), 800);
    EXPECT_EQ(view->offset().x, 3);
    EXPECT_EQ(Count("surface.layoutNow"), 1);
}

TEST_F(MapTest, ImageBoundsOfAMapLeaveOutHalfTheVisibleSize) {
    Show();
    view->SetFrameWithOffset(SRect(0, 0, 1000, 800), SPoint());
    // The port is 400 by 300, so 200 is left out on the left and right and 150 at the top and
    // bottom: 1000 - 200 is 800, and 800 - 150 is 650.
    SRect map = view->imageBounds();
    EXPECT_EQ(map.Left(), 200);
    EXPECT_EQ(map.Top(), 150);
    EXPECT_EQ(map.Right(), 800);
    EXPECT_EQ(map.Bottom(), 650);
    view->beOutline();
    SRect outline = view->imageBounds();
    EXPECT_EQ(outline.Right(), 1000);
    EXPECT_EQ(outline.Bottom(), 800);
}

TEST_F(MapTest, PrintingTakesTheWindowsTextObjectWhenItHasTheKeys) {
    Show();
    EXPECT_EQ(view->viewForPrinting(), view.get());
    Responder text;
    // Until this is set the view offers itself for printing.
    controller.textResponder = &text;
    EXPECT_EQ(view->viewForPrinting(), &text);
}

TEST_F(MapTest, GridDiagnosticsDrawThroughTheirDrawer) {
    Show();
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20), cairo_surface_destroy);
    QuartzDC dc(image.get());
    view->gridDiagnostics(dc);
    EXPECT_EQ(log, CallLog{"diagnostics.draw"});
}

// Guides and policy operations.

TEST_F(MapTest, GuidesAnswerOnlyWhereTheContainerAndViewTypeUseThem) {
    Node* a = Node::Create("A", document->Root());
    Show();
    LayoutInfo* record = Place(a, SRect(0, 0, 50, 50));
    // The fake has a guide to give from here on, so a null answer below is the view's own
    // decision.
    guides->guide = record;
    EXPECT_EQ(view->topGuideFor(record), record);
    EXPECT_EQ(view->rightGuideFor(record), record);
    settings->flags["UsingGuides"] = false;
    EXPECT_EQ(view->topGuideFor(record), nullptr);
    EXPECT_EQ(view->leftGuideFor(record), nullptr);
    // Switched on again, so that the null answer of the outline comes from its view type and not
    // from the setting.
    settings->flags["UsingGuides"] = true;
    view->beOutline();
    EXPECT_EQ(view->bottomGuideFor(record), nullptr);
}

TEST_F(MapTest, UpdatingGuidesComputesThemOrResetsThemUnderAHighlight) {
    Node* a = Node::Create("A", document->Root());
    Show();
    LayoutInfo* record = Place(a, SRect(0, 0, 50, 50));
    view->updateGuides(record);
    EXPECT_EQ(log, (CallLog{"guides.add", "guides.computeFor", "surface.setNeedsDisplay"}));
    log.clear();
    // A highlighted note takes precedence: the guides are reset and none is computed, but the
    // display is still refreshed to remove the old ones.
    highlighter->highlighted = a;
    view->updateGuides(record);
    EXPECT_EQ(log, (CallLog{"guides.reset", "surface.setNeedsDisplay"}));
    view->beOutline();
    // Cleared after the switch, whose own calls would otherwise be counted; an outline leaves
    // guides and display alone.
    log.clear();
    view->updateGuides(record);
    EXPECT_TRUE(log.empty());
}

TEST_F(MapTest, RecordsOfNotesNotShownAreTheNullRecord) {
    Node* a = Node::Create("A", document->Root());
    Show();
    // The answer is a record that reports itself invalid, not a null pointer, so callers may use
    // it without a check.
    EXPECT_FALSE(view->InfoFor(a)->IsValid());
    EXPECT_TRUE(view->InfoFor(a, true)->IsValid());
    // The line above made the record, so a plain question now finds that same object.
    EXPECT_EQ(view->InfoFor(a), view->InfoFor(a, false));
}

TEST_F(MapTest, StackingTitlesComeFromThePolicyOrTheirPlainWording) {
    Show();
    // Without a state there is no policy to ask, and the plain wording is used.
    view->setViewState(nullptr);
    EXPECT_EQ(view->moveToFrontTitle(), "Move To Front");
    EXPECT_EQ(view->sendToBackTitle(), "Send To Back");
    EXPECT_EQ(view->moveUpTitle(), "Move Up");
    EXPECT_EQ(view->moveDownTitle(), "Move Down");
}

// The layout policy finds the item under a point, starting from the shown container.
TEST_F(MapTest, TheItemAtAPointIsWhatThePolicyHits) {
    Node* a = Node::Create("A", document->Root());
    Show();
    // The recording policy has no hit set yet, which stands for a point over no item.
    EXPECT_EQ(view->itemAt(SPoint(10, 10)), nullptr);
    auto* policy = static_cast<test::RecordingLayoutPolicy*>(view->layoutPolicy());
    policy->hit = Place(a, SRect(0, 0, 50, 50));
    EXPECT_EQ(view->itemAt(SPoint(10, 10)), policy->hit);
    EXPECT_EQ(policy->hitFrom, document->Root());
    // Without a state the policy is gone too, and the answer is null although the hit was set.
    view->setViewState(nullptr);
    EXPECT_EQ(view->itemAt(SPoint(10, 10)), nullptr);
}

TEST_F(MapTest, TheLinkLabelSizeIsTheDocumentsInPoints) {
    EXPECT_EQ(view->linkLabelSize(), 0);
    Show();
    EXPECT_EQ(view->linkLabelSize(), 9);
    settings->numbers["MapLabelSize"] = 4;
    // The setting is not itself a size in points: 4 stands for 14.
    EXPECT_EQ(view->linkLabelSize(), 14);
}

TEST_F(MapTest, ToggledExpansionTellsTheControllerThenRelaysOut) {
    Node* a = Node::Create("A", document->Root());
    Show();
    view->beOutline();
    log.clear();
    // The controller hears first, before the layout moves any rows.
    view->toggleExpand(NodeVector(a));
    EXPECT_EQ(log, (CallLog{"controller.updateExpansionState", "layout.updateGeometry"}));
}

// Scrolling and zoom.

TEST_F(MapTest, AScrollNoticeKeepsTheStateInStepAndManagesViewsWithoutAnimation) {
    Show();
    view->viewState()->setScrollPos(SPoint(0, 0));
    // The port grows from 400 by 300 while the scroll stays at the origin, so the policy hears of
    // the new size and the controller hears nothing.
    view->scrolled(SRect(0, 0, 600, 500));
    EXPECT_EQ(log, (CallLog{"policy.viewWasResized", "valet.restoreItemOrder", "items.manageViews"}));
    // Animation is held off only while the notice is handled and must be allowed again afterwards.
    EXPECT_FALSE(view->layoutPolicy()->DontAnimate());

    log.clear();
    // Now the origin moves as well. The state takes the new place and the controller is told
    // before anything else happens.
    view->scrolled(SRect(30, 40, 600, 500));
    EXPECT_EQ(log.front(), "controller.viewStateHasChanged");
    EXPECT_EQ(view->viewState()->scrollPos().x, 30);
    EXPECT_EQ(view->viewState()->scrollPos().y, 40);
    EXPECT_EQ(Count("items.manageViews"), 1);
}

// The rows of an outline fill the view's width and the cells of a treemap the whole view: a
// scroll notice that finds the view of a size they were not laid out for, as when a window
// opening on them first gives the view its size, has them laid out again before the items are
// placed. A scroll, or the notice that follows that layout, does not; nor does any size a map's
// or a chart's notes, which keep their own places.
TEST_F(MapTest, AViewThatFillsItsPortIsLaidOutAgainWhenThePortChangesItsSize) {
    // Puts the real layout policies in place of the recording ones, as each decides for itself
    // whether a new port size calls for a layout. Every state gets a clone; drawing stays with the
    // recording policy.
    auto real = [this](bool map, std::shared_ptr<LayoutPolicy> layout) {
        return [this, map, layout] {
            return ViewState::Policies{std::make_shared<test::RecordingDrawingPolicy>(&log, map), layout->Clone()};
        };
    };
    ViewState::InstallPolicyMaker(ViewState::kMap, real(true, std::make_shared<MapLayoutPolicy>()));
    ViewState::InstallPolicyMaker(ViewState::kChart, real(false, std::make_shared<ChartLayoutPolicy>()));
    ViewState::InstallPolicyMaker(ViewState::kOutline, real(false, std::make_shared<VeskaOutlineLayoutPolicy>()));
    ViewState::InstallPolicyMaker(ViewState::kTreemap, real(false, std::make_shared<TreemapLayoutPolicy>()));
    // Runs the three steps of a real layout in their order, so the policy learns the size it was
    // laid out for.
    driver->pass = [this] {
        LayoutPolicy* policy = view->layoutPolicy();
        policy->Prepare(view, view, view->parent());
        policy->Layout(view, view, view->parent());
        policy->Finish(view, view, view->parent());
    };
    Node::Create("A", document->Root());
    Show();
    // The last rectangle is 700 by 400 like the one before it, as 730 - 30 and 440 - 40 show, so
    // it is a scroll and no change of size.
    SRect const notices[] = {
        SRect(0, 0, 600, 500),    // the first size
        SRect(0, 0, 600, 500),    // the notice after the layout
        SRect(0, 0, 585, 500),    // a scroll bar takes room
        SRect(0, 0, 700, 500),    // wider
        SRect(0, 0, 700, 400),    // lower
        SRect(30, 40, 730, 440),  // scrolled
    };
    struct Case {
        void (KlxMap::*be)();
        char const* name;
        // One expected number of layouts for each notice. The drop in height from 500 to 400 costs
        // the outline none, as its rows follow the width alone, but costs the treemap one.
        int layouts[std::size(notices)];
    } const cases[] = {
        {&KlxMap::beMap, "map", {0, 0, 0, 0, 0, 0}},
        {&KlxMap::beChart, "chart", {0, 0, 0, 0, 0, 0}},
        {&KlxMap::beOutline, "outline", {1, 0, 1, 1, 0, 0}},
        {&KlxMap::beTreemap, "treemap", {1, 0, 1, 1, 1, 0}},
    };
    for (Case const& c : cases) {
        (view.get()->*c.be)();
        // Starts each view type from a layout made without a size, as before a window has opened.
        view->setVisibleRect(SRect());
        view->updateGeometry();
        for (std::size_t i = 0; i < std::size(notices); ++i) {
            log.clear();
            view->scrolled(notices[i]);
            EXPECT_EQ(Count("layout.updateGeometry"), c.layouts[i]) << c.name << " notice " << i;
            // The order is compared only if both calls were made, since IndexOf gives a missing
            // call the log's size.
            if (c.layouts[i] > 0 && Count("items.manageViews") > 0) {
                EXPECT_LT(IndexOf("layout.updateGeometry"), IndexOf("items.manageViews")) << c.name;
            }
        }
    }
}

TEST_F(MapTest, ScrollingToANoteShowsItsBodyWithAMargin) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    Show();
    Place(a, SRect(100, 100, 200, 150));
    // This note has no record, so there is nothing to scroll to.
    view->scrollTo(b);
    EXPECT_TRUE(surface.shown.empty());
    controller.draggingNote = a;
    // The note does have a record, but the view must not scroll under a drag.
    view->scrollTo(a);
    EXPECT_TRUE(surface.shown.empty());
    controller.draggingNote = nullptr;
    view->scrollTo(a);
    ASSERT_EQ(surface.shown.size(), 1u);
    // The expected rectangle comes from the record's body, which need not equal the frame set
    // above, grown by 8 on each side.
    SRect const expected = [&] {
        SRect body = view->InfoFor(a)->BodyFrame();
        body.Inflate(8, 8);
        return body;
    }();
    EXPECT_EQ(surface.shown[0].Left(), expected.Left());
    EXPECT_EQ(surface.shown[0].Bottom(), expected.Bottom());
}

TEST_F(MapTest, AutoscrollStaysWithinWhatTheViewCanScrollTo) {
    Show();
    struct Case {
        // Each coordinate is limited by itself: (900, 700) is held at the farthest point (600,
        // 500), while in (-40, 30) only the first is raised to 0.
        SPoint asked;
        SPoint scrolled;
    } const cases[] = {
        {{120, 80}, {120, 80}},
        {{900, 700}, {600, 500}},
        {{-40, 30}, {0, 30}},
    };
    for (Case const& c : cases) view->doAutoscroll(c.asked);
    ASSERT_EQ(surface.scrolledTo.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(surface.scrolledTo[i].x, cases[i].scrolled.x) << i;
        EXPECT_EQ(surface.scrolledTo[i].y, cases[i].scrolled.y) << i;
    }
}

TEST_F(MapTest, SmartZoomTogglesBetweenBaseAndOneAndAHalf) {
    Show();
    struct Case {
        double from;
        double to;
    } const cases[] = {{31, 48}, {33.9, 48}, {30, 32}, {34, 32}, {48, 32}, {12, 32}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.from);
        scale->scale = c.from;
        view->smartMagnify();
        EXPECT_EQ(view->mapScale(), c.to);
    }
    // One call for each of the six cases, so the links hear of every change of scale once.
    EXPECT_EQ(Count("links.scaleHasChanged"), 6);
}

TEST_F(MapTest, AllThreeModifiersZoomOutOnlyWhereTheViewCanZoom) {
    Show();
    Modifiers all{.option = true, .command = true, .control = true};
    EXPECT_TRUE(view->flagsChanged(all));
    EXPECT_EQ(view->mapScale(), 8);
    // Repeating the same keys keeps 8 and does not zoom out a second time.
    EXPECT_TRUE(view->flagsChanged(all));
    EXPECT_EQ(view->mapScale(), 8);
    // Letting go of one of the three keys brings the scale back to where it was.
    EXPECT_TRUE(view->flagsChanged(Modifiers{.option = true, .command = true}));
    EXPECT_EQ(view->mapScale(), 32);

    view->beOutline();
    scale->scale = 32;
    log.clear();
    EXPECT_FALSE(view->flagsChanged(all));
    EXPECT_EQ(view->mapScale(), 32);
    // An outline cannot zoom, so the keys go on to the text tabs, whose refusal becomes the
    // answer.
    EXPECT_EQ(log, CallLog{"tabs.flagsChanged"});
}

TEST_F(MapTest, APinchThePolicyTakesRelaysOutInsteadOfScaling) {
    Show();
    view->magnify(1.5);
    // The first pinch scales the map from 32 to 48, that is by 1.5.
    EXPECT_EQ(view->mapScale(), 48);
    static_cast<test::RecordingLayoutPolicy*>(view->layoutPolicy())->acceptsMagnify = true;
    log.clear();
    view->magnify(2);
    // The policy took the factor 2 for itself, so the scale stays 48 instead of becoming 96; the
    // layout is reset and run once to show the effect.
    EXPECT_EQ(view->mapScale(), 48);
    EXPECT_EQ(Count("layout.resetLayout"), 1);
    EXPECT_EQ(Count("layout.updateGeometry"), 1);
}

// Pointer, drags and activation.

TEST_F(MapTest, TheContextMenuIsTitledWithTheMapPositionOnlyInAMap) {
    Show();
    EXPECT_EQ(view->menuTitleFor(SPoint(12.5, 3), SPoint(40, 50)), "{ 12.50, 3.00 }");
    EXPECT_EQ(controller.menuPos.x, 12.5);
    EXPECT_EQ(controller.menuLocal.y, 50);
    EXPECT_TRUE(controller.usingContextualMenu);
    // -0.125 lies exactly halfway between two results and is rounded to the even digit, giving
    // -0.12; 1e4 is written out in full, without an exponent.
    EXPECT_EQ(view->menuTitleFor(SPoint(-0.125, 1e4), SPoint()), "{ -0.12, 10000.00 }");
    view->beOutline();
    EXPECT_EQ(view->menuTitleFor(SPoint(12.5, 3), SPoint()), "");
    // A click on an item takes the remembered menu position back to the origin.
    view->didClickOnItem();
    EXPECT_EQ(controller.menuPos.x, 0);
    EXPECT_EQ(controller.menuPos.y, 0);
}

TEST_F(MapTest, AClickFindsTheLinkDrawnUnderItAndHighlightsGoToTheAnimator) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    Show();
    auto* link = new CLink(document.get(), "", "", a, b);  // the document owns it
    // The area runs from 10 to 18 both ways, so (12, 12) falls on the link's widget and (30, 12)
    // beside it.
    links->widgetAreas = {SRect(10, 10, 18, 18)};
    links->links.push_back(std::make_unique<LinkInfo>(link));
    EXPECT_EQ(view->linkClicked(SPoint(12, 12)), links->links[0].get());
    EXPECT_EQ(view->linkClicked(SPoint(30, 12)), nullptr);

    // This is a second LinkInfo for the same link, so the link and the flags are compared below,
    // not the object's address.
    LinkInfo hovered(link);
    hovered.hoverWidget = LinkInfo::kInfoWidget;
    hovered.infoHighlighted = true;
    view->updateLinkHighlight(hovered);
    ASSERT_EQ(links->highlighted.size(), 1u);
    EXPECT_EQ(links->highlighted[0]->GetLink(), link);
    EXPECT_TRUE(links->highlighted[0]->infoHighlighted);
    EXPECT_FALSE(links->highlighted[0]->deleteHighlighted);
}

// The whole visible part takes the controller's cursor; the link widgets lie over it.
TEST_F(MapTest, CursorsAndTrackedAreasAreCollectedAfreshEachTime) {
    Show();
    links->widgetAreas = {SRect(10, 10, 18, 18), SRect(40, 10, 48, 18)};
    controller.cursor = "crosshair";
    view->resetCursorRects();
    view->updateTrackingAreas();
    // With one widget gone the second round must leave two cursors, the port's and one widget's,
    // and one tracked area. Rectangles kept from the first round would raise both counts.
    links->widgetAreas.pop_back();
    view->resetCursorRects();
    view->updateTrackingAreas();

    auto const& cursors = view->cursorRects();
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[0].cursor, "crosshair");
    EXPECT_EQ(cursors[0].rect.Right(), 400);
    EXPECT_EQ(cursors[0].rect.Bottom(), 300);
    EXPECT_EQ(cursors[1].cursor, "pointer");
    EXPECT_EQ(cursors[1].rect.Left(), 10);
    ASSERT_EQ(view->trackingAreas().size(), 1u);
    EXPECT_EQ(view->trackingAreas()[0].Left(), 10);
}

TEST_F(MapTest, ADragOfNotesHoldsTheAgentsWithGuidesOnUntilItEnds) {
    Show();
    view->didBeginDrag();
    EXPECT_EQ(log, (CallLog{"guides.enable", "agents.suspend"}));
    log.clear();
    // The end undoes what the beginning set up, guides first and then agents, after any tracking
    // of a link has been dropped.
    view->didEndDrag();
    EXPECT_EQ(log, (CallLog{"controller.dontTrackLink", "guides.disable", "agents.resume"}));
}

TEST_F(MapTest, DropsGoToTheControllerWithTheirData) {
    Show();
    DropData const drop{"text/calendar", "BEGIN:VEVENT"};
    EXPECT_EQ(view->draggingEntered(drop), 1);
    // The view answers this itself: four calls are made here, but the controller logs only three.
    EXPECT_TRUE(view->prepareForDragOperation());
    EXPECT_TRUE(view->performDragOperation(drop));
    view->concludeDragOperation(drop);
    ASSERT_EQ(controller.drops.size(), 2u);
    EXPECT_EQ(controller.drops[1].data, "BEGIN:VEVENT");
    EXPECT_EQ(log, (CallLog{"controller.draggingEntered", "controller.performDragOperation",
                            "controller.concludeDragOperation"}));
}

TEST_F(MapTest, TheLinkTimerRunsOnlyWhileTheViewIsInAnActiveWindow) {
    Show();
    view->viewWillMoveToWindow(false);
    view->viewWillMoveToWindow(true);
    view->deactivate();
    view->activate();
    EXPECT_EQ(log, (CallLog{"links.stop", "links.start", "links.stop", "links.start"}));
    // Once the view is closed, activating it must not start the timer again.
    view->willClose();
    log.clear();
    view->activate();
    EXPECT_TRUE(log.empty());
}

TEST_F(MapTest, DeletedLinksAreCollectedAgainAndReportedOnTheSelectedNote) {
    Node* a = Node::Create("A", document->Root());
    Show();
    selector->selection = NodeVector(a);
    std::uint64_t reported = 0;
    // The fixture's view hides the base class's member of the same name, hence the qualified one,
    // which is the recording view the document asks about changes. Bits are gathered over several
    // calls, since the link change may come along with others.
    DocumentTest::view->onAsked = [&](Node const* note, std::uint64_t bits) {
        if (note == a) reported |= bits;
    };
    view->willDeleteLinks();
    view->didDeleteLinks();
    EXPECT_EQ(log, (CallLog{"links.setNeedsLayout", "links.updateLinks"}));
    EXPECT_NE(reported & ChangedLink, 0u);
}

// Selection, text pane and controller forwarding.

TEST_F(MapTest, SelectingRedrawsTheItemsOfTheNotesSelectedBeforeAndAfterEvenForTheSameNote) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    Show();
    view->select(a);
    // The note is selected already, and it is still listed as both before and after, giving {a,
    // a}. The recorded list holds only the latest call's notes, as {a, b} below shows.
    view->select(a);
    EXPECT_EQ(log, (CallLog{"selector.select", "valet.redrawItemsOf", "selector.select", "valet.redrawItemsOf"}));
    EXPECT_EQ(valet->redrawnOf, (std::vector<Node const*>{a, a}));
    view->select(b);
    EXPECT_EQ(valet->redrawnOf, (std::vector<Node const*>{a, b}));
    EXPECT_EQ(view->selectedNote(), b);
}

// A redraw of every item put off while a note was dragged is made when the drag ends; without
// one only the items that declined values meanwhile take them.
TEST_F(MapTest, TheEndOfADragRedrawsEveryItemOnlyWhenARedrawOfAllWasPutOff) {
    Node* a = Node::Create("A", document->Root());
    Show();
    for (bool putOff : {false, true}) {
        controller.draggingNote = a;
        // Asked for while a note is dragged, this redraw is only remembered; redrawOwedItems makes
        // it once the drag is over.
        if (putOff) view->redraw();
        controller.draggingNote = nullptr;
        log.clear();
        view->redrawOwedItems();
        EXPECT_EQ(Count("valet.redrawItems"), putOff ? 1 : 0) << putOff;
        EXPECT_EQ(Count("valet.redrawOwedItems"), putOff ? 0 : 1) << putOff;
    }
    // Once made, it is not owed again.
    log.clear();
    view->redrawOwedItems();
    EXPECT_EQ(Count("valet.redrawItems"), 0);
}

TEST_F(MapTest, ShowingTheRulerNeverHidesIt) {
    Show();
    view->showRuler();
    EXPECT_TRUE(view->rulerIsVisible());
    // The tabs can only toggle the ruler, so a second toggle would hide it; the single call
    // counted below shows that the view checks first.
    view->showRuler();
    EXPECT_TRUE(view->rulerIsVisible());
    EXPECT_EQ(Count("tabs.toggleRuler"), 1);
}

TEST_F(MapTest, ARenameMarksTheDocumentBeforeTheControllerAndAResizeAfter) {
    Node* a = Node::Create("A", document->Root());
    Show();
    int const before = owner->changeCount;
    // Reads the change count at the moment the controller is called. A rename seen at before + 1
    // was marked already; a resize seen at the same number was not, and its own mark brings the
    // count to before + 2 later.
    struct Probe : test::RecordingController {
        Probe(CallLog* log, test::TestDocument* owner) : RecordingController(log), owner(owner) {}
        void renamed(Node*) override { seen.push_back(owner->changeCount); }
        void resized(Node*) override { seen.push_back(owner->changeCount); }
        test::TestDocument* owner;
        std::vector<int> seen;
    } probe(&log, owner.get());
    view->setViewController(&probe);
    view->renamed(a);
    view->resized(a);
    EXPECT_EQ(probe.seen, (std::vector<int>{before + 1, before + 1}));
    EXPECT_EQ(owner->changeCount, before + 2);
    // The probe ends with this test body, while the view is closed later in the fixture's
    // destructor, so the view must be given the fixture's controller back.
    view->setViewController(&controller);
}

TEST_F(MapTest, TheTextPaneAnswersItsWidthAndErrorButton) {
    Show();
    EXPECT_EQ(view->textPaneWidth(), 0);
    test::FakeTabView tabs;
    view->setTextTabView(&tabs);
    EXPECT_EQ(view->textPaneWidth(), 240);

    EXPECT_EQ(view->errorButton(), nullptr);
    // Empty overrides are enough to make a button, as only its identity is compared.
    struct Button : ErrorButton {
        void ShowImage(bool) override {}
        void SetEnabled(bool) override {}
    };
    auto button = std::make_shared<Button>();
    textTabs->button = button;
    EXPECT_EQ(view->errorButton(), button);
}

TEST_F(MapTest, ChangingTheTextTabRecordsItAndRefreshesThePane) {
    Show();
    view->willSetTextTabPane(3);
    EXPECT_EQ(view->viewState()->textTab(), 3);
    // Only the last call is checked, so other calls may come before the refresh of the pane.
    EXPECT_EQ(log.back(), "tabs.updateFor");
}

}  // namespace
}  // namespace weft
