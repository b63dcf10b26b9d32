/*
 * Runs the real link animator inside a map view whose other parts only record or fake their work.
 * The fixture assembles the parts, hands them to the view and places three notes. A test then
 * makes links, selects a note, redraws the view and draws a frame before it looks at link records
 * or moves the fake clock. A drawing marks notes and links as in or out of the selection's
 * neighbourhood, and ticks advance the dashes between drawings. The call log is shared by the
 * fakes, so a test clears it before the step whose calls it counts.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "foundation/graphics/DC.h"
#include "model/links/CLink.h"
#include "model/links/LinkStyle.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/links/LinkAnimator.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/Neighborhood.h"

namespace weft {
namespace {

// A map of the root with the real link animator over recording helpers and a fake clock.
class Animation : public test::ViewsTest {
protected:
    Animation() {
        ViewState::InstallPolicyMaker(ViewState::kMap, [this] {
            return ViewState::Policies{std::make_shared<test::RecordingDrawingPolicy>(&log, true),
                                       std::make_shared<test::RecordingLayoutPolicy>(&log, 40)};
        });
        MapParts parts;
        parts.layoutDriver = std::make_unique<test::RecordingLayoutDriver>(&log);
        parts.itemManager = std::make_unique<test::RecordingItemManager>(&log);
        parts.valet = std::make_unique<test::RecordingValet>(&log);
        auto selector = std::make_unique<test::RecordingSelector>(&log);
        // The raw pointer is taken before the move empties the unique_ptr, so that tests can still
        // change the selection afterwards.
        this->selector = selector.get();
        parts.selector = std::move(selector);
        parts.guides = std::make_unique<test::RecordingGuides>(&log);
        parts.textTabs = std::make_unique<test::RecordingTextTabs>(&log);
        // Each reading of the animator's clock moves it on by what a drawing costs; the
        // timers keep the fake clock.
        MapServices timed = services.Make();
        auto clock = std::make_shared<test::FakeServices::Clock>(services);
        // The sum is taken before the cost is added, so two readings around one drawing differ by
        // exactly one drawCost. With a cost of 0.04 the first gives t and the second t + 0.04.
        clock->reading = [this] {
            double const now = services.clock + drawn;
            drawn += drawCost;
            return now;
        };
        // The animator alone gets this clock; the view below takes a fresh set of services.
        timed.clock = std::move(clock);
        auto animator = std::make_unique<LinkAnimator>(std::move(timed));
        this->animator = animator.get();
        parts.linkAnimator = std::move(animator);
        parts.highlighter = std::make_unique<test::RecordingHighlighter>(&log);
        parts.scale = std::make_unique<test::FakeScale>();
        parts.agents = std::make_unique<test::RecordingAgents>(&log);
        parts.changes = std::make_shared<test::RecordingChanges>();
        view = std::make_shared<KlxMap>(std::move(parts), services.Make(), &surface);
        view->setViewController(&controller);
        view->awake();
        view->setDocument(document.get());
        view->setVisibleRect(SRect(0, 0, 800, 600));
        view->setParent(document->Root());
        // The notes already exist here, since member initialisers run before the constructor's
        // body. B lies level with A, 200 units to its right, and C lies 250 units below A.
        Place(a, SRect(0, 0, 100, 50));
        Place(b, SRect(300, 0, 400, 50));
        Place(c, SRect(0, 300, 100, 350));
    }
    ~Animation() override {
        view->willClose();
        view.reset();
        // The installed maker captures this fixture, so it is replaced before the fixture goes; a
        // map made later would otherwise call into a dead object.
        ViewState::InstallPolicyMaker(ViewState::kMap, {});
    }

    // Callers give the note's body, and the stored frame is that body inflated by half the
    // record's margin. Passing true to InfoFor gets a record even for a note that has none yet,
    // such as one created in the middle of a test.
    void Place(Node* note, SRect const& body) {
        LayoutInfo* record = view->InfoFor(note, true);
        SRect frame = body;
        frame.Inflate(record->Margin() / 2, record->Margin() / 2);
        record->SetFrame(frame);
        record->SetVisible(true);
        record->SetInUse(true);
    }
    // The straight style puts a link's middle halfway between its ends, which the test of
    // overlapping widgets relies on.
    Link* MakeLink(Node* from, Node* to) {
        auto* link = new CLink(document.get(), "", "", from, to);
        link->SetStyle(LinkStyle(LinkStyle::kLinear));
        return link;
    }
    // The selection is kept twice, in the notes' own state and in the list the fake selector
    // holds. A test that changes one has to change the other as well.
    void Select(Node* note) {
        NodeSelection(note).Select();
        selector->selection = NodeVector(note);
    }
    // The image is thrown away; what counts is what drawing leaves in the animator and in the
    // records. The animator is called directly, not through the view.
    void Draw() {
        CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600),
                                cairo_surface_destroy);
        QuartzDC dc(image.get());
        animator->draw(dc, SRect(0, 0, 800, 600));
    }
    int Redisplays() const {
        return static_cast<int>(std::count(log.begin(), log.end(), "surface.setNeedsDisplay"));
    }
    void Tick() { services.AdvanceTo(services.clock + LinkAnimator::kTick); }

    // Declared ahead of the controller and surface that take its address, so it is built before
    // them and destroyed after them.
    test::CallLog log;
    test::FakeServices services;
    double drawCost = 0;
    double drawn = 0;
    test::RecordingController controller{&log};
    test::RecordingSurface surface{&log};
    test::RecordingSelector* selector = nullptr;
    LinkAnimator* animator = nullptr;
    std::shared_ptr<KlxMap> view;
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    Node* c = Node::Create("C", document->Root());
};

TEST_F(Animation, TheSelectedNotesLinksMarchWhileTheWindowIsKey) {
    Link* ab = MakeLink(a, b);
    Link* cb = MakeLink(c, b);
    Select(a);
    view->redraw();
    Draw();
    log.clear();

    Tick();
    EXPECT_EQ(ab->AnimationState(), LinkAnimator::kDashStep);
    // C's link shares its destination with the marching one but does not start at the selected
    // note, so it stays still.
    EXPECT_EQ(cb->AnimationState(), 0);
    EXPECT_EQ(Redisplays(), 1);

    // Inactive: nothing moves and nothing is redisplayed, but the tick keeps re-arming.
    view->deactivate();
    animator->start();
    log.clear();
    Tick();
    Tick();
    EXPECT_EQ(ab->AnimationState(), LinkAnimator::kDashStep);
    EXPECT_EQ(Redisplays(), 0);
    EXPECT_TRUE(animator->ticking());

    view->activate();
    Tick();
    // Two steps after four ticks: the two that passed while the window was inactive are not made
    // up for.
    EXPECT_EQ(ab->AnimationState(), 2 * LinkAnimator::kDashStep);

    // Closed: the tick stops for good.
    view->willClose();
    Tick();
    EXPECT_FALSE(animator->ticking());
}

TEST_F(Animation, NothingSelectedLeavesEveryNoteUndimmedAndNoWidgetTracked) {
    MakeLink(a, b);
    view->redraw();
    // The mark is cleared by hand so that the drawing has something to restore; otherwise the
    // check below could pass without any marking.
    view->InfoFor(c)->SetNeighborhood(false);
    Draw();
    EXPECT_TRUE(animator->neighborhood()->IsEmpty());
    EXPECT_TRUE(view->InfoFor(c)->Neighborhood());
    EXPECT_TRUE(view->trackingAreas().empty());
    EXPECT_EQ(animator->linkAt(animator->mapLinks()[0]->deleteWidgetRect.Center()), nullptr);

    Select(a);
    Draw();
    EXPECT_FALSE(view->InfoFor(c)->Neighborhood());
    EXPECT_TRUE(view->InfoFor(b)->Neighborhood());
    // One link in the neighbourhood brings two areas, one for its delete widget and one for its
    // info widget.
    EXPECT_EQ(view->trackingAreas().size(), 2u);
}

// The marks are kept from frame to frame: a note given a record meanwhile is marked as the
// neighbourhood has it, and each change of the neighbourhood marks every note again.
TEST_F(Animation, NotesLaidOutAfterAFrameAreMarkedAsTheNeighbourhoodHasThem) {
    MakeLink(a, b);
    MakeLink(c, a);
    Select(a);
    view->redraw();
    Draw();
    // D gets its record after the first frame while the selection stays the same, so the marks
    // must reach it without a change of the neighbourhood.
    Node* d = Node::Create("D", document->Root());
    Place(d, SRect(500, 300, 600, 350));
    Draw();
    EXPECT_FALSE(view->InfoFor(d)->Neighborhood());
    EXPECT_TRUE(view->InfoFor(b)->Neighborhood());

    Select(c);
    Draw();
    // The neighbourhood reaches one link outwards: C leads to A, but A's own link to B does not
    // bring B in.
    EXPECT_FALSE(view->InfoFor(b)->Neighborhood());
    EXPECT_TRUE(view->InfoFor(a)->Neighborhood());
    EXPECT_TRUE(view->InfoFor(c)->Neighborhood());

    NodeSelection(c).Deselect();
    selector->selection = NodeVector();
    Draw();
    for (Node* note : {a, b, c, d}) EXPECT_TRUE(view->InfoFor(note)->Neighborhood()) << note->Name();
}

TEST_F(Animation, FramesAfterTheFirstLeaveTheNotesFadesAlone) {
    MakeLink(a, b);
    std::map<Node*, std::shared_ptr<test::FakeController>> items;
    for (Node* note : {a, b, c}) {
        items[note] = std::make_shared<test::FakeController>();
        view->InfoFor(note)->SetController(items[note]);
    }
    Select(a);
    view->redraw();
    Draw();
    EXPECT_EQ(items[b]->view.alpha, 1.0);
    // No link joins C to the selected note, so it is faded, while B stays opaque as a destination.
    EXPECT_EQ(items[c]->view.alpha, 0.8);

    // Each change of alpha starts a fade whose frames draw again: a steady frame must make none.
    for (auto& [note, item] : items) item->view.alphaChanges = 0;
    Draw();
    Draw();
    for (auto& [note, item] : items) EXPECT_EQ(item->view.alphaChanges, 0) << note->Name();
}

TEST_F(Animation, ALinkOfTheSelectedNoteDeletedElsewhereIsRecollectedAtTheNextTick) {
    MakeLink(a, b);
    Link* doomed = MakeLink(a, c);
    Select(a);
    view->redraw();
    Draw();
    ASSERT_EQ(animator->mapLinks().size(), 2u);
    // The point is copied before the deletion, because the record it comes from is dropped at the
    // next tick.
    SPoint const widget = animator->mapLinks()[1]->deleteWidgetRect.Center();

    doomed->Delete();
    // Until the tick, the stale record is neither hit nor animated.
    EXPECT_EQ(animator->linkAt(widget), nullptr);
    log.clear();
    Tick();
    ASSERT_EQ(animator->mapLinks().size(), 1u);
    EXPECT_NE(animator->mapLinks()[0]->GetLink(), nullptr);
    EXPECT_GE(std::count(log.begin(), log.end(), "surface.setNeedsDisplay"), 1);
    Draw();
    EXPECT_TRUE(animator->mapLinks()[0]->Neighborhood());
}

TEST_F(Animation, OfOverlappingWidgetsTheLaterRecordWins) {
    // Two links from a and c whose middles meet where they cross.
    Node* d = Node::Create("D", document->Root());
    Place(d, SRect(300, 300, 400, 350));
    // If the lines run from the right sides of A and C to the top of D and the bottom of B, they
    // go from (100, 25) to (350, 300) and from (100, 325) to (350, 0). Both then have their middle
    // at (225, 162.5).
    Place(b, SRect(300, -50, 400, 0));
    MakeLink(a, d);
    Link* later = MakeLink(c, b);
    Select(a);
    // Toggling adds C and leaves A selected, so both links belong to the neighbourhood and both
    // have widgets to hit.
    NodeSelection(c).ToggleSelection();
    NodeVector both(a);
    both.Add(c);
    selector->selection = both;
    view->redraw();
    Draw();
    ASSERT_EQ(animator->mapLinks().size(), 2u);
    SRect const first = animator->mapLinks()[0]->deleteWidgetRect;
    ASSERT_TRUE(first.Overlaps(animator->mapLinks()[1]->deleteWidgetRect));

    LinkInfo* hit = animator->linkAt(first.Center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetLink(), later);
    // The return value names the link, and the record's hoverWidget tells which of its widgets was
    // hit.
    EXPECT_EQ(hit->hoverWidget, LinkInfo::kDeleteWidget);

    animator->highlightLinkAt(first.Center());
    EXPECT_EQ(animator->highlightedDeleteWidget(), hit);
    animator->removeHighlights();
    EXPECT_EQ(animator->highlightedDeleteWidget(), nullptr);
}

TEST_F(Animation, ASlowDrawingPausesTheDashesUntilACheapOne) {
    Link* ab = MakeLink(a, b);
    Select(a);
    view->redraw();
    drawCost = 0.04;
    Draw();
    drawCost = 0;
    EXPECT_NEAR(animator->lastDrawingTime(), 0.04, 1e-9);
    // No drawing comes between these ticks, so the last measured time stays at 0.04 and holds both
    // of them back.
    Tick();
    Tick();
    EXPECT_EQ(ab->AnimationState(), 0);

    // The limit lies between the two costs: 0.03 lets the dashes go on where 0.04 stopped them.
    drawCost = 0.03;
    Draw();
    drawCost = 0;
    Tick();
    EXPECT_EQ(ab->AnimationState(), LinkAnimator::kDashStep);
}

TEST_F(Animation, HighlightsCopiedFromATrackerReachTheDrawnRecord) {
    Link* ab = MakeLink(a, b);
    Select(a);
    view->redraw();
    Draw();
    // This is a second record of the same link, so its flags have to find the drawn record through
    // the link and not by address.
    LinkInfo pressed(ab);
    pressed.deletePressed = true;
    pressed.infoHighlighted = true;
    view->updateLinkHighlight(pressed);
    LinkInfo* drawn = animator->linkInfoFor(ab);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->deletePressed);
    EXPECT_TRUE(drawn->infoHighlighted);
    EXPECT_EQ(animator->highlightedInfoWidget(), drawn);
}

}  // namespace
}  // namespace weft
