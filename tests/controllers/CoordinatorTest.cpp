/*
 * Tests of the coordinator that joins a map view, its tab strip and the other parts of a window. A
 * fixture builds the coordinator over recording fakes, binds the map first and the strip second,
 * and each test calls a coordinator method, then reads what the fakes noted or what the real
 * strip, hints and parking spaces now show. One test builds the whole assembly instead, to check
 * that its pieces are bound to one another. The last group adds a fake attribute browser through a
 * maker shared by all coordinators, which has to be taken out again when the test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/KlxProgressBarView.h"
#include "controllers/MapAssembly.h"
#include "controllers/linking/KlxLinkTracker.h"
#include "controllers/linking/KlxParkingSpaceView.h"
#include "formats/settings/Prefs.h"
#include "foundation/menus/Menu.h"
#include "model/links/LinkRecord.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/ViewState.h"
#include "views/hints/KlxHintView.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/TabElement.h"
#include "views/tabs/TabStripHost.h"

namespace weft::test {
namespace {

class FakeWindow : public DocumentWindow {
public:
    void setFrame(SRect const& frame) override { frames.push_back(frame); }
    bool isVisible() const override { return visible; }
    void makeFirstResponder(ItemView* view) override { responders.push_back(view); }
    void focusMap() override { ++mapFocus; }
    void redrawOverlay() override { ++overlayRedraws; }

    std::vector<SRect> frames;
    std::vector<ItemView*> responders;
    bool visible = false;
    int mapFocus = 0;
    int overlayRedraws = 0;
};

// Moves of the divider are only recorded: setDividerPosition leaves first as it was, so a test
// that reads a ratio sets first itself.
class FakeSplit : public SplitView {
public:
    SRect bounds() const override { return frame; }
    double firstPaneWidth() const override { return first; }
    void setDividerPosition(double position) override { moves.push_back(position); }

    SRect frame{0, 0, 1000, 600};
    double first = 500;
    std::vector<double> moves;
};

class FakeFindBar : public WindowFindBar {
public:
    void closing() override { ++closings; }
    // Answers the new state, since the assignment is what gets returned: the first call gives
    // true, the second false.
    bool toggleVisibility() override { return shown = !shown; }
    void updateRecentSearches() override {}

    int closings = 0;
    bool shown = false;
};

class FakeColumnHeader : public ColumnHeaderView {
public:
    void willClose() override { ++closings; }
    void updateForViewState(ViewState*) override { ++updates; }

    int closings = 0;
    int updates = 0;
};

class FakeDocument : public KlxDocumentInterface {
public:
    Hypertext* hypertext() const override { return document; }
    // A reference to the member, so tests rewrite windows between calls and the next restore reads
    // the new record.
    WindowsRequest const& recordedWindows() const override { return windows; }
    bool requestedRuler() const override { return false; }
    void cancelOperation() override { ++cancels; }
    void willExport(KlxProgressBarView* progress) override { exports.push_back(progress); }
    KlxErrorViewController* errors() const override { return nullptr; }

    Hypertext* document = nullptr;
    WindowsRequest windows;
    int cancels = 0;
    std::vector<KlxProgressBarView*> exports;
};

// The window around the parking spaces.
class ParkingWindow : public KlxParkingSpaceView::Host {
public:
    Hypertext* hypertext() const override { return document; }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return nullptr; }
    std::shared_ptr<LinkTrackerHost> trackerHost() const override { return nullptr; }
    void showHelp(KlxParkingSpaceView&) override {}
    void setNeedsDisplay() override {}

    Hypertext* document = nullptr;
};

// A coordinator over a map view, a tab strip and fakes of the window's other parts.
class Coordinator : public ItemsTest {
protected:
    // The order matters. MakeMap supplies the document that the fakes point to, the coordinator
    // needs its parts before it can be made, and the strip is built from the coordinator's own
    // host before it is handed back through setTabView. space2 is left out of the parts, for the
    // test that adds a second parking space.
    Coordinator() {
        MakeMap();
        doc.document = document.get();
        parking->document = document.get();
        WindowParts parts;
        parts.window = window;
        parts.splitView = split;
        parts.findBar = findBar;
        parts.columnView = column;
        parts.hintView = hints;
        parts.parkingSpace = space;
        parts.progressBarView = progress;
        coordinator.emplace(parts, services.Make());
        coordinator->setMapView(map);
        strip = CorvelView::Make(coordinator->tabStripHost());
        strip->SetSize(800, CorvelView::kShownHeight);
        coordinator->setTabView(strip);
    }

    // Builds a saved tab the way the application would write one, by filling a view state and
    // passing it through TabElement::Write, so restoring reads the real format and not one made up
    // here.
    TabRequest TabFor(Node* container, std::int32_t viewType, bool selected) {
        ViewState state;
        state.setParent(container);
        state.setViewType(viewType);
        return TabElement::Write(state, selected);
    }

    FakeDocument doc;
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
    std::shared_ptr<FakeSplit> split = std::make_shared<FakeSplit>();
    std::shared_ptr<FakeFindBar> findBar = std::make_shared<FakeFindBar>();
    std::shared_ptr<FakeColumnHeader> column = std::make_shared<FakeColumnHeader>();
    std::shared_ptr<KlxHintView> hints = std::make_shared<KlxHintView>();
    // The empty surface pointer leaves the bar without anything to draw on; the tests look only at
    // its height and its address.
    std::shared_ptr<KlxProgressBarView> progress =
        std::make_shared<KlxProgressBarView>(std::weak_ptr<KlxProgressBarView::Surface>{});
    std::shared_ptr<ParkingWindow> parking = std::make_shared<ParkingWindow>();
    std::shared_ptr<KlxParkingSpaceView> space =
        std::make_shared<KlxParkingSpaceView>(parking, SRect(0, 0, 20, 20));
    std::shared_ptr<KlxParkingSpaceView> space2 =
        std::make_shared<KlxParkingSpaceView>(parking, SRect(0, 0, 20, 20));
    std::shared_ptr<CorvelView> strip;
    // Optional because it can be made only once the parts are filled in. Declared last, it is
    // destroyed first, while the strip and the fakes it works with still exist.
    std::optional<KlxMapCoordinator> coordinator;
};

// Rectangles are left, top, right, bottom. A recorded (10, 20, 510, 320) is 500 by 300, so the
// right edge moves to 10 + 600 = 610 and the bottom to 20 + 400 = 420, with the top left corner
// kept. Each dimension is raised on its own: 700 by 350 keeps its width and gains only height.
TEST_F(Coordinator, TheRecordedFrameIsRestoredAtLeast600By400AndAWindowBeyondTheRecordTakesTheFirst) {
    struct Case {
        char const* what;
        std::vector<SRect> recorded;
        int windowID;
        SRect expected;
    };
    std::vector<Case> const cases = {
        {"no recorded window", {}, 0, SRect(50, 50, 950, 850)},
        {"too narrow and too low", {SRect(10, 20, 510, 320)}, 0, SRect(10, 20, 610, 420)},
        {"too low only", {SRect(10, 20, 710, 370)}, 0, SRect(10, 20, 710, 420)},
        {"large enough", {SRect(0, 0, 1000, 700), SRect(5, 5, 805, 605)}, 1, SRect(5, 5, 805, 605)},
        {"beyond the record", {SRect(30, 40, 830, 640)}, 2, SRect(30, 40, 830, 640)},
    };
    // All cases share one coordinator and one document, so both the frames seen and the windows
    // recorded are cleared before each.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        window->frames.clear();
        doc.windows.windows.clear();
        for (SRect const& frame : c.recorded) doc.windows.windows.push_back(WindowRequest{frame, false, {}});
        // Without a "tabs" item the frame still applies and the answer is NO.
        EXPECT_FALSE(coordinator->restoreTabsFor(&doc, c.windowID));
        ASSERT_EQ(window->frames.size(), 1u);
        EXPECT_EQ(window->frames[0], c.expected);
    }

    // An empty recorded frame leaves the window as it is.
    window->frames.clear();
    // Not the same as having no record at all, where the window gets the default 900 by 800 frame
    // at (50, 50).
    doc.windows.windows = {WindowRequest{SRect(), false, {}}};
    coordinator->restoreTabsFor(&doc, 0);
    EXPECT_TRUE(window->frames.empty());
    // Without a document or a node there is nothing to restore, and the answer is false.
    EXPECT_FALSE(coordinator->restoreTabsFor(nullptr, 0));
    EXPECT_FALSE(coordinator->restoreTabsForNode(nullptr, 0));
}

// Window 2 is asked for while only window 0 is recorded, so both frame and tabs come from window
// 0. Exactly two tabs afterwards shows that none from before the restore is left beside them, and
// the selected one is the tab written with the flag set, not the first.
TEST_F(Coordinator, AWindowBeyondTheRecordTakesTheFirstWindowsTabs) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    doc.windows.windows = {
        WindowRequest{SRect(30, 40, 830, 640),
                      false,
                      {TabFor(a, ViewState::kMap, false), TabFor(b, ViewState::kOutline, true)}}};

    EXPECT_TRUE(coordinator->restoreTabsFor(&doc, 2));
    EXPECT_EQ(window->frames, std::vector<SRect>({SRect(30, 40, 830, 640)}));
    ASSERT_EQ(strip->tabCount(), 2);
    EXPECT_EQ(strip->selectedTab()->viewState()->parent(), b);
    EXPECT_EQ(coordinator->exportTabs().size(), 2u);
}

TEST_F(Coordinator, TheStripsHiddenStateIsTheDocumentSettingBothWays) {
    std::shared_ptr<Prefs> prefs = Prefs::Create(document.get());
    document->SetChangeablePreferences(prefs);
    // Hiding the strip writes the setting, which the model has no setter for.
    coordinator->toggleCorvelBar();
    EXPECT_TRUE(prefs->GetBoolean("HiddenTabBar"));

    // Restoring a window with the setting on hides the strip again.
    strip->show();
    // Set after show(), so the setting is on whatever showing the strip did to it, and a hidden
    // strip can only come from the restore.
    prefs->SetBoolean("HiddenTabBar", true);
    Node* a = Node::Create("A", document->Root());
    doc.windows.windows = {WindowRequest{SRect(0, 0, 900, 800), false, {TabFor(a, ViewState::kMap, true)}}};
    EXPECT_TRUE(coordinator->restoreTabsFor(&doc, 0));
    EXPECT_TRUE(strip->isHidden());
}

// No windows are recorded here, and a restore would then apply the default frame. An empty list of
// frames therefore shows that no restore ran.
TEST_F(Coordinator, BindingTheDocumentTheViewAlreadyShowsRestoresNothing) {
    coordinator->setDocument(&doc);
    EXPECT_TRUE(window->frames.empty());
}

// The find bar and the hints are let go at the first closing, the column header is not: it hears
// of both, so its own closing has to stand being repeated.
TEST_F(Coordinator, ASecondClosingTellsTheFindBarAndHintsNothing) {
    coordinator->closing();
    coordinator->closing();
    EXPECT_EQ(findBar->closings, 1);
    EXPECT_EQ(column->closings, 2);
    // The hints were forgotten at the first closing: showing them reaches nothing.
    coordinator->showHints(false);
    // Shown directly, past the coordinator, so that a hide which still got through would turn
    // hidden() true.
    hints->Show(ViewState::kMap);
    coordinator->showHints(false);
    EXPECT_FALSE(hints->hidden());
}

TEST_F(Coordinator, TheSplitMovesTheDividerByTheTextPanesOrTheViewsShare) {
    // The text pane's half of 1000 points: t = 501, the view 498 wide.
    map->SetFrameWithOffset(SRect(0, 0, 800, 600), SPoint());
    coordinator->setSplitViewToDesiredSize(0.5);
    EXPECT_EQ(split->moves, std::vector<double>({498}));
    // A view already within 2 points of that width stays.
    map->SetFrameWithOffset(SRect(0, 0, 499, 600), SPoint());
    coordinator->setSplitViewToDesiredSize(0.5);
    EXPECT_EQ(split->moves.size(), 1u);

    split->frame = SRect(0, 0, 800, 600);
    split->moves.clear();
    // The given share is of the whole width, but the divider stops 12 points short of the right
    // edge: 1.0 of 800 gives 788, not 800, while 0.5 gives 400.
    coordinator->setSplitViewRatio(1.0);
    coordinator->setSplitViewRatio(0.0);
    coordinator->setSplitViewRatio(0.5);
    EXPECT_EQ(split->moves, std::vector<double>({788, 0, 400}));

    // The ratio read back is the share beyond the first pane: (800 - 600) / 800 = 0.25. An empty
    // split has no width to divide by and answers one half.
    split->first = 600;
    EXPECT_DOUBLE_EQ(coordinator->splitViewRatio(), 0.25);
    split->frame = SRect();
    EXPECT_DOUBLE_EQ(coordinator->splitViewRatio(), 0.5);
}

// openTab answers true when it selected an existing tab and false when it added one. The tab added
// shows the note, but the map keeps the view type it had, although "timeline" was asked for.
TEST_F(Coordinator, OpeningATabSelectsOneShowingTheNoteElseAddsOne) {
    Node* a = Node::Create("A", document->Root());
    strip->newTab();
    std::int32_t const type = map->viewType();

    EXPECT_FALSE(coordinator->openTab("timeline", a));
    EXPECT_EQ(strip->tabCount(), 2);
    EXPECT_EQ(map->parent(), a);
    EXPECT_EQ(map->viewType(), type);

    // Back at the root, the tab that shows the note in that type is selected, none added.
    strip->updateViewState(*map->viewState());
    CorvelTab* shown = strip->selectedTab();
    strip->clicked(strip->tab(0));
    EXPECT_TRUE(coordinator->openTab(map->viewState()->viewTypeString(), a));
    EXPECT_EQ(strip->tabCount(), 2);
    EXPECT_EQ(strip->selectedTab(), shown);
}

// The title names what choosing the item will do, not the present state: a shown strip reads "Hide
// Tabs".
TEST_F(Coordinator, TheTabMenuItemAndToggleFollowTheStrip) {
    MenuItem item = MenuItem::Titled("");
    coordinator->adjustTabBarMenuItem(item);
    EXPECT_EQ(item.title, "Hide Tabs");
    coordinator->toggleCorvelBar();
    EXPECT_TRUE(strip->isHidden());
    coordinator->adjustTabBarMenuItem(item);
    EXPECT_EQ(item.title, "Show Tabs");
}

TEST_F(Coordinator, ALinkDroppedOverBothParkingSpacesParksInBoth) {
    Node* a = Node::Create("A", document->Root());
    coordinator->addParkingSpace(space2.get());
    LinkAnchor const anchor(a, LinkAnchor::Span{2, 3});
    // The line ends at (10, 10), inside the 20 by 20 frame that both spaces have, and starts well
    // outside it. It is the end of the line that decides which spaces are under the link.
    coordinator->trackLink(SLine(SPoint(200, 200), SPoint(10, 10)), anchor);
    EXPECT_EQ(space->state(), KlxParkingSpaceView::kLinkOver);
    EXPECT_EQ(space2->state(), KlxParkingSpaceView::kLinkOver);

    // Ending the tracking is the drop: each space in the kLinkOver state takes a link whose
    // sourceStart is the first number of the anchor's span, here 2. Together, the one tracking
    // call and this one redraw the overlay twice.
    coordinator->dontTrackLink();
    for (auto const& parked : {space, space2}) {
        ASSERT_NE(parked->link(), nullptr);
        EXPECT_EQ(parked->link()->sourceStart, 2);
    }
    EXPECT_FALSE(coordinator->rubberBand()->tracking());
    EXPECT_EQ(window->overlayRedraws, 2);
}

// The first call shows the bar and leaves the keys alone. The second hides it, and as no note is
// selected the window is given a null responder.
TEST_F(Coordinator, TheFindBarHidingGivesTheKeysToTheSelectedNotesItemElseTheWindow) {
    coordinator->performFindPanelAction();
    EXPECT_TRUE(window->responders.empty());
    coordinator->performFindPanelAction();
    EXPECT_EQ(window->responders, std::vector<ItemView*>({nullptr}));
}

TEST_F(Coordinator, TheProgressBarStartsHiddenAndTheExportGetsIt) {
    EXPECT_EQ(progress->height(), 0);
    // Needed first: both willExport and cancelOperation are passed on to the document bound here.
    coordinator->setDocument(&doc);
    coordinator->willExport();
    EXPECT_EQ(doc.exports, std::vector<KlxProgressBarView*>({progress.get()}));
    progress->show();
    EXPECT_EQ(progress->height(), KlxProgressBarView::kShownHeight);
    coordinator->cancelOperation();
    EXPECT_EQ(doc.cancels, 1);
}

using Assembly = ItemsTest;

TEST_F(Assembly, AWindowsViewRunsOnTheRealHelpersEachBoundToIt) {
    MapAssemblyRequest request;
    request.services = services.Make();
    request.surface = mapSurface;
    // Items come from the fixture's maker, so they write to its log; the helpers around them are
    // the assembly's own.
    request.itemMaker = [this] { return MakeController(&log); };
    auto window = std::make_shared<FakeWindow>();
    request.window.window = window;
    AssembledMap assembled = AssembleMap(std::move(request));
    map = assembled.map;
    Node* a = Node::Create("A", document->Root());
    map->setDocument(document.get());
    map->setVisibleRect(SRect(0, 0, 800, 600));
    map->setParent(document->Root());

    EXPECT_EQ(map->viewController(), assembled.controller.get());
    EXPECT_EQ(assembled.controller->coordinator(), assembled.coordinator);
    EXPECT_EQ(assembled.coordinator->mapView(), map.get());
    EXPECT_EQ(map->mapScale(), KlxMap::kDefaultScale);
    // The selector and the geometry answer from the view they were bound to.
    map->select(a);
    EXPECT_EQ(map->selectedNotes(), NodeVector({a}));
    // A round trip: a map point turned into a view point and back has to come out unchanged,
    // whatever offset and scale the geometry holds.
    EXPECT_EQ(map->geometry()->mapPointFor(map->geometry()->screenPointFor(SPoint(40, 60))), SPoint(40, 60));
    // A drag pauses the document's agents, and its end lets them go.
    struct PausingDocument : test::TestDocument {
        void SuspendAgents() override { suspended = true; }
        void ResumeAgents() override { suspended = false; }
        bool suspended = false;
    };
    auto pausing = std::make_shared<PausingDocument>();
    document->SetDocument(pausing);
    map->didBeginDrag();
    EXPECT_TRUE(pausing->suspended);
    map->didEndDrag();
    EXPECT_FALSE(pausing->suspended);
    // Puts the fixture's document object back before the local one goes out of scope.
    document->SetDocument(owner);
    // The coordinator's view-type switch reaches the view.
    assembled.coordinator->becomeOutline();
    EXPECT_TRUE(map->isOutline());
}

}  // namespace
}  // namespace weft::test

namespace weft::test {
namespace {

// A browser that records what its coordinator asks and keeps a copy of the state it shows.
class FakeBrowser : public AttributeBrowserView {
public:
    // A copy, not a pointer: a test changes its state object in place between calls, and a pointer
    // would show those changes even when the coordinator had passed nothing on. Until the first
    // call viewState() is null.
    void forViewState(ViewState& state) override { copy = state.copy(); }
    ViewState const* viewState() const override { return copy.get(); }
    void doChanges() override { ++changes; }
    Node* nodeAt(SPoint const& point) const override { return point.y > 0 ? under : nullptr; }
    void setShown(bool flag) override { shown = flag; }
    void willClose() override { ++closings; }

    std::unique_ptr<ViewState> copy;
    Node* under = nullptr;
    bool shown = false;
    int changes = 0;
    int closings = 0;
};

// The maker is installed for every coordinator, not for one, and its lambda holds this fixture.
// The destructor replaces it with an empty one, or a later test's coordinator could call into a
// fixture that is gone. The coordinator owns the browser made; browser only points at it.
class CoordinatorBrowser : public Coordinator {
protected:
    CoordinatorBrowser() {
        KlxMapCoordinator::InstallAttributeBrowserMaker([this](KlxMapCoordinator&) {
            auto made = std::make_unique<FakeBrowser>();
            browser = made.get();
            return made;
        });
    }
    ~CoordinatorBrowser() override { KlxMapCoordinator::InstallAttributeBrowserMaker({}); }

    FakeBrowser* browser = nullptr;
};

TEST_F(CoordinatorBrowser, TheBrowserShowsInTheViewsPlaceAndTheViewComesBackOnAnotherType) {
    EXPECT_EQ(coordinator->attributeBrowserNodeAt(SPoint(1, 1)), nullptr) << "none before it is made";
    // The browser is made at this first use, not with the coordinator, which is why the pointer is
    // checked only after it.
    coordinator->useAttributeBrowser(true);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->shown);
    ASSERT_NE(browser->copy, nullptr);
    EXPECT_EQ(browser->copy->parent(), map->viewState()->parent());

    coordinator->updateAttributeBrowser();
    EXPECT_EQ(browser->changes, 1);
    browser->under = document->Root();
    EXPECT_EQ(coordinator->attributeBrowserNodeAt(SPoint(1, 1)), document->Root());

    coordinator->useAttributeBrowser(false);
    EXPECT_FALSE(browser->shown);
    // From here the test asks only the coordinator and no longer uses the browser pointer, whose
    // object the coordinator may have let go. The null answer shows it was forgotten, as the fake
    // would still answer the root for (1, 1).
    coordinator->willClose();
    EXPECT_EQ(coordinator->attributeBrowserNodeAt(SPoint(1, 1)), nullptr);
}

TEST_F(CoordinatorBrowser, RestoringABrowserTabShowsItsSettings) {
    coordinator->useAttributeBrowser(true);
    ASSERT_NE(browser, nullptr);
    ViewState restored;
    restored.setParent(document->Root());
    restored.beAttributeBrowser();
    restored.setAttribute("Color");
    coordinator->willRestoreViewState(restored);
    EXPECT_EQ(browser->copy->attribute(), "Color");
    // The same state object is turned into a map tab with another attribute. Had the coordinator
    // passed it on, the browser's copy would now read "Width".
    restored.beMap();
    restored.setAttribute("Width");
    coordinator->willRestoreViewState(restored);
    EXPECT_EQ(browser->copy->attribute(), "Color") << "a map tab leaves the browser alone";
}

TEST_F(CoordinatorBrowser, TheBrowsersSettingsReachTheViewsStateAndTheSavedTab) {
    map->beAttributeBrowser();
    coordinator->useAttributeBrowser(true);
    ASSERT_NE(browser, nullptr);
    browser->copy->setAttribute("Color");
    browser->copy->setSummaryMethod("Count");
    browser->copy->setColumnString("Name;Color;");
    // The settings travel in steps that depend on each other: from the browser's copy to the map's
    // state here, from there to the selected tab through the strip, and then into the saved tabs
    // by exportTabs.
    coordinator->updateViewState(browser->copy.get());
    EXPECT_EQ(map->viewState()->attribute(), "Color");
    EXPECT_EQ(map->viewState()->summaryMethod(), "Count");
    strip->updateViewState(*map->viewState());
    std::vector<TabRequest> const tabs = coordinator->exportTabs();
    ASSERT_FALSE(tabs.empty());
    // The reference is into the local vector above, which keeps it valid; the check for an empty
    // list has to come before front().
    auto const& saved = tabs.front().attributes;
    auto const method = std::find_if(saved.begin(), saved.end(), [](auto const& entry) {
        return entry.first == "summaryMethod";
    });
    ASSERT_NE(method, saved.end());
    EXPECT_EQ(method->second, "Count");
}

}  // namespace
}  // namespace weft::test
