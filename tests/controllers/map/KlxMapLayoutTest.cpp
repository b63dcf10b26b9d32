/*
 * Checks how a map's layout driver turns a request into calls on the layout policy, and what the
 * diagnostics draw. The fixture puts a real driver and real diagnostics into a view whose
 * recording parts write to one shared call log, so a test sets flags on the fakes, calls the
 * driver and counts entries. Counts are exact, so the log has to be cleared after any set-up that
 * may write to it. The view owns the driver and the diagnostics; the tests reach both through
 * plain pointers that are good only as long as the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "controllers/map/KlxMapDiagnostics.h"
#include "controllers/map/KlxMapLayout.h"
#include "model/nodes/Node.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/tabs/CorvelTab.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

// A map view over recording helpers but the real layout driver and diagnostics, with a
// recording layout policy for maps and outlines.
class MapLayoutTest : public test::ViewsTest {
protected:
    MapLayoutTest() {
        // The makers capture the fixture, so the destructor has to take them out again. They go in
        // before the view exists, so whichever step of its set-up first asks for policies gets the
        // recording ones.
        for (auto type : {ViewState::kMap, ViewState::kOutline})
            ViewState::InstallPolicyMaker(type, [this] {
                return ViewState::Policies{std::make_shared<test::RecordingDrawingPolicy>(&log, true),
                                           std::make_shared<test::RecordingLayoutPolicy>(&log, 40)};
            });
        MapParts parts;
        auto driver = std::make_unique<KlxMapLayout>();
        auto diagnostics = std::make_unique<KlxMapDiagnostics>();
        // The plain pointers are taken before the moves below leave both locals null. The locals
        // hide the members of the same names, hence the explicit this.
        this->driver = driver.get();
        this->diagnostics = diagnostics.get();
        parts.layoutDriver = std::move(driver);
        parts.diagnostics = std::move(diagnostics);
        parts.itemManager = std::make_unique<test::RecordingItemManager>(&log);
        parts.valet = std::make_unique<test::RecordingValet>(&log);
        parts.selector = std::make_unique<test::RecordingSelector>(&log);
        parts.guides = std::make_unique<test::RecordingGuides>(&log);
        parts.textTabs = std::make_unique<test::RecordingTextTabs>(&log);
        parts.linkAnimator = std::make_unique<test::RecordingLinkAnimator>(&log);
        parts.highlighter = std::make_unique<test::RecordingHighlighter>(&log);
        parts.scale = std::make_unique<test::FakeScale>();
        parts.agents = std::make_unique<test::RecordingAgents>(&log);
        parts.changes = std::make_shared<test::RecordingChanges>();
        view = std::make_shared<KlxMap>(std::move(parts), services.Make(), &surface);
        // Both parts were made before there was a view to give them, so they are tied to it in
        // this second step.
        this->driver->initForMap(view);
        this->diagnostics->initFor(view);
        view->setViewController(&controller);
        view->awake();
        view->setDocument(document.get());
        view->setVisibleRect(SRect(0, 0, 400, 300));
        view->setParent(document->Root());
        // Drops whatever the set-up wrote, so a test counts only its own calls.
        log.clear();
    }
    ~MapLayoutTest() override {
        // The view is closed and released here, while the log, the controller and the surface it
        // was given still exist.
        view->willClose();
        view.reset();
        // Replaces the makers that hold this fixture, which would otherwise be called with a dead
        // pointer by a later test.
        for (auto type : {ViewState::kMap, ViewState::kOutline}) ViewState::InstallPolicyMaker(type, {});
    }

    Node* Make(std::string const& name) {
        Node* root = document->Root();
        // The root's youngest son goes in as the elder, so notes stand in the order they were
        // made.
        return Node::Create(name, root, root->YoungestSon(), 0, 0);
    }
    int Count(std::string const& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }
    LayoutInfo* Place(Node* note) {
        LayoutInfo* record = view->InfoFor(note, true);
        // The mark is set by hand, so a test can tell afterwards whether a layout pass went over
        // the record.
        record->SetInUse(true);
        return record;
    }

    // Declared ahead of the fakes, which take its address when they are made, and so destroyed
    // after them.
    test::CallLog log;
    test::FakeServices services;
    test::RecordingController controller{&log};
    test::RecordingSurface surface{&log};
    KlxMapLayout* driver = nullptr;
    KlxMapDiagnostics* diagnostics = nullptr;
    std::shared_ptr<KlxMap> view;
};

// Each case gives one reason alone for not animating: the test flag, a hidden window, or the
// policy's own flag. In all three the policy prepares, lays out and finishes within the call, and
// the valet is not asked to redraw.
TEST_F(MapLayoutTest, AHiddenWindowATestOrSuspendedAnimationLayOutAtOnce) {
    struct Case {
        char const* name;
        bool test;
        bool visible;
        bool dontAnimate;
    };
    Case const cases[] = {
        {"test", true, true, false},
        {"hidden window", false, false, false},
        {"policy", false, true, true},
    };
    for (Case const& c : cases) {
        controller.test = c.test;
        controller.windowVisible = c.visible;
        // Set in every round, false included, because the policy outlives the round and would keep
        // the last value.
        view->layoutPolicy()->DontAnimate(c.dontAnimate);
        log.clear();
        driver->updateLayout();
        EXPECT_EQ(1, Count("controller.willUpdateLayout")) << c.name;
        // Zero as std::to_string writes a double, with six decimals.
        EXPECT_EQ(1, Count("policy.prepare@0.000000")) << c.name;
        EXPECT_EQ(1, Count("policy.layout@0.000000")) << c.name;
        EXPECT_EQ(1, Count("policy.finish")) << c.name;
        EXPECT_EQ(0, Count("valet.redrawItems")) << c.name;
    }
}

TEST_F(MapLayoutTest, AnAnimatedLayoutFinishesAndRedrawsOnlyWhileTheViewIsOpen) {
    // The fakes keep their defaults here, which let the layout animate. The completion has run by
    // the time the call returns, so the counts need no waiting.
    driver->updateLayout();
    EXPECT_EQ(1, Count("policy.prepare@" + std::to_string(AnimationContext::Duration())));
    EXPECT_EQ(1, Count("policy.finish"));
    EXPECT_EQ(1, Count("valet.redrawItems"));

    // The completion finds the view gone from the screen.
    surface.onScreen = false;
    log.clear();
    driver->updateLayout();
    // The layout itself still runs with the full duration; only the finish and the redraw that
    // follow it are dropped.
    EXPECT_EQ(1, Count("policy.layout@" + std::to_string(AnimationContext::Duration())));
    EXPECT_EQ(0, Count("policy.finish"));
    EXPECT_EQ(0, Count("valet.redrawItems"));
}

TEST_F(MapLayoutTest, WithoutALayoutPolicyOrWhileClosingNothingIsTouched) {
    LayoutInfo* record = Place(Make("a"));
    view->viewState()->setLayoutPolicy(nullptr);
    driver->updateLayout();
    EXPECT_TRUE(log.empty());
    // The mark is still set, so the driver turned back before it touched the records.
    EXPECT_TRUE(record->InUse());

    // Brings a layout policy back, so that the second half is stopped by the closing and not by
    // the missing policy.
    view->updatePolicies();
    view->willClose();
    // Closing may write to the log itself, so it is cleared before the driver is called. The
    // destructor closes the view again, which therefore has to bear being closed twice.
    log.clear();
    driver->updateLayout();
    driver->resetLayout();
    EXPECT_TRUE(log.empty());
}

TEST_F(MapLayoutTest, ResettingRecyclesEveryItemAndEmptiesTheRecords) {
    // Two notes shown by items and one without.
    test::FakeItemView items[2];
    int shown = 0;
    for (char const* name : {"a", "b"}) {
        test::FakeItemView& item = items[shown++];
        item.info = Place(Make(name));
        view->addItemView(&item, nullptr, nullptr);
    }
    Place(Make("c"));
    driver->resetLayout();
    // Three records but two recyclings: the note "c" has a record and no item.
    EXPECT_EQ(2, Count("items.recycle"));
    EXPECT_EQ(0, view->GetLayout().GetCount());
    EXPECT_EQ(1, Count("guides.add"));
    // The view was given plain pointers to locals that are gone before the fixture's destructor
    // closes it, so they are taken out here.
    for (test::FakeItemView& item : items) view->RemoveItemView(&item);
}

TEST_F(MapLayoutTest, AGeometryUpdateFromAnotherThreadRunsOnTheMainThread) {
    // Makes the layout immediate, so one finish in the log shows that the whole pass ran.
    controller.test = true;
    bool returned = false;
    std::thread worker([&] {
        driver->updateGeometry();
        returned = true;
    });
    // This thread's loop has to run for the geometry work to be done, so pumping comes before the
    // join. The condition reads the log without a lock, which holds only because the policy is
    // called on this same thread.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return Count("policy.finish") == 1; }, 5s));
    worker.join();
    // Read only after the join, so a plain bool is enough.
    EXPECT_TRUE(returned);
}

TEST_F(MapLayoutTest, AMapTabsSettingsOpenTheBackgroundEditor) {
    CorvelTab tab(SRect(0, 0, 80, 20), {});
    MapDrawingPolicy policy;
    // A real drawing policy is made on the spot, since the view's own is the recording one. It
    // reaches the controller through the view it is handed.
    policy.EditSettings(tab, *view);
    EXPECT_EQ(1, Count("controller.editBackground"));
}

// Diagnostics.

TEST_F(MapLayoutTest, DiagnosticCrossesFollowTheScale) {
    SRect const origin = diagnostics->locate(SPoint(0, 0));
    SRect const five = diagnostics->locate(SPoint(5, 0));
    // The box is 8 by 8 around (0, 0). Five map units move its centre by 160, so the fake scale
    // comes to 32 per unit.
    EXPECT_EQ(SRect(-4, -4, 4, 4), origin);
    EXPECT_DOUBLE_EQ(160, five.Center().x - origin.Center().x);
    EXPECT_DOUBLE_EQ(origin.Center().y, five.Center().y);
}

TEST_F(MapLayoutTest, DiagnosticsDrawOnlyOverAMap) {
    // Pixels painted around the origin, placed at the middle of the canvas.
    auto drawn = [&] {
        // A new canvas for each call, so the second count holds nothing painted by the first.
        test::OffscreenCanvas canvas(200, 200);
        // The cross at the origin reaches from -4 to 4, and most of it would fall off the canvas
        // if the origin stayed in the corner.
        canvas.dc()->Translate(SPoint(100, 100));
        diagnostics->draw(*canvas.dc());
        int painted = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) painted += canvas.Painted(x, y) ? 1 : 0;
        return painted;
    };
    EXPECT_GT(drawn(), 0);
    // The same diagnostics and view are used again; only the kind of view has changed.
    view->beOutline();
    EXPECT_EQ(0, drawn());
}

}  // namespace
}  // namespace weft
