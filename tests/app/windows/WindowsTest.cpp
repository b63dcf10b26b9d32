/*
 * Checks the life of document windows: how they are made, restored, shown, filled, saved and
 * closed. The first tests use fakes and controllers that load no window, so just the bookkeeping
 * of the valet, the view manager and the closing document is seen. The later ones open real GTK
 * windows, first for a fake document and then for a KlxDocument read from a file. GTK does part of
 * its work in the main loop, so these tests pump it until a condition holds before they compare
 * anything. Policy makers and text window openers are program-wide and are cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/windows/KlxDocumentWindowValet.h"
#include "app/windows/KlxViewManager.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/WindowDocument.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "app/windows/gtk/GtkMapToolbar.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/RecyclingPool.h"
#include "controllers/commands/DocumentExports.h"
#include "inspectors/InspectorController.h"
#include "formats/settings/Prefs.h"
#include "foundation/menus/Menu.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "platform/UndoManager.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "textpane/KlxTextWindowController.h"
#include "textpane/gtk/GtkFindBar.h"
#include "textpane/gtk/GtkFindPopover.h"
#include "textpane/gtk/GtkTextPane.h"
#include "textpane/gtk/GtkTextWindow.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapLayoutPolicy.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/tabs/TabElement.h"

namespace weft {
namespace {

// A document's exports that are always free to start.
class FakeExports : public ExportingDocument {
public:
    std::shared_ptr<DocumentExporter> makeExporter(ExporterKind) override { return nullptr; }
    void ExportWith(std::shared_ptr<DocumentExporter>) override {}
    std::shared_ptr<DocumentExporter> exporter() const override { return nullptr; }
    // Answering true here is what lets an export menu item be enabled once a test hands these
    // exports to its document.
    bool canExport() const override { return true; }
    bool inspectorIsKey() const override { return false; }
};

// A document that numbers its windows as they come and records what they tell it.
class FakeDocument : public WindowDocument {
public:
    ExportingDocument* exportingDocument() const override { return exports; }
    // Moves the cascade on by 20 in both directions, so a window placed from (100, 100) gives
    // (120, 120) for the next. No window is opened; the note is just recorded.
    SPoint openTextWindow(Node* note, SPoint const& cascadeFrom) override {
        textWindows.push_back(note);
        return SPoint(cascadeFrom.x + 20, cascadeFrom.y + 20);
    }

    Hypertext* hypertext() const override { return document; }
    WindowsRequest const& recordedWindows() const override { return windows; }
    bool requestedRuler() const override { return false; }
    void cancelOperation() override {}
    void willExport(KlxProgressBarView*) override {}
    KlxErrorViewController* errors() const override { return nullptr; }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return undo; }
    std::shared_ptr<RecyclingPool> recyclingPool() const override { return pool; }
    // Records the container alone and makes no window, so a test can tell that the request
    // arrived.
    void newWindowFor(ViewState const& state) override { windowsFor.push_back(state.parent()); }

    // The number is the count of controllers before this one is added, so the first gets 0, the
    // second 1 and the third 2.
    void addWindowController(std::shared_ptr<KlxWindowController> controller) override {
        controller->setWindowID(static_cast<std::int64_t>(controllers.size()));
        controllers.push_back(std::move(controller));
    }
    // A plain pointer that does not keep the controller alive.
    void setWindowController(KlxWindowController* controller) override { current = controller; }
    void windowDidLoad() override { ++loads; }
    // Erasing drops the document's hold on the controller, which may be the last one, so the
    // controller can be gone when this returns. The pointer is only compared, not followed.
    void closing(KlxWindowController* controller) override {
        ++closings;
        std::erase_if(controllers, [controller](auto const& held) { return held.get() == controller; });
    }
    // Counted apart from closing(), so a test can tell a window that is closing from a controller
    // that has gone.
    void closed() override { ++closeds; }
    void updateStampMenu(Hypertext*) override {}

    Hypertext* document = nullptr;
    // Left empty, this stands for a document without recorded windows, whose windows open with the
    // default frame on the root.
    WindowsRequest windows;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    std::shared_ptr<RecyclingPool> pool = std::make_shared<RecyclingPool>();
    // The containers of the view states further windows were asked for.
    std::vector<Node*> windowsFor;
    std::vector<std::shared_ptr<KlxWindowController>> controllers;
    KlxWindowController* current = nullptr;
    int loads = 0;
    int closings = 0;
    int closeds = 0;
    ExportingDocument* exports = nullptr;
    std::vector<Node*> textWindows;
};

// Counts its closings and tells nobody of them, so the valet's record changes only through what
// the valet itself does.
class FakeUtilityWindow : public UtilityWindow {
public:
    void close() override { ++closes; }
    void orderBelow(UtilityWindow const& window) override { below = &window; }

    int closes = 0;
    UtilityWindow const* below = nullptr;
};

class FakeSettings : public SettingsWindow {
public:
    // Holds a reference to the caller's pointer, not a copy of it, so the manager is looked up
    // when the window closes. The pointer may therefore be set after the maker is written, but it
    // must outlive this window.
    explicit FakeSettings(KlxViewManager*& manager) : manager_(manager) {}
    void forHypertext(Hypertext* hypertext) override { shownFor = hypertext; }
    void present() override {
        visible = true;
        ++presents;
    }
    bool isVisible() const override { return visible; }
    // As a real window does, the closing reaches the view manager at once.
    void performClose() override {
        visible = false;
        ++closes;
        // Taken before the manager is told, while the closing that was asked for is still in
        // progress.
        closedWithDuration = AnimationContext::Duration();
        manager_->closing(this);
    }

    Hypertext* shownFor = nullptr;
    bool visible = false;
    int presents = 0;
    int closes = 0;
    // The animation duration in force when it was closed.
    double closedWithDuration = -1;

private:
    KlxViewManager*& manager_;
};

// A container A holding B holding C, and D beside A.
class Valet : public test::ViewsTest {
protected:
    // The members are made in the order they are declared, so each parent exists before its child.
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", a);
    Node* c = Node::Create("C", b);
    Node* d = Node::Create("D", document->Root());
    KlxDocumentWindowValet valet;
};

// The window of a note goes with the note or with any container above it. Deleting B closes the
// windows of B and C but leaves those of A and D, hence {0, 1, 1, 0}.
TEST_F(Valet, DeletingANoteClosesTheWindowsOfItsSubtreeOnly) {
    struct Case {
        char const* what;
        Node* deleted;
        std::vector<int> closes;  // of A's, B's, C's and D's window
    };
    std::vector<Case> const cases = {
        {"the outer container", a, {1, 1, 1, 0}},
        {"an inner container", b, {0, 1, 1, 0}},
        {"a leaf", c, {0, 0, 1, 0}},
        {"the sibling", d, {0, 0, 0, 1}},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case needs a new valet and new windows so that the counts start at 0. The notes can
        // be used again, since willDelete only announces a deletion and the test deletes nothing.
        KlxDocumentWindowValet fresh;
        std::vector<std::shared_ptr<FakeUtilityWindow>> windows;
        for (Node* note : {a, b, c, d}) {
            windows.push_back(std::make_shared<FakeUtilityWindow>());
            fresh.add(windows.back(), note);
        }
        fresh.willDelete(each.deleted);
        std::vector<int> closes;
        for (auto const& window : windows) closes.push_back(window->closes);
        EXPECT_EQ(closes, each.closes);
    }
}

// The valet keeps one window for a note, the one added last. The first is forgotten rather than
// closed, so deleting B later closes the second alone.
TEST_F(Valet, ASecondWindowForANoteReplacesTheFirstWhichStaysOpen) {
    auto first = std::make_shared<FakeUtilityWindow>();
    auto second = std::make_shared<FakeUtilityWindow>();
    valet.add(first, b);
    valet.add(second, b);
    ASSERT_EQ(valet.windows().size(), 1u);
    EXPECT_EQ(valet.windows()[0], second);

    valet.willDelete(b);
    EXPECT_EQ(first->closes, 0);
    EXPECT_EQ(second->closes, 1);

    // Removing with another window still drops the note's entry.
    valet.remove(first.get(), b);
    EXPECT_TRUE(valet.windows().empty());
}

// The answer is false while the valet holds no window and true once it has ordered some. Each
// window is placed below the main one itself, not below its neighbour.
TEST_F(Valet, BringingToFrontOrdersEveryWindowBelowTheMainOneAndAnswersWhetherThereWereAny) {
    FakeUtilityWindow main;
    EXPECT_FALSE(valet.bringToFront(main));

    auto one = std::make_shared<FakeUtilityWindow>();
    auto two = std::make_shared<FakeUtilityWindow>();
    valet.add(one, a);
    valet.add(two, d);
    EXPECT_TRUE(valet.bringToFront(main));
    EXPECT_EQ(one->below, &main);
    EXPECT_EQ(two->below, &main);

    valet.closeAll();
    EXPECT_EQ(one->closes + two->closes, 2);
}

// A view manager whose windows never load: only its own bookkeeping shows.
class ViewManager : public test::ViewsTest {
protected:
    // The manager is built in the body because the document needs its hypertext first. The
    // controllers get a loader that counts its calls and returns an empty window, so an unwanted
    // load would show in windowLoads.
    ViewManager() {
        doc.document = document.get();
        manager.emplace(
            doc,
            [this](WindowDocument& document) {
                return std::make_shared<KlxWindowController>(document, [this](KlxWindowController&) {
                    ++windowLoads;
                    return KlxWindowController::LoadedWindow{};
                });
            },
            [this] {
                // Each window made is kept, so the size of the list tells how often the manager
                // asked for a new one.
                settings.push_back(std::make_shared<FakeSettings>(self));
                return settings.back();
            });
        // Set once the manager exists. The maker above refers to this member and runs later, when
        // settings are first asked for.
        self = &*manager;
    }

    FakeDocument doc;
    // Optional so that the constructor can put the manager together after the other members are
    // ready.
    std::optional<KlxViewManager> manager;
    KlxViewManager* self = nullptr;
    std::vector<std::shared_ptr<FakeSettings>> settings;
    int windowLoads = 0;
};

// A controller gets its number when it is added to the document, while its window waits until
// something needs it.
TEST_F(ViewManager, ANewWindowIsAddedToTheDocumentAndNumberedWithoutBeingLoaded) {
    for (int i = 0; i < 3; ++i) manager->newWindowForDocument(doc);
    ASSERT_EQ(doc.controllers.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(doc.controllers[i]->windowID(), i);
    EXPECT_EQ(windowLoads, 0);
}

// The manager keeps its settings window between requests and forgets it when the window reports
// its closing. The second request therefore presents the same window again, and a request after
// the closing makes another.
TEST_F(ViewManager, TwoSettingsRequestsMakeOneWindowShownTwiceAndAClosedOneIsMadeAnew) {
    manager->closeSettings();  // never made: nothing happens

    manager->editSettings();
    manager->editSettings();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->presents, 2);
    EXPECT_EQ(settings[0]->shownFor, document.get());

    // A document window going away leaves the settings window alone.
    manager->closing(nullptr);
    EXPECT_EQ(manager->settingsWindow(), settings[0].get());

    manager->closeSettings();
    EXPECT_EQ(settings[0]->closes, 1);
    EXPECT_EQ(manager->settingsWindow(), nullptr);

    manager->editSettings();
    ASSERT_EQ(settings.size(), 2u);
    // Hidden by hand, without a closing being reported, so the manager still holds the window and
    // finds it not visible.
    settings[1]->visible = false;
    manager->closeSettings();  // not visible: nothing happens
    EXPECT_EQ(settings[1]->closes, 0);
    EXPECT_EQ(manager->settingsWindow(), settings[1].get());
}

// Stands in for the program's inspector and counts the two requests that a document passes on to
// it.
class RecordingInspector : public InspectorController {
public:
    void prepareToQuit() override { ++preparations; }
    void cancelEditing() override { ++endedEdits; }
    int preparations = 0;
    int endedEdits = 0;
};

// A document of two windows that never load, with its settings window open.
class DocumentClosing : public test::ViewsTest {
protected:
    // The document makes its first controller itself, and newWindowFor adds the second. The
    // settings maker has to be in place before editSettings, which calls it.
    DocumentClosing() {
        file->initializeHypertext();
        file->makeWindowControllers([](WindowDocument& owner) {
            return std::make_shared<KlxWindowController>(
                owner, [](KlxWindowController&) { return KlxWindowController::LoadedWindow{}; });
        });
        manager = file->viewManager();
        manager->newWindowFor(nullptr);
        manager->setSettingsMaker([this] { return settings = std::make_shared<FakeSettings>(manager); });
        manager->editSettings();
        // The count is asked for when it is needed, so a test can change open between two
        // closings.
        file->setOpenDocumentCount([this] { return open; });
        InspectorController::useTestInspector(inspector);
    }
    // The test inspector is registered program-wide and would otherwise be used by later tests
    // too.
    ~DocumentClosing() override { InspectorController::useTestInspector(nullptr); }

    std::shared_ptr<KlxDocument> file = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    KlxViewManager* manager = nullptr;
    std::shared_ptr<FakeSettings> settings;
    std::shared_ptr<RecordingInspector> inspector = std::make_shared<RecordingInspector>();
    // Two open documents, so this one is not the program's last unless a test says so.
    std::size_t open = 2;
};

TEST_F(DocumentClosing, AClosingWindowPassesTheMainRoleOnClosesTheSettingsWithoutAnimationAndWritesThePreferences) {
    // A copy of the list, which keeps both controllers alive while the document drops them from
    // its own.
    std::vector<std::shared_ptr<KlxWindowController>> const windows = file->windowControllers();
    ASSERT_EQ(windows.size(), 2u);
    file->setWindowController(windows[0].get());
    // The preferences are given a value and marked as changed, so the closing has something to
    // write. They are then started afresh and read from the file, so "closing" can only be found
    // again if the file was written.
    Prefs::Initialize();
    Prefs::Get().SetString("LastVersionString", "closing");
    Prefs::Get().HasChanged(true);
    file->closing(windows[0].get());
    Prefs::Initialize();
    Prefs::Get().FromPreferencesFile();
    EXPECT_EQ(Prefs::Get().GetString("LastVersionString"), "closing");
    EXPECT_EQ(file->windowController(), windows[1].get());
    EXPECT_EQ(file->windowControllers().size(), 1u);
    EXPECT_EQ(settings->closes, 1);
    // The settings window saw a duration of 0 as it closed, which is how it goes without
    // animation.
    EXPECT_EQ(settings->closedWithDuration, 0);
    // Only while the window closed.
    EXPECT_GT(AnimationContext::Duration(), 0);
}

// The number of open documents decides, not the number of windows. With two documents open the
// first closing prepares nothing; with one left the next closing prepares the inspector once. That
// closing also takes the last controller, so no main window remains.
TEST_F(DocumentClosing, TheInspectorPreparesToQuitOnlyWhenTheProgramsLastDocumentClosesAWindow) {
    std::vector<std::shared_ptr<KlxWindowController>> const windows = file->windowControllers();
    file->closing(windows[0].get());
    EXPECT_EQ(inspector->preparations, 0);
    open = 1;
    file->closing(windows[1].get());
    EXPECT_EQ(inspector->preparations, 1);
    EXPECT_EQ(file->windowController(), nullptr);
}

// A view about to change its selection asks its document, which ends the inspector's edit.
TEST_F(DocumentClosing, AViewsCancelEditingEndsTheInspectorsEditThroughItsDocument) {
    // Goes through the hypertext's own link to its document, the way a view would reach it.
    file->getHypertext()->GetDocument()->CancelEditing();
    EXPECT_EQ(inspector->endedEdits, 1);
}

TEST_F(DocumentClosing, EachDocumentOwnsAPoolOfItemsThatGoesWithIt) {
    auto other = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    ASSERT_NE(file->recyclingPool(), nullptr);
    EXPECT_NE(file->recyclingPool(), other->recyclingPool());
    // A weak pointer watches the pool without keeping it alive, so it expires only if nothing else
    // still holds the pool after the document has gone.
    std::weak_ptr<RecyclingPool> pool = file->recyclingPool();
    file.reset();
    EXPECT_TRUE(pool.expired());
}

int ItemCount(Gtk::Widget& layer) {
    int count = 0;
    // Hidden children are passed over, so an item that stays in the layer without being shown does
    // not count.
    for (Gtk::Widget* child = layer.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (child->get_visible()) ++count;
    return count;
}

// Real document windows over a document of three notes at the root.
class DocumentWindows : public test::DisplayTest<test::ViewsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base class ends just that function, so the rest of this one has to be left
        // here by hand.
        if (IsSkipped()) return;
        // Installed before any window is made, since the views take their map policies from this
        // maker.
        InstallMapPolicies();
        for (char const* name : {"A", "B", "C"}) notes.push_back(Node::Create(name, document->Root()));
        doc.document = document.get();
        manager.emplace(
            doc,
            [](WindowDocument& document) {
                // Makes real windows, unlike the fixtures above. Settings are not needed here, so
                // the maker after it returns null.
                return GtkDocumentWindow::Make(document, MapServices::Platform());
            },
            [] { return nullptr; });
    }
    void TearDown() override {
        // The controllers go first, so the windows are released before the map policy maker is
        // taken away.
        doc.controllers.clear();
        ViewState::InstallPolicyMaker(ViewState::kMap, {});
    }

    // The cast to a reference throws std::bad_cast if the controller holds another kind of window,
    // which fails the test at once.
    static GtkDocumentWindow& WindowOf(KlxWindowController& controller) {
        return dynamic_cast<GtkDocumentWindow&>(*controller.window());
    }

    // Goes through the same writer that records a view state, so the tests hand over tabs in the
    // form a document would hold.
    TabRequest TabFor(Node* container, bool selected, ViewState::ViewType type = ViewState::kMap) {
        ViewState state;
        state.setParent(container);
        state.setViewType(type);
        return TabElement::Write(state, selected);
    }

    FakeDocument doc;
    std::vector<Node*> notes;
    std::optional<KlxViewManager> manager;
};

TEST_F(DocumentWindows, ADocumentWithoutRecordedWindowsOpensOneOf900By800ShowingTheRootsThreeNotes) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    GtkDocumentWindow& window = WindowOf(*controller);
    // Before it is shown: the virtual screen is smaller than the window.
    int width = 0;
    int height = 0;
    window.get_default_size(width, height);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 800);
    controller->showWindow();
    EXPECT_EQ(controller->parent(), document->Root());
    // The document hears of the loading once, although the window was used before showWindow was
    // called.
    EXPECT_EQ(doc.loads, 1);
    // The view edits the document's history.
    EXPECT_EQ(window.content().map().undoManager(), doc.undo);

    GtkMapShell& shell = window.content().shell();
    // The items appear while the main loop runs, so the test waits for them up to its patience.
    // Any other number, more or fewer than three, keeps it waiting and then fails.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return ItemCount(shell.itemLayer()) == 3; }, test::kPatience))
        << ItemCount(shell.itemLayer()) << " items shown";
    for (Node* note : notes)
        EXPECT_TRUE(window.content().map().GetLayout().Has(note)) << NodeFacade(note).Name();
}

// The divider is placed before the window first has a size: the view must still get its share,
// and keep it through every switch of view type.
TEST_F(DocumentWindows, TheViewSharesTheWindowWithTheTextPaneThroughEverySwitchOfView) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    GtkDocumentWindow& window = WindowOf(*controller);
    controller->showWindow();
    Gtk::Paned& paned = window.content().paned();
    // Before the window is laid out the width is 0, and the comparisons below would mean nothing.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return paned.get_width() > 0; }, test::kPatience));
    // Starts with the type the window already has and comes back to it at the end, so both a
    // switch to the same view and a return from the others are covered.
    for (char const* become : {"becomeMap:", "becomeOutline:", "becomeChart:", "becomeTreemap:", "becomeMap:"}) {
        EXPECT_TRUE(controller->perform(become)) << become;
        // The condition can never hold, so this simply runs the main loop for 50 milliseconds,
        // giving the switched view time to be laid out.
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
        int const width = paned.get_width();
        // The divider must stay within the middle half. In a window 900 wide, its position has to
        // lie above 225 and below 675.
        EXPECT_GT(paned.get_position(), width / 4) << become;
        EXPECT_LT(paned.get_position(), width * 3 / 4) << become;
        EXPECT_GT(window.content().shell().widget().get_width(), width / 4) << become;
    }
}

TEST_F(DocumentWindows, EachWindowTakesItsRecordedFrameAndRecordedTabsWinOverTheRoot) {
    // The requests are taken in order, one for each new window: 700, then 800, then 1000 wide. The
    // third also has two tabs, of which the second is marked as selected.
    doc.windows.windows = {
        WindowRequest{SRect(0, 0, 700, 500), false, {}}, WindowRequest{SRect(0, 0, 800, 600), false, {}},
        WindowRequest{SRect(0, 0, 1000, 700), false, {TabFor(notes[0], false), TabFor(notes[1], true)}}};
    std::vector<std::shared_ptr<KlxWindowController>> controllers;
    for (int i = 0; i < 3; ++i) controllers.push_back(manager->newWindowFor(nullptr));

    std::vector<int> widths;
    for (auto const& controller : controllers) {
        int width = 0;
        int height = 0;
        // The default size is read because these windows have not been shown and so have no size
        // of their own yet.
        WindowOf(*controller).get_default_size(width, height);
        widths.push_back(width);
    }
    EXPECT_EQ(widths, std::vector<int>({700, 800, 1000}));
    EXPECT_EQ(controllers[0]->parent(), document->Root());
    // The selected recorded tab is shown: the root was never set.
    EXPECT_EQ(controllers[2]->parent(), notes[1]);
    EXPECT_EQ(controllers[2]->exportTabs().size(), 2u);
}

// A view state that is passed in decides the container, so the window opens on the third note and
// not on the root.
TEST_F(DocumentWindows, AWindowForAViewStateShowsItsContainerInOneTab) {
    ViewState state;
    state.setParent(notes[2]);
    state.setViewType(ViewState::kMap);
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(&state);
    EXPECT_EQ(controller->parent(), notes[2]);
    EXPECT_EQ(controller->exportTabs().size(), 1u);
}

// The view does not make the window itself: the request goes up to the document, and the fake
// records the container it was asked for.
TEST_F(DocumentWindows, TheViewAsksItsDocumentForANewWindowOnAViewState) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    ViewState state;
    state.setParent(notes[1]);
    state.setViewType(ViewState::kOutline);
    WindowOf(*controller).content().map().newWindowFor(&state);
    EXPECT_EQ(doc.windowsFor, std::vector<Node*>{notes[1]});
}

// The link works both ways. A command that changes the view moves the segment, and a segment made
// active changes the view.
TEST_F(DocumentWindows, TheToolbarShowsTheViewTypeAndItsSegmentsChooseIt) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    GtkDocumentWindow& window = WindowOf(*controller);
    GtkMapToolbar& toolbar = window.toolbar();
    EXPECT_EQ(window.get_titlebar(), &toolbar);
    EXPECT_EQ(toolbar.selectedSegment(), ViewState::kMap);
    EXPECT_TRUE(controller->perform("becomeOutline:"));
    EXPECT_EQ(toolbar.selectedSegment(), ViewState::kOutline);

    // Activating the toggle stands for the user's click on it.
    toolbar.segment(ViewState::kTimeline).set_active(true);
    EXPECT_EQ(window.content().map().viewState()->viewType(), ViewState::kTimeline);
    EXPECT_EQ(toolbar.selectedSegment(), ViewState::kTimeline);

    // A window whose recorded tab is a chart shows so from the start.
    doc.windows.windows = {
        WindowRequest{},
        WindowRequest{SRect(0, 0, 800, 600), false, {TabFor(notes[0], true, ViewState::kChart)}}};
    std::shared_ptr<KlxWindowController> recorded = manager->newWindowFor(nullptr);
    EXPECT_EQ(WindowOf(*recorded).toolbar().selectedSegment(), ViewState::kChart);
}

// The result of perform tells whether anyone took the command: true for a change of view, false
// for a name that neither the window nor its view knows.
TEST_F(DocumentWindows, ViewCommandsReachTheViewsControllerAndUnknownOnesAreRefused) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    EXPECT_TRUE(controller->perform("becomeOutline:"));
    EXPECT_EQ(WindowOf(*controller).content().map().viewState()->viewType(), ViewState::kOutline);
    EXPECT_FALSE(controller->perform("noSuchCommand:"));
}

TEST_F(DocumentWindows, TheViewsCommandsReachTheDocumentsExportsAndTextWindows) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    MenuItem html = MenuItem::Titled("", "exportHTML:");
    // The document has no exports yet, so the item is known but disabled. Once the exports are
    // there and free to start, the same item becomes enabled.
    EXPECT_EQ(controller->validateMenuItem(html), false);
    FakeExports exports;
    doc.exports = &exports;
    EXPECT_EQ(controller->validateMenuItem(html), true);

    // The text window command works on the selected note, so one has to be selected first.
    WindowOf(*controller).content().controller().select(notes[1]);
    EXPECT_TRUE(controller->perform("textWindow:"));
    EXPECT_EQ(doc.textWindows, std::vector<Node*>{notes[1]});
}

// The answer has three values: true or false when the controller or its view knows the item, and
// nullopt when the question is left to the document. Validating can also rewrite the title, as the
// tab item shows.
TEST_F(DocumentWindows, MenuItemsAreDisabledWithoutAHypertextAndTheTabItemFollowsTheStrip) {
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    MenuItem next = MenuItem::Titled("Next Tab", "nextTab:");
    EXPECT_EQ(controller->validateMenuItem(next), true);
    // What neither it nor the view answers is left to the document.
    MenuItem undo = MenuItem::Titled("Undo", "undo:");
    EXPECT_EQ(controller->validateMenuItem(undo), std::nullopt);

    MenuItem tabs = MenuItem::Titled("", "toggleCorvelBar:");
    EXPECT_EQ(controller->validateMenuItem(tabs), true);
    EXPECT_EQ(tabs.title, "Hide Tabs");
    EXPECT_TRUE(controller->perform("toggleCorvelBar:"));
    // Called for its effect on the title; hiding the strip turned "Hide Tabs" into "Show Tabs".
    controller->validateMenuItem(tabs);
    EXPECT_EQ(tabs.title, "Show Tabs");

    // Without a hypertext the controller answers false for each of these itself. Even "undo:",
    // which it left to the document above, is now refused.
    doc.document = nullptr;
    for (char const* action : {"nextTab:", "previousTab:", "toggleCorvelBar:", "expandAll:", "undo:"}) {
        MenuItem item = MenuItem::Titled("", action);
        EXPECT_EQ(controller->validateMenuItem(item), false) << action;
        EXPECT_FALSE(item.enabled) << action;
    }
}

// The window's closing makes the document drop its controller, and the controller then reports
// from its end that it is closed. The test holds a weak pointer only, since a strong one would
// keep the controller alive and that second report would not come.
TEST_F(DocumentWindows, ClosingAWindowTellsTheDocumentThenTheGoneControllerTellsItClosed) {
    std::weak_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    controller.lock()->showWindow();
    WindowOf(*controller.lock()).close();
    // The closing may finish later in the main loop, so the test waits for the controller to be
    // gone before it reads the counts.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return controller.expired(); }, test::kPatience));
    EXPECT_EQ(doc.closings, 1);
    EXPECT_EQ(doc.closeds, 1);
    EXPECT_TRUE(doc.controllers.empty());
}

// Follows the text both ways: a selection in the map loads the note's text into the buffer, and an
// edit in the buffer is stored in the selected note. Both may take a turn of the main loop, hence
// the waiting after each step.
TEST_F(DocumentWindows, SelectingANoteLoadsItsTextIntoThePaneBesideTheViewAndTypingThereReachesTheNote) {
    NodeText(notes[0]).SetText("Alpha");
    NodeText(notes[1]).SetText("Beta");
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    controller->showWindow();
    GtkMapWindow& content = WindowOf(*controller).content();
    // The text tabs are the first child of the box at the end side of the divider. Both casts are
    // checked, so a changed layout of the window fails here with a plain message.
    auto* place = dynamic_cast<Gtk::Box*>(content.paned().get_end_child());
    ASSERT_NE(place, nullptr);
    auto* tabs = dynamic_cast<GtkTextTabs*>(place->get_first_child());
    ASSERT_NE(tabs, nullptr) << "no text tabs beside the view";
    GtkTextPane& pane = tabs->textPane();
    auto buffer = pane.textView().get_buffer();

    content.map().selectTextTab(KlxTextTabs::kText);
    EXPECT_EQ(tabs->get_current_page(), KlxTextTabs::kText);
    content.map().select(notes[1]);
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return buffer->get_text() == "Beta"; }, test::kPatience))
        << buffer->get_text();
    EXPECT_EQ(pane.title(), "B");

    // The cursor goes to the end so that " two" is added after "Beta". The interactive insertion
    // behaves like typing and respects whether the text can be edited, which replacing the whole
    // text would not do.
    buffer->place_cursor(buffer->end());
    buffer->insert_interactive_at_cursor(" two");
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return NodeText(notes[1]).GetText() == "Beta two"; }, test::kPatience))
        << NodeText(notes[1]).GetText();
    // The edit must reach the selected note alone.
    EXPECT_EQ(NodeText(notes[0]).GetText(), "Alpha");

    // Another note replaces the text; the first keeps what was typed into it.
    content.map().select(notes[0]);
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return buffer->get_text() == "Alpha"; }, test::kPatience))
        << buffer->get_text();
    // Loading "Alpha" also changes the buffer, and that change must not be written back to the
    // note shown before.
    EXPECT_EQ(NodeText(notes[1]).GetText(), "Beta two");
}

// The document object makes, owns and lets go of its real windows.
TEST_F(DocumentWindows, AFileOfThreeNotesAtTheRootOpensOneWindowShowingThreeTitledItems) {
    std::string const path = test::TestData("documents/three-notes.klx").string();
    // The program's own attributes, as a read file needs them.
    DocumentServices::Install(std::make_shared<DocumentServices>());
    auto file = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    KlxReadError error;
    ASSERT_TRUE(file->readFromURL(path, kKelpforgeDocument, &error)) << error.message;
    int lastWindowGone = 0;
    // Counts the calls, so a handler that ran twice would be noticed too.
    file->setLastWindowHandler([&] { ++lastWindowGone; });
    file->makeWindowControllers(
        [](WindowDocument& document) { return GtkDocumentWindow::Make(document, MapServices::Platform()); });
    file->showWindows();
    ASSERT_EQ(file->windowControllers().size(), 1u);
    // Held weakly, so the test can see the controller go when its window closes.
    std::weak_ptr<KlxWindowController> controller = file->windowControllers()[0];
    GtkDocumentWindow& window = WindowOf(*controller.lock());
    Node* root = file->getHypertext()->Root();
    EXPECT_EQ(controller.lock()->parent(), root);

    GtkMapShell& shell = window.content().shell();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return ItemCount(shell.itemLayer()) == 3; }, test::kPatience))
        << ItemCount(shell.itemLayer()) << " items shown";
    std::vector<std::string> titles;
    // Checks the children against the layout and collects their names in the order of the
    // document, which the expected list has to match.
    NodeFacade(root).ApplyToChildren([&](Node* note) {
        EXPECT_TRUE(window.content().map().GetLayout().Has(note));
        titles.push_back(note->Name());
    });
    EXPECT_EQ(titles, std::vector<std::string>({"Kelp", "Weft", "Wander"}));

    // Its window closing lets the controller go and closes the document, which then says so.
    window.close();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return lastWindowGone == 1; }, test::kPatience));
    EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(file->windowControllers().empty());
    EXPECT_TRUE(file->Closing());
}

// Counts the layouts of each container over every copy of the policy the views make.
class CountingMapLayout : public MapLayoutPolicy {
public:
    using Counts = std::map<Node const*, int>;
    explicit CountingMapLayout(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
    // The copy takes over the pointer to the counts, so the clones add to one map and the total
    // covers the views' own copies of the policy.
    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<CountingMapLayout>(*this); }
    void DoLayout(Node* container) override {
        // Counted before the real layout runs, which still happens, so the views behave as usual.
        ++(*counts_)[container];
        MapLayoutPolicy::DoLayout(container);
    }

private:
    std::shared_ptr<Counts> counts_;
};

// The window lays out the container it opens on once, and a note lying wholly under a larger
// opaque note stacked above it gets no item from the start.
TEST_F(DocumentWindows, AFileOpensLaidOutOnceWithoutAnItemForANoteWhollyUnderAnother) {
    auto layouts = std::make_shared<CountingMapLayout::Counts>();
    // Has to be in place before the file opens, because the policies are made along with the
    // views. It replaces the maker from SetUp and is cleared in TearDown.
    ViewState::InstallPolicyMaker(ViewState::kMap, [layouts] {
        return ViewState::Policies{std::make_shared<MapDrawingPolicy>(), std::make_shared<CountingMapLayout>(layouts)};
    });
    DocumentServices::Install(std::make_shared<DocumentServices>());
    auto file = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    KlxReadError error;
    ASSERT_TRUE(file->readFromURL(test::TestData("documents/stacked.klx").string(), kKelpforgeDocument, &error))
        << error.message;
    file->makeWindowControllers(
        [](WindowDocument& document) { return GtkDocumentWindow::Make(document, MapServices::Platform()); });
    file->showWindows();
    ASSERT_EQ(file->windowControllers().size(), 1u);
    GtkDocumentWindow& window = WindowOf(*file->windowControllers()[0]);
    Node* root = file->getHypertext()->Root();
    // The root's first child is the covered note. Its name is checked so that a changed test file
    // fails here and not in the expectations about items.
    Node* cellar = root->Son();
    ASSERT_EQ(NodeFacade(cellar).Name(), "Cellar");
    EXPECT_EQ((*layouts)[root], 1);

    GtkMapShell& shell = window.content().shell();
    KlxMap& map = window.content().map();
    // Waiting for the first item is not enough, since a second could still follow. The next line
    // therefore runs the main loop for another half second before the count is taken.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return ItemCount(shell.itemLayer()) > 0; }, test::kPatience));
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(ItemCount(shell.itemLayer()), 1);
    // The covered note has layout information but no item installed; its brother above it has one.
    EXPECT_FALSE(map.InfoFor(cellar)->Installed());
    EXPECT_TRUE(map.InfoFor(cellar->Brother())->Installed());
    // The waiting and the making of items must not have caused another layout of the root.
    EXPECT_EQ((*layouts)[root], 1);
    // The window is closed and its controller let go while the document still exists.
    window.close();
    test::PumpMainLoopUntil([&] { return file->windowControllers().empty(); }, test::kPatience);
}

// The recorded tabs are restored once as the window loads: the selected tab's container is laid
// out once and the root never.
TEST_F(DocumentWindows, AWindowRestoresItsRecordedTabsOnceLayingOutTheSelectedContainerOnce) {
    auto layouts = std::make_shared<CountingMapLayout::Counts>();
    // Replaces the map policies before the window is made, so that its first layout is already
    // counted.
    ViewState::InstallPolicyMaker(ViewState::kMap, [layouts] {
        return ViewState::Policies{std::make_shared<MapDrawingPolicy>(), std::make_shared<CountingMapLayout>(layouts)};
    });
    // As saved: each tab with the scale it was shown at.
    std::vector<TabRequest> tabs;
    // Two tabs on two containers, the second one selected. Just the second should be laid out,
    // since the first is not on view.
    for (Node* container : {notes[0], notes[1]}) {
        ViewState state;
        state.setParent(container);
        state.setViewType(ViewState::kMap);
        state.setScale(KlxMap::kDefaultScale);
        tabs.push_back(TabElement::Write(state, container == notes[1]));
    }
    doc.windows.windows = {WindowRequest{SRect(0, 0, 1000, 700), false, tabs}};
    std::shared_ptr<KlxWindowController> controller = manager->newWindowFor(nullptr);
    EXPECT_EQ(controller->parent(), notes[1]);
    EXPECT_EQ(controller->exportTabs().size(), 2u);
    EXPECT_EQ((*layouts)[notes[1]], 1);
    // Looking up a container that was never laid out adds it with a count of 0, so the root needs
    // no entry of its own beforehand.
    EXPECT_EQ((*layouts)[document->Root()], 0);
}

// A second window on a view state takes the items the first gave back: the document's windows
// share one pool, which goes with the document.
TEST_F(DocumentWindows, TheWindowsOfADocumentShareItsPoolOfItemsWhichGoesWithIt) {
    DocumentServices::Install(std::make_shared<DocumentServices>());
    auto file = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    ASSERT_TRUE(
        file->readFromURL(test::TestData("documents/three-notes.klx").string(), kKelpforgeDocument, nullptr));
    file->makeWindowControllers(
        [](WindowDocument& document) { return GtkDocumentWindow::Make(document, MapServices::Platform()); });
    file->showWindows();
    std::shared_ptr<KlxWindowController> first = file->windowControllers()[0];
    GtkMapShell& firstShell = WindowOf(*first).content().shell();
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return ItemCount(firstShell.itemLayer()) == 3; }, test::kPatience));
    std::weak_ptr<RecyclingPool> pool = file->recyclingPool();

    Node* root = file->getHypertext()->Root();
    // The first child of the root. It has no children itself, as the wait for 0 items confirms, so
    // moving the first window onto it empties the map.
    Node* empty = nullptr;
    NodeFacade(root).ApplyToChildren([&](Node* note) {
        if (empty == nullptr) empty = note;
    });
    first->setParent(empty);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return ItemCount(firstShell.itemLayer()) == 0; }, test::kPatience));
    // The three items that left the map are now in the pool, ready to be used again.
    EXPECT_EQ(pool.lock()->count(), 3u);

    int shown = 0;
    // Takes over the showing of new windows, so the test can count that the document asks for it
    // once.
    file->setWindowShower([&](KlxWindowController& controller) {
        ++shown;
        controller.showWindow();
    });
    ViewState state;
    state.setParent(root);
    state.setViewType(ViewState::kMap);
    // Unlike the fake, the real document makes the window and adds its controller, which then
    // stands second in the list.
    file->newWindowFor(state);
    ASSERT_EQ(file->windowControllers().size(), 2u);
    std::shared_ptr<KlxWindowController> second = file->windowControllers()[1];
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(second->parent(), root);
    GtkMapShell& secondShell = WindowOf(*second).content().shell();
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return ItemCount(secondShell.itemLayer()) == 3; }, test::kPatience));
    // The second window needed three items and the pool had three. A window with a pool of its own
    // would have left them there.
    EXPECT_EQ(pool.lock()->count(), 0u);

    // The test's own holds on the controllers are given up before the document, so that nothing
    // here keeps the windows, and with them the pool, alive.
    first.reset();
    second.reset();
    file.reset();
    EXPECT_TRUE(pool.expired());
}

// The document of three notes as a file opens it, its window shown; text windows open as in
// the program.
class FileWindows : public DocumentWindows {
protected:
    // Builds on the windows fixture but opens a real document, and the tests use its window rather
    // than one from the fake. Its last step waits until the view has layout information for the
    // note Weft, so that a test can select it straight away.
    void SetUp() override {
        DocumentWindows::SetUp();
        if (IsSkipped()) return;
        DocumentServices::Install(std::make_shared<DocumentServices>());
        file = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
        KlxReadError error;
        ASSERT_TRUE(file->readFromURL(test::TestData("documents/three-notes.klx").string(),
                                      kKelpforgeDocument, &error))
            << error.message;
        file->makeWindowControllers([](WindowDocument& document) {
            return GtkDocumentWindow::Make(document, MapServices::Platform());
        });
        file->showWindows();
        controller = file->windowControllers().at(0);
        // Text windows are opened through program-wide hooks. Without them a request from a view
        // or from a saved file would have nobody to carry it out.
        GtkDocumentWindow::InstallTextWindowOpener();
        GtkDocumentWindow::InstallTextWindowReopener();
        // Looks the note up by name, so the tests do not depend on its place in the file.
        NodeFacade(file->getHypertext()->Root()).ApplyToChildren([this](Node* note) {
            if (note->Name() == "Weft") weft = note;
        });
        ASSERT_NE(weft, nullptr);
        ASSERT_TRUE(
            test::PumpMainLoopUntil([this] { return Map().InfoFor(weft) != nullptr; }, test::kPatience));
    }
    // Clears the hooks first, then empties the member before closing the window, so the fixture
    // does not hold the controller past that statement. The document would otherwise keep waiting
    // for its last controller to go.
    void TearDown() override {
        LayoutInfo::SetTextWindowOpener({});
        KlxDocumentWindowValet::SetTextWindowReopener({});
        // The document closes once its last controller has gone.
        if (controller) std::exchange(controller, nullptr)->window()->performClose();
        EXPECT_TRUE(test::PumpMainLoopUntil([this] { return file->Closing(); }, test::kPatience));
        // Closing, the document closes the windows it keeps.
        EXPECT_TRUE(valet().textWindows().empty());
        EXPECT_TRUE(valet().windows().empty());
        DocumentWindows::TearDown();
    }

    KlxDocumentWindowValet const& valet() const { return file->windowValet(); }
    // Looked up each time through the controller, so it must not be called once TearDown has given
    // the controller up.
    KlxMap& Map() const { return WindowOf(*controller).content().map(); }

    // A saved file opened as the program does: read, its windows made and shown.
    static std::shared_ptr<KlxDocument> Open(std::string const& path) {
        auto opened = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
        KlxReadError error;
        // A failed reading is reported but does not stop the helper, which has a document to
        // return.
        EXPECT_TRUE(opened->readFromURL(path, kKelpforgeDocument, &error)) << error.message;
        opened->makeWindowControllers([](WindowDocument& document) {
            return GtkDocumentWindow::Make(document, MapServices::Platform());
        });
        opened->showWindows();
        return opened;
    }
    static void Close(KlxDocument& opened) {
        // Walks over a copy, because each closing takes a controller out of the document's own
        // list. The copy is gone when the loop ends, so the controllers can go before the document
        // is waited for.
        for (auto const& shown : std::vector(opened.windowControllers())) shown->window()->performClose();
        EXPECT_TRUE(test::PumpMainLoopUntil([&] { return opened.Closing(); }, test::kPatience));
    }

    std::shared_ptr<KlxDocument> file;
    std::shared_ptr<KlxWindowController> controller;
    Node* weft = nullptr;
};

// The valet keeps two accounts: textWindows() lists the open text windows, and windows() holds one
// entry for each note. Two windows for Weft therefore give 2 and 1, and a further one for the note
// inside gives 3 and 2.
TEST_F(FileWindows, TextWindowsOpenFromTheViewAreKeptByTheDocumentAndCloseWithTheirNotesContainer) {
    Map().select(weft);
    EXPECT_TRUE(controller->perform("textWindow:"));
    ASSERT_EQ(valet().textWindows().size(), 1u);
    auto* first = dynamic_cast<GtkTextWindow*>(valet().textWindows()[0]->changeableWindow());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->get_visible());
    EXPECT_EQ(first->get_title(), "Weft");
    EXPECT_EQ(std::string(first->pane().textView().get_buffer()->get_text()), NodeText(weft).GetText());
    EXPECT_EQ(valet().windows().size(), 1u);

    // A second window for the note replaces the first in the record; the first stays open.
    EXPECT_TRUE(controller->perform("textWindow:"));
    EXPECT_EQ(valet().textWindows().size(), 2u);
    EXPECT_EQ(valet().windows().size(), 1u);
    EXPECT_TRUE(first->get_visible());

    // A note inside has a window of its own without a view; deleting the container closes all.
    Node* inside = Node::Create("Inside", weft);
    // Null stands for the view: this window is opened without one, and the document still has to
    // keep it.
    LayoutInfo::OpenTextWindowFor(inside, nullptr);
    EXPECT_EQ(valet().textWindows().size(), 3u);
    EXPECT_EQ(valet().windows().size(), 2u);
    // Takes the container out of the document, which has to close its own two windows as well as
    // that of the note inside. Both accounts must end up empty, so the window that had dropped out
    // of the per-note record is closed too.
    weft->Hide();
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [this] { return valet().textWindows().empty() && valet().windows().empty(); }, test::kPatience));
}

TEST_F(FileWindows, TheFindCommandShowsTheWindowsFindBarWhoseResultRowsOpenTextWindows) {
    GtkFindBar* bar = WindowOf(*controller).findBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->get_reveal_child());
    EXPECT_TRUE(controller->perform("performFindPanelAction:"));
    EXPECT_TRUE(bar->get_reveal_child());

    bar->searchField().set_text("Weft");
    // Emits the signal that the Enter key would send, which starts the search.
    g_signal_emit_by_name(bar->searchField().gobj(), "activate");
    ASSERT_NE(bar->popover(), nullptr);
    EXPECT_TRUE(bar->popover()->get_visible());
    GtkFindPanel& panel = bar->popover()->panel();
    // The rows include headings as well as notes: row 0 is a heading and row 1 is the note Weft.
    EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(panel.resultView().get_model()->gobj())), 3u);

    // A heading's row has no context menu; a note's offers its text window.
    panel.showContextMenu(0, 10, 10);
    EXPECT_FALSE(panel.contextMenu().get_visible());
    panel.showContextMenu(1, 10, 30);
    EXPECT_TRUE(panel.contextMenu().get_visible());
    // The action works on the row whose menu was opened last, here row 1, so the window that opens
    // belongs to Weft.
    panel.activate_action("find.textWindow");
    ASSERT_EQ(valet().textWindows().size(), 1u);
    EXPECT_EQ(valet().textWindows()[0]->note(), weft);

    bar->popover()->popdown();
    // The same command hides the bar when it is already shown.
    EXPECT_TRUE(controller->perform("performFindPanelAction:"));
    EXPECT_FALSE(bar->get_reveal_child());
}

// Saving writes the windows as they are now, not as they were read, and the saved file
// reopens them: the new tab, the window's size and the open text window.
TEST_F(FileWindows, SavingWritesTheWindowsTabsSizeAndTextWindowsOfNowWhichTheSavedFileReopens) {
    // The new tab is compared with the number read from the file, so the test does not depend on
    // how many tabs the file records.
    std::size_t const read = controller->exportTabs().size();
    controller->openTab("outline", weft);
    std::vector<TabRequest> const tabs = controller->exportTabs();
    ASSERT_EQ(tabs.size(), read + 1);
    LayoutInfo::OpenTextWindowFor(weft, nullptr);
    ASSERT_EQ(valet().textWindows().size(), 1u);
    GtkDocumentWindow& window = WindowOf(*controller);
    // The size is saved as well, so the window must have been given one before the document is
    // written.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return window.get_width() > 0; }, test::kPatience));

    std::string const path = (test::TemporaryFolder() / "saved-windows.klx").string();
    KlxReadError error;
    ASSERT_TRUE(file->saveAs(path, &error)) << error.message;

    // The original document stays open, so its window can be compared with the one that was saved.
    std::shared_ptr<KlxDocument> saved = Open(path);
    auto const& windows = saved->recordedWindows().windows;
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_EQ(windows[0].tabs.size(), tabs.size());
    // The reader gives a tab's attributes in its own order.
    auto sorted = [](TabRequest tab) {
        // Sorts the attributes of a copy on both sides, so that just their content is compared and
        // not their order.
        std::ranges::sort(tab.attributes);
        return tab.attributes;
    };
    for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(sorted(windows[0].tabs[i]), sorted(tabs[i]));
    EXPECT_EQ(windows[0].bounds.Width(), window.get_width());
    EXPECT_EQ(windows[0].bounds.Height(), window.get_height());

    ASSERT_EQ(saved->windowControllers().size(), 1u);
    KlxWindowController& reopened = *saved->windowControllers()[0];
    EXPECT_EQ(reopened.exportTabs().size(), tabs.size());
    // The tab opened last was the selected one when the file was saved, so the reopened window
    // shows the outline.
    EXPECT_EQ(WindowOf(reopened).content().map().viewState()->viewType(), ViewState::kOutline);
    ASSERT_EQ(saved->windowValet().textWindows().size(), 1u);
    Node* note = saved->windowValet().textWindows()[0]->note();
    EXPECT_EQ(note->Name(), "Weft");
    // The two notes belong to different documents, so they are matched by identity and not by
    // pointer.
    EXPECT_EQ(note->GetWeftwanderID(), weft->GetWeftwanderID());
    auto* text = dynamic_cast<GtkTextWindow*>(saved->windowValet().textWindows()[0]->changeableWindow());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->get_visible());
    // Shown again, the document opens no second one.
    saved->showWindows();
    EXPECT_EQ(saved->windowValet().textWindows().size(), 1u);
    Close(*saved);
}

TEST_F(FileWindows, ARecordedTextWindowWhoseNoteIsGoneIsLoggedAndNotReopened) {
    LayoutInfo::OpenTextWindowFor(weft, nullptr);
    std::string text = file->dataOfType();
    std::string const recorded = "ID=\"" + std::to_string(weft->GetWeftwanderID()) + "\"";
    // The note's identity also stands on its own item, so the search begins at the list of utility
    // windows. If that list is absent, the inner search gives npos, the outer one then finds
    // nothing either, and the assertion fails.
    std::size_t const at = text.find(recorded, text.find("<utilityWindows"));
    ASSERT_NE(at, std::string::npos) << text;
    // No note of the file has this identity, so the record now points to a note that does not
    // exist.
    text.replace(at, recorded.size(), "ID=\"999999\"");
    std::string const path = (test::TemporaryFolder() / "gone-note.klx").string();
    std::ofstream(path) << text;

    // Started before the document is opened, since the message is written while its windows are
    // being restored.
    test::LogCapture log;
    std::shared_ptr<KlxDocument> opened = Open(path);
    EXPECT_TRUE(log.Contains("Unable to reopen text window: has its note been deleted?"));
    EXPECT_TRUE(opened->windowValet().textWindows().empty());
    // The lost text window does not keep the document's main window from opening.
    EXPECT_EQ(opened->windowControllers().size(), 1u);
    Close(*opened);
}

}  // namespace
}  // namespace weft
