/*
 * Drives KlxMapViewController mostly through the map it is attached to: keys, clicks, selectors
 * and wheel events go in at the view, and the tests read what came out. Fakes stand in for the
 * controller's helpers, and many of them write to one shared call log, so the order of entries is
 * the order of effects. The ViewController fixture builds the map first, then the controller,
 * joins the two and empties the log before a test starts. Undo is checked through the controller's
 * own manager, and delays through a clock that the tests move by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/notes/NodeCreateAction.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/MapCoordinator.h"
#include "controllers/Typer.h"
#include "controllers/commands/CommandPanels.h"
#include "controllers/commands/CommandSender.h"
#include "controllers/linking/KlxLinkWidgetDrag.h"
#include "formats/settings/Prefs.h"
#include "foundation/menus/Menu.h"
#include "model/edits/LAction.h"
#include "model/links/CLink.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodePosition.h"
#include "platform/UndoManager.h"
#include "tests/support/TestSupport.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/map/links/LinkInfo.h"

namespace weft::test {
namespace {

// Logs the calls that tests compare and leaves the other overrides silent, because many tests
// compare the whole log and an extra entry would fail them. Hints and told texts are kept as
// values instead of log entries.
class RecordingCoordinator : public MapCoordinator, Logging {
public:
    using Logging::Logging;
    void setMapView(std::shared_ptr<KlxMap> const&) override { Log("coordinator.setMapView"); }
    void willChangeSelection() override {}
    void didChangeSelection() override {}
    void removeHoverView() override {}
    void hideHoverExpression() override { Log("coordinator.hideHoverExpression"); }
    void didSetParent(Node*) override {}
    void didSelectTextTabAtIndex(std::int64_t) override {}
    void needsBackdrop(bool) override {}
    void updateBackdrop(Node*) override { Log("coordinator.updateBackdrop"); }
    void updateBackdrop(Node*, bool) override {}
    // Texts are kept in order and apart from the log, so a test can compare the whole sequence
    // shown, including the final empty text that clears it.
    void tell(std::string const& text) override { told.push_back(text); }
    void willDelete(Node const*) override { Log("coordinator.willDelete"); }
    void updateTabs() override {}
    void splitViewDidResize() override {}
    double splitViewRatio() const override { return 0.5; }
    void showHints(bool flag) override { hints = flag; }
    void updateViewState(ViewState*) override {}
    void viewStateHasChanged(ViewState*) override {}
    void willRestoreViewState(ViewState&) override {}
    void useAttributeBrowser(bool) override {}
    void updateAttributeBrowser() override {}
    Node* attributeBrowserNodeAt(SPoint const&) const override { return nullptr; }
    void updateCurrentThumbnail() override {}
    void showErrors() override {}
    void dontTrackLink() override {}
    void addParkingSpace(KlxParkingSpaceView*) override {}
    void cancelOperation() override { Log("coordinator.cancelOperation"); }
    CorvelView* tabView() const override { return nullptr; }
    void willExport() override { Log("coordinator.willExport"); }
    void becomeMap() override { Log("coordinator.becomeMap"); }
    void becomeOutline() override { Log("coordinator.becomeOutline"); }
    void becomeChart() override { Log("coordinator.becomeChart"); }
    void becomeAttributeBrowser() override { Log("coordinator.becomeAttributeBrowser"); }
    void becomeTimeline() override { Log("coordinator.becomeTimeline"); }
    void becomeTreemap() override { Log("coordinator.becomeTreemap"); }
    void newTab() override { Log("coordinator.newTab"); }
    void nextTab() override { Log("coordinator.nextTab"); }
    void previousTab() override { Log("coordinator.previousTab"); }
    void setSplitViewRatio(double) override { Log("coordinator.setSplitViewRatio"); }
    void performFindPanelAction() override { Log("coordinator.performFindPanelAction"); }
    StampProgress* progressBarView() override { return nullptr; }

    bool hints = false;
    std::vector<std::string> told;
};

// Takes letters, digits and any character once a prefix was begun, as the type-ahead does.
class FakeTyper : public MapTyper, Logging {
public:
    using Logging::Logging;
    bool keyDown(char32_t character) override {
        // A space with nothing typed is refused before anything is stored or logged. That refusal
        // is what lets the controller pass the key to the text pane: a lone space logs
        // "text.switch" and no "typer".
        if (character == U' ' && typed.empty()) return false;
        typed.push_back(character);
        Log("typer");
        return true;
    }
    void clear() override { typed.clear(); }
    // Answers the separate prefix field, which keyDown does not fill; the typed characters are
    // read from typed.
    std::string const& stringValue() const override { return prefix; }
    void setTellable(Tellable* target) override { tellable = target; }

    std::u32string typed;
    std::string prefix;
    Tellable* tellable = nullptr;
};

// Does the drag arithmetic from a remembered start point and keeps the scrolling flag as plain
// storage, so the tests see exactly when the controller turns it on and off.
class FakeDrag : public MapDragPolicy, Logging {
public:
    using Logging::Logging;
    void startDrag(SPoint const& point) override {
        Log("drag.start");
        start = point;
    }
    SPoint drag(SPoint const& point, KlxMap*) override {
        // Start minus current point, so the offset runs against the pointer: from (10, 10) to (40,
        // 10) it is (-30, 0).
        return SPoint(start.x - point.x, start.y - point.y);
    }
    double dragDistance(SPoint const& point) const override {
        // Straight-line distance from the press. BackgroundClicks relies on it: 4.9 still counts
        // as a click and 5 as a drag.
        return std::hypot(point.x - start.x, point.y - start.y);
    }
    bool dragScrolling() const override { return scrolling; }
    void setDragScrolling(bool flag) override { scrolling = flag; }
    Node* dragging() const override { return nullptr; }
    void setDragging(Node*) override {}
    int draggingEntered(DropData const&) override { return 0; }
    bool performDragOperation(DropData const&) override { return false; }
    void concludeDragOperation(DropData const&) override {}
    void draggingExited() override {}

    SPoint start;
    bool scrolling = false;
};

// Logs only its start, which is enough to show that a press on a link widget or during a pop-over
// did not begin a marquee; it never reports itself active.
class FakeMarquee : public MapMarquee, Logging {
public:
    using Logging::Logging;
    void startAt(MouseEvent const&, KlxMap*) override { Log("marquee.start"); }
    void mouseDragged(MouseEvent const&, KlxMap*) override {}
    void mouseUp(MouseEvent const&, KlxMap*) override {}
    bool active() const override { return false; }
    void draw(DC&) override {}
};

class FakeTextPane : public MapTextPane, Logging {
public:
    using Logging::Logging;
    void switchToTextPane() override { Log("text.switch"); }
    // Set by a test to make Return follow a link instead of creating a note.
    bool isReading() const override { return reading; }
    void attributesHaveChanged() override {}

    bool reading = false;
};

// Keeps the notes reported as created, in order and without owning them, so a test can count the
// reports as well as reach the new note.
class RecordingHelper : public MapCommandHelper {
public:
    void didCreate(Node* note) override { created.push_back(note); }
    std::vector<Node*> created;
};

// Map points are view points moved by (100, 200); the linkable note is the one given.
class OffsetGeometry : public MapGeometry {
public:
    // The two shifts differ, so swapped axes or a point left in view coordinates give a wrong
    // result instead of passing by chance.
    SPoint mapPointFor(SPoint const& point) const override { return SPoint(point.x + 100, point.y + 200); }
    SPoint screenPointFor(SPoint const& point) const override { return point; }
    Node* nodeAtScreen(SPoint const&, NodeVector const&) const override { return nullptr; }
    // Ignores the point: a test decides what a link drag is released over by setting linkable,
    // with null for no note.
    Node* linkableNodeAtScreen(SPoint const&, Node*) const override { return linkable; }
    Node* potentialContainerAt(SPoint const&, NodeVector const&) const override { return nullptr; }

    Node* linkable = nullptr;
};

// Keeps the whole selection in the document, as the map's selector does.
class WholeDocumentSelector : public DocumentSelector {
public:
    WholeDocumentSelector(CallLog* log, Hypertext* document)
        : DocumentSelector(log, document), document_(document) {}
    // Both overrides change the document's real selection, so the tests can read back selected
    // notes and see undo restore them.
    void select(Node* note, bool extend) override { NodeSelection(note).Select(extend); }
    void clearSelection() override { document_->Selection()->ClearSelection(); }

private:
    Hypertext* document_;
};

// Answers one record for every point, remembering where it was asked.
class OneHitPolicy : public IndentingLayoutPolicy {
public:
    // Takes addresses of the test's own variables, not values. The test can therefore change the
    // answer after the policy is installed, and those variables must outlive the policy and its
    // clones.
    explicit OneHitPolicy(LayoutInfo** hit, SPoint* asked)
        : IndentingLayoutPolicy(false), hit_(hit), asked_(asked) {}
    // The copy holds the same two addresses, so a clone gives the same answer and reports the
    // asked point to the same place.
    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<OneHitPolicy>(*this); }
    // May write although it is const: the pointer member is constant here, not the point it refers
    // to.
    LayoutInfo* NodeHitBy(Node const*, SPoint const& point) const override {
        *asked_ = point;
        return *hit_;
    }

private:
    LayoutInfo** hit_;
    SPoint* asked_;
};

// A command that logs its selector and whether a contextual menu chose it.
class Probe : public KlxMapViewControllerAction {
public:
    Probe(Actionable* controller, std::string_view selector, CallLog* log, bool enabled = true)
        : KlxMapViewControllerAction(controller), selector_(selector), log_(log), enabled_(enabled) {}
    std::string_view selectorString() const override { return selector_; }
    // The fixed answer lets a test tell a command's own refusal from the controller's general
    // rules.
    bool validateMenuItem(MenuItem&) override { return enabled_; }
    void doCommand(CommandSender const*) override {
        // The flag is read while the command runs. The controller clears it afterwards, so this is
        // the moment that proves a command can still see it.
        log_->push_back(std::string(selector_) + (controller()->usingContextualMenu() ? "(contextual)" : ""));
    }

private:
    // A view, not a copy: the text must outlive the probe. The tests pass string literals, which
    // do.
    std::string_view selector_;
    CallLog* log_;
    bool enabled_;
};

// The link browser, remembering where it opened and at which link.
class FakeLinkBrowser : public LinkBrowser {
public:
    void forIn(Node* subject, PanelAnchor const&) override { opened.push_back(subject); }
    void setMapView(KlxMap*) override {}
    // A null link clears the remembered one, so selected never keeps the link of an earlier call.
    void select(LinkInfo* link) override { selected = link != nullptr ? link->GetLink() : nullptr; }

    std::vector<Node*> opened;
    Link* selected = nullptr;
};

// Only the link browser: no other panel opens from the map's input.
class LinkBrowserPanels : public MapPanels {
public:
    // Hands out the same browser each time, so what it recorded is still there when the test
    // looks. The other panels are null.
    std::shared_ptr<LinkBrowser> linkViewController() override { return browser; }
    std::shared_ptr<InfoPanel> infoController() override { return nullptr; }
    std::shared_ptr<NotePanel> summaryViewEditor() override { return nullptr; }
    std::shared_ptr<NotePanel> roadmapController() override { return nullptr; }
    std::shared_ptr<NotePanel> explodeController() override { return nullptr; }
    std::shared_ptr<NotePanel> timelineSettingsViewController() override { return nullptr; }
    std::shared_ptr<NotePanel> backgroundEditor() override { return nullptr; }
    std::shared_ptr<BadgePanel> badgePicker() override { return nullptr; }
    std::shared_ptr<NotePanel> gridEditor() override { return nullptr; }

    std::shared_ptr<FakeLinkBrowser> browser = std::make_shared<FakeLinkBrowser>();
};

// Joins a real map and a real controller over the fakes. A test acts on the map or on vc and then
// reads log, the document or the undo manager.
class ViewController : public ItemsTest {
protected:
    void SetUp() override {
        MapParts parts;
        auto offsets = std::make_unique<OffsetGeometry>();
        geometry = offsets.get();
        parts.geometry = std::move(offsets);
        // Replaces the default selector, since the selection tests need notes that are really
        // selected in the document.
        parts.selector = std::make_unique<WholeDocumentSelector>(&log, document.get());
        auto animator = std::make_unique<RecordingLinkAnimator>(&log);
        links = animator.get();
        parts.linkAnimator = std::move(animator);
        MakeMap(std::move(parts));
        KlxMapViewControllerParts helpers;
        helpers.services = services.Make();
        auto coordinating = std::make_unique<RecordingCoordinator>(&log);
        // The plain pointer is taken before ownership moves to the controller. The same is done
        // for typer and drag, so all three are valid only as long as this controller lives.
        coordinator = coordinating.get();
        helpers.coordinator = std::move(coordinating);
        auto typing = std::make_unique<FakeTyper>(&log);
        typer = typing.get();
        helpers.typer = std::move(typing);
        auto dragging = std::make_unique<FakeDrag>(&log);
        drag = dragging.get();
        helpers.dragPolicy = std::move(dragging);
        helpers.marquee = std::make_unique<FakeMarquee>(&log);
        // These three are passed by address and stay the fixture's own, so they must outlive the
        // controller.
        helpers.textPane = &textPane;
        helpers.commandHelper = &helper;
        helpers.panels = &panels;
        // Opens nothing: it keeps the record and the requester, so the test can answer later in
        // the user's place. The undo manager offered is not used.
        helpers.openLinkPopover = [this](LinkRecord const& record, std::shared_ptr<LinkRequester> requester,
                                         std::weak_ptr<platform::UndoManager>) {
            // A copy, so the record can still be read and answered after the call that passed it
            // has returned.
            popovers.push_back(record);
            this->requester = std::move(requester);
        };
        // The pane's name becomes part of the entry, so Enter set to open the action pane shows as
        // "inspector:action".
        helpers.openInspector = [this](std::string const& pane) { log.push_back("inspector:" + pane); };
        // Builds a real creation action, named "untitled", from the request's parent, selected
        // note and actor, so creation, undo and redo run on the real document.
        helpers.noteCreator = [](NoteCreatorRequest const& request) -> std::unique_ptr<LAction> {
            return std::make_unique<NodeCreateAction>("untitled", request.viewParent, request.selected,
                                                      request.actor);
        };
        vc = std::make_unique<KlxMapViewController>(std::move(helpers));
        // Attaching the map logs calls of its own; clearing the log comes last so that tests start
        // from an empty one.
        vc->setMapView(map);
        log.clear();
    }

    // Commands that log their selectors, for the selectors given.
    // The controller's commands become probes alone: the program's own families stay out.
    void Probes(std::vector<std::string_view> const& selectors) {
        // Empties the list first, so that a selector without a probe has no command at all. The
        // controller still answers such a selector, but nothing is logged for it.
        vc->actions().setActions({});
        for (auto selector : selectors) vc->actions().add(std::make_unique<Probe>(vc.get(), selector, &log));
    }

    // What the controller did, without what the view's own helpers logged.
    CallLog Effects() const {
        CallLog effects;
        // rfind with position 0 can match only at the start, so this drops entries beginning with
        // "selector." or "valet." and keeps the rest in order.
        for (auto const& call : log)
            if (call.rfind("selector.", 0) != 0 && call.rfind("valet.", 0) != 0) effects.push_back(call);
        return effects;
    }

    // One step of the user's: one entry of the undo history.
    void Step(std::function<void()> const& step) {
        auto undo = vc->undoManager();
        // What is registered before EndGroup is taken back by a single Undo. Two calls of Step
        // therefore need two undos, which the selection test counts on.
        undo->BeginGroup();
        step();
        undo->EndGroup();
    }

    // Names in the order in which the map lists its selected notes, so comparisons check the order
    // too.
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (Node* note : map->selectedNotes()) names.push_back(note->Name());
        return names;
    }

    // These point into objects owned elsewhere: coordinator, typer and drag belong to the
    // controller, links and geometry to the map.
    RecordingCoordinator* coordinator = nullptr;
    RecordingLinkAnimator* links = nullptr;
    OffsetGeometry* geometry = nullptr;
    LinkBrowserPanels panels;
    std::vector<LinkRecord> popovers;
    std::shared_ptr<LinkRequester> requester;
    FakeTyper* typer = nullptr;
    FakeDrag* drag = nullptr;
    // The log lives in the base fixture, which is constructed before this member, so its address
    // is already good here.
    FakeTextPane textPane{&log};
    RecordingHelper helper;
    // Declared last and therefore destroyed first, while the text pane, helper and panels it
    // points to still exist.
    std::unique_ptr<KlxMapViewController> vc;
};

TEST_F(ViewController, ACommandRunsThenTheMenuFlagClearsAndTheDocumentCountsOneChange) {
    Node::Create("A", document->Root());
    Probes({"cut:"});

    // A contextual menu sets the flag as it opens; the command still sees it.
    map->menuTitleFor(SPoint(1, 2), SPoint(3, 4));
    int before = owner->changeCount;
    // Sent to the map and not to the controller, so this also covers the way from the view to the
    // controller.
    EXPECT_TRUE(map->tryToPerform("cut:", nullptr));
    EXPECT_EQ(log, CallLog({"cut:(contextual)"}));
    EXPECT_FALSE(vc->usingContextualMenu());
    EXPECT_EQ(owner->changeCount, before + 1);

    // No command answers "copy:": the flag still clears and the change still counts, once.
    vc->setUsingContextualMenu(true);
    before = owner->changeCount;
    EXPECT_TRUE(map->tryToPerform("copy:", nullptr));
    EXPECT_FALSE(vc->usingContextualMenu());
    EXPECT_EQ(owner->changeCount, before + 1);

    // A selector the controller does not answer goes on along the chain, untouched.
    before = owner->changeCount;
    EXPECT_FALSE(map->tryToPerform("orderFrontColorPanel:", nullptr));
    EXPECT_EQ(owner->changeCount, before);
}

TEST_F(ViewController, TheViewTypeControlSwitchesByItsSegment) {
    // A point other than the origin, so that its clearing by segment 0 can be seen below.
    vc->setMenuPos(SPoint(5, 6));
    // Six segments name view types; 6 and -1 lie outside them. They are still answered with true
    // but switch nothing, so eight sends leave six log entries.
    for (int segment : {0, 1, 2, 3, 4, 5, 6, -1}) {
        CommandSender const control{.title = "", .tag = segment};
        EXPECT_TRUE(map->tryToPerform("selectViewType:", &control));
    }
    EXPECT_EQ(log, CallLog({"coordinator.becomeMap", "coordinator.becomeOutline", "coordinator.becomeChart",
                            "coordinator.becomeAttributeBrowser", "coordinator.becomeTimeline",
                            "coordinator.becomeTreemap"}));
    EXPECT_EQ(vc->menuPos(), SPoint(0, 0));

    // Only the map forgets the menu point.
    vc->setMenuPos(SPoint(5, 6));
    EXPECT_TRUE(map->tryToPerform("becomeOutline:", nullptr));
    EXPECT_EQ(vc->menuPos(), SPoint(5, 6));
}

TEST_F(ViewController, MenuItemsFollowTheirCommandElseTheControllersRules) {
    vc->actions().setActions({});
    // The only command present, and disabled: "cut:" tests the command's answer, the other
    // selectors the controller's rules.
    vc->actions().add(std::make_unique<Probe>(vc.get(), "cut:", &log, false));
    Node* a = Node::Create("A", document->Root());
    struct Case {
        char const* action;
        Node* shown;
        // Three outcomes: enabled, disabled, or empty when the controller has no say about the
        // selector.
        std::optional<bool> enabled;
    } const cases[] = {
        {"cut:", document->Root(), false},            // the command says no
        {"copy:", document->Root(), true},            // no command: enabled
        {"getInfoParent:", document->Root(), false},  // not at the root
        {"getInfoParent:", a, true},
        {"becomeOutline:", a, true},
        {"orderFrontColorPanel:", a, std::nullopt},  // not the controller's
    };
    for (auto const& c : cases) {
        // The shown container is part of each case: "getInfoParent:" is refused at the root and
        // allowed inside a note.
        map->setParent(c.shown);
        MenuItem item = MenuItem::Titled("item", c.action);
        EXPECT_EQ(map->validateMenuItem(item), c.enabled) << c.action;
    }
    // Without a container shown, nothing is enabled.
    map->setParent(nullptr);
    MenuItem copy = MenuItem::Titled("Copy", "copy:");
    EXPECT_EQ(vc->validateMenuItem(copy), false);
}

TEST_F(ViewController, SelectingIsUndoneUnderSelect) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    Step([&] { vc->select(a); });
    // The second argument extends the selection, so A stays selected; the later call without it
    // replaces A by B.
    Step([&] { vc->select(b, true); });
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "B"}));
    // Without a window the controller keeps an undo manager of its own, always the same.
    auto undo = vc->undoManager();
    EXPECT_EQ(undo, vc->undoManager());
    EXPECT_EQ(undo->UndoActionName(), "Select");
    undo->Undo();
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    // A new step after an undo: it follows on from A alone, so the next two undos give A and then
    // nothing.
    Step([&] { vc->select(b); });
    EXPECT_EQ(Selected(), std::vector<std::string>{"B"});
    undo->Undo();
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    undo->Undo();
    EXPECT_EQ(Selected(), std::vector<std::string>());
}

TEST_F(ViewController, FocusingIsUndoneToTheFormerContainer) {
    Node* a = Node::Create("A", document->Root());
    Step([&] { vc->focusOn(a); });
    EXPECT_EQ(map->parent(), a);
    vc->undoManager()->Undo();
    EXPECT_EQ(map->parent(), document->Root());
    vc->undoManager()->Redo();
    EXPECT_EQ(map->parent(), a);
}

// Every registered command has its action in the widget, which is made from this list.
TEST_F(ViewController, EveryRegisteredCommandIsOneTheControllerAnswers) {
    // Checked in one direction only: a registered class must have its selector in the table, while
    // a selector without a class passes.
    auto const& table = KlxMapViewController::commandSelectors();
    for (auto const& entry : KlxMapViewControllerAction::classes())
        EXPECT_NE(std::find(table.begin(), table.end(), entry.selector), table.end()) << entry.selector;
}

TEST_F(ViewController, HintsShowOnlyAtAnEmptyRoot) {
    vc->updateHints();
    EXPECT_TRUE(coordinator->hints);
    Node* a = Node::Create("A", document->Root());
    vc->updateHints();
    EXPECT_FALSE(coordinator->hints);
    // A has no notes inside, so this shows that emptiness is not enough: the container must also
    // be the root.
    map->setParent(a);
    vc->updateHints();
    EXPECT_FALSE(coordinator->hints);
}

// Turns a short letter code into modifiers, in any order: "ts" holds Control and Shift, and an
// empty text holds nothing. A letter without a meaning here is ignored.
Modifiers Held(char const* keys) {
    std::string const k(keys);
    return Modifiers{.option = k.find('o') != std::string::npos,
                     .command = k.find('c') != std::string::npos,
                     .control = k.find('t') != std::string::npos,
                     .shift = k.find('s') != std::string::npos};
}

TEST_F(ViewController, KeysFollowTheTable) {
    Probes({"previousTab:", "nextTab:", "indentSelectedNotes:", "outdentSelectedNotes:", "moveToEnd:",
            "moveToStart:", "moveDownAndExtendSelection:", "moveUpAndExtendSelection:", "navigateForward:",
            "editName:", "delete:", "deleteForward:"});
    // The meaning of Enter comes from the document's preferences, so they are installed before the
    // loop and rewritten for each case.
    auto prefs = std::make_shared<Prefs>(document.get(), nullptr);
    document->SetChangeablePreferences(prefs);
    // Modifiers: o Option, c Command, t Control, s Shift. Nothing logged: the key went on.
    struct Case {
        std::u32string characters;
        char const* held;
        int enterAction;
        char const* effect;
        // Kept apart from the effect because the two can differ: Enter with action 2 logs nothing
        // and is still taken, while Page Down without Shift logs nothing and goes on.
        bool taken;
    } const cases[] = {
        {U"\t", "ts", 0, "previousTab:", true},
        {U"\t", "t", 0, "nextTab:", true},
        {U"\t", "o", 0, "text.switch", true},
        {U"\t", "", 0, "indentSelectedNotes:", true},
        {std::u32string(1, keys::kBackTab), "s", 0, "outdentSelectedNotes:", true},
        {std::u32string(1, keys::kPageDown), "s", 0, "moveToEnd:", true},
        {std::u32string(1, keys::kPageUp), "s", 0, "moveToStart:", true},
        {std::u32string(1, keys::kPageDown), "", 0, "", false},
        {std::u32string(1, keys::kDownArrow), "s", 0, "moveDownAndExtendSelection:", true},
        {std::u32string(1, keys::kUpArrow), "s", 0, "moveUpAndExtendSelection:", true},
        {std::u32string(1, keys::kEnter), "", 0, "editName:", true},
        {std::u32string(1, keys::kEnter), "", 1, "inspector:action", true},
        {std::u32string(1, keys::kEnter), "", 2, "", true},
        {std::u32string(1, keys::kEnter), "c", 1, "", false},
        {std::u32string(1, keys::kForwardDelete), "", 0, "deleteForward:", true},
        {std::u32string(1, keys::kDelete), "", 0, "delete:", true},
        {U"a", "", 0, "typer", true},
        {U"A", "s", 0, "typer", true},
        {U"\u00e9", "", 0, "typer", true},
        {U"a", "o", 0, "", false},
        {U"a", "c", 0, "", false},
        {U" ", "", 0, "text.switch", true},
        {U"", "", 0, "", false},
    };
    for (auto const& c : cases) {
        log.clear();
        // Without this, the "a" of an earlier case would still be typed and the lone space would
        // join it instead of moving to the text pane.
        typer->clear();
        prefs->SetInteger("EnterKeyAction", c.enterAction);
        bool const taken = map->keyDown(KeyEvent{c.characters, Held(c.held)});
        // An empty effect means an empty log, not an entry with empty text. The comparison is
        // exact, so a second effect of the same key would fail too.
        EXPECT_EQ(log, std::string(c.effect).empty() ? CallLog() : CallLog({c.effect}))
            << static_cast<int>(c.characters.empty() ? 0 : c.characters[0]) << " " << c.held;
        EXPECT_EQ(taken, c.taken) << static_cast<int>(c.characters.empty() ? 0 : c.characters[0]);
    }

    // After a letter, a space joins the type-ahead instead of moving to the text pane.
    log.clear();
    map->keyDown(KeyEvent{U"c", {}});
    map->keyDown(KeyEvent{U" ", {}});
    EXPECT_EQ(typer->typed, U"c ");
    // Both keys went to the type-ahead; a "text.switch" here would mean the space had been judged
    // on its own.
    EXPECT_EQ(log, CallLog({"typer", "typer"}));

    // Return while the text pane reads follows the default link.
    log.clear();
    textPane.reading = true;
    map->keyDown(KeyEvent{U"\r", {}});
    EXPECT_EQ(log, CallLog({"navigateForward:"}));
}

TEST_F(ViewController, TypedLettersShowOnTheBackdropAndAPauseSelectsTheirNoteUndoably) {
    // A controller with the real typer, whose target it is.
    KlxMapViewControllerParts helpers;
    helpers.services = services.Make();
    auto coordinating = std::make_unique<RecordingCoordinator>(&log);
    RecordingCoordinator* backdrop = coordinating.get();
    helpers.coordinator = std::move(coordinating);
    helpers.typer = std::make_unique<Typer>(services.Make());
    // The assignment destroys the fixture's controller together with its fakes, so coordinator,
    // typer and drag must not be used in the rest of this test.
    vc = std::make_unique<KlxMapViewController>(std::move(helpers));
    vc->setMapView(map);
    Node* cat = Node::Create("cat", document->Root());
    // Two notes that share their first letter: "C" fits both and "Ca" only cat. Each gets a frame
    // and is marked visible, since no real layout has run here.
    for (Node* note : {cat, Node::Create("cot", document->Root())}) {
        LayoutInfo* record = map->InfoFor(note, true);
        record->SetFrame(SRect(0, 0, 100, 50));
        record->SetVisible(true);
    }

    map->keyDown(KeyEvent{U"C", {}});
    map->keyDown(KeyEvent{U"a", {}});
    // The backdrop is told the whole prefix after each key, not just the new letter.
    EXPECT_EQ(backdrop->told, (std::vector<std::string>{"C", "Ca"}));
    // Brackets the pause: nothing is selected at 0.7 and the note is at 0.75. The typed "Ca" finds
    // "cat", so case does not matter.
    services.AdvanceTo(0.7);
    EXPECT_EQ(map->selectedNote(), nullptr);
    services.AdvanceTo(0.75);
    EXPECT_EQ(map->selectedNote(), cat);
    EXPECT_EQ(vc->undoManager()->UndoActionName(), "Select");
    // Well after the selection the prefix has run out, and the backdrop is told an empty text to
    // clear it.
    services.AdvanceTo(3);
    EXPECT_EQ(backdrop->told.back(), "");
}

TEST_F(ViewController, ReturnMakesAnUndoableNoteOnceAndTellsTheDocumentAfterwards) {
    Probes({"editName:"});
    Node* a = Node::Create("A", document->Root());
    // The new note must come directly after the selected one, which the ElderBrother check below
    // confirms.
    map->select(a);
    std::vector<Node const*> told;
    view->onAsked = [&told](Node const* note, std::uint64_t) { told.push_back(note); };

    // A menu point left over from earlier, which a note made with Return must not keep.
    vc->setMenuPos(SPoint(40, 50));
    map->keyDown(KeyEvent{U"\r", {}});
    auto undo = vc->undoManager();
    EXPECT_EQ(undo->UndoActionName(), "Create note");
    // Fatal, because front() below may not be called on an empty list.
    ASSERT_EQ(helper.created.size(), 1u);
    Node* made = helper.created.front();
    EXPECT_EQ(made->Name(), "untitled");
    EXPECT_EQ(NodeFacade(made).ElderBrother(), a);
    EXPECT_EQ(Effects(), CallLog({"editName:"}));
    // The old menu point is forgotten: the next note from a menu goes right of the new one.
    NodePosition const position(made);
    // The next point is the new note's right edge plus a gap of 0.5, at the same height: a note at
    // x 3 and 4 wide would give x 7.5.
    EXPECT_EQ(vc->menuPos(),
              SPoint(position.GetDouble("Xpos") + position.GetWidth() + 0.5, position.GetDouble("Ypos")));

    // Made while notices were ignored, the note still reaches the document's other views.
    EXPECT_TRUE(PumpMainLoopUntil([&] { return std::find(told.begin(), told.end(), made) != told.end(); },
                                  std::chrono::seconds(2)));

    // Redo shows the note again without opening its name a second time.
    undo->Undo();
    undo->Redo();
    // Still the single entry from the first creation: neither the undo nor the redo ran the
    // command again.
    EXPECT_EQ(Effects(), CallLog({"editName:"}));
}

TEST_F(ViewController, NoteCreationExpandsACollapsedContainerFirst) {
    Probes({"expand:", "editName:"});
    Node* box = Node::Create("Box", document->Root());
    Node* inside = Node::Create("Inside", box);
    // Gets the layout record for the box so that it can be collapsed before the note inside is
    // reported.
    LayoutInfo* record = map->InfoFor(box, true);
    record->SetExpanded(false);
    vc->setMenuPos(SPoint(0, 0));
    // The false says that the note was not made in the shown container. Its container is then
    // selected before "expand:" runs; the probe expands nothing, so the log ends there without
    // "editName:".
    vc->DidCreate(inside, false);
    EXPECT_EQ(Selected(), std::vector<std::string>{"Box"});
    EXPECT_EQ(Effects(), CallLog({"expand:"}));

    // Made in the shown container: no selection beforehand, no expanding.
    log.clear();
    vc->DidCreate(box, true);
    EXPECT_EQ(Effects(), CallLog({"editName:"}));
}

// One background click: how far right the pointer moves before release, the modifiers in the
// letters of Held, and whether the selection should be gone afterwards.
struct Click {
    double moved;
    char const* held;
    bool deselects;
};

class BackgroundClicks : public ViewController, public ::testing::WithParamInterface<Click> {};

TEST_P(BackgroundClicks, DeselectOnlyWhenThePointerBarelyMoved) {
    Click const c = GetParam();
    Node* a = Node::Create("A", document->Root());
    map->select(a);
    // Press, drag and release carry the same modifiers, as with a key held throughout. The drag is
    // sent even for a distance of 0.
    map->mouseDown(MouseEvent{SPoint(10, 10), Held(c.held)});
    map->mouseDragged(MouseEvent{SPoint(10 + c.moved, 10), Held(c.held)});
    map->mouseUp(MouseEvent{SPoint(10 + c.moved, 10), Held(c.held)});
    EXPECT_EQ(Selected().empty(), c.deselects);
    EXPECT_FALSE(vc->dragScrolling());
    // The menu point is where the pointer was released, in map coordinates: 10 + 4.9 + 100 gives
    // 114.9 across, and 10 + 200 gives 210 down.
    EXPECT_EQ(vc->menuPos(), SPoint(110 + c.moved, 210));
    // The rest concerns the undo step of a deselection, which the other cases do not make.
    if (!c.deselects) return;
    auto undo = vc->undoManager();
    EXPECT_EQ(undo->UndoActionName(), "Select");
    undo->Undo();
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
}

// 4.9 and 5 sit on either side of the limit, with 5 already a drag. The last three do not move at
// all, so there only the modifier keeps the selection.
INSTANTIATE_TEST_SUITE_P(ViewController, BackgroundClicks,
                         ::testing::Values(Click{0, "", true}, Click{4.9, "", true}, Click{5, "", false},
                                           Click{30, "", false}, Click{0, "s", false}, Click{0, "c", false},
                                           Click{0, "o", false}));

TEST_F(ViewController, ABackgroundDoubleClickMakesANoteWhereItWas) {
    Probes({"createNote:"});
    map->mouseDown(MouseEvent{SPoint(7, 8), {}, 2});
    // The second press still begins as an ordinary one, so the drag start and the hiding of the
    // hover text come before the command.
    EXPECT_EQ(log, CallLog({"drag.start", "coordinator.hideHoverExpression", "createNote:"}));
    EXPECT_EQ(vc->menuPos(), SPoint(107, 208));
}

TEST_F(ViewController, ClicksDuringAPopoverAreIgnored) {
    vc->ignoreClicksDuringPopover();
    EXPECT_TRUE(map->ignoreMouseDuringPopover());
    map->mouseDown(MouseEvent{SPoint(7, 8), {}});
    // The press is dropped at the very start: not even a drag begins, and scrolling stays off.
    EXPECT_EQ(log, CallLog());
    EXPECT_FALSE(vc->dragScrolling());

    vc->popoverDismissed();
    map->mouseDown(MouseEvent{SPoint(7, 8), {}});
    EXPECT_EQ(log, CallLog({"drag.start", "coordinator.hideHoverExpression"}));
    // Still on because no release was sent; the press alone turns it on.
    EXPECT_TRUE(vc->dragScrolling());
}

// A link from A to B whose delete widget spans (10, 10)-(26, 26) and info widget (31, 10)-(47, 26).
class LinkWidgetClicks : public ViewController {
protected:
    void SetUp() override {
        // Must run first: it creates the link animator that the lines below fill.
        ViewController::SetUp();
        auto record = std::make_unique<LinkInfo>(link);
        record->deleteWidgetRect = SRect(10, 10, 26, 26);
        record->infoWidgetRect = SRect(31, 10, 47, 26);
        links->links.push_back(std::move(record));
        // One area around both widgets, including the gap between 26 and 31. Which widget is meant
        // comes from hoverWidget, not from this rectangle.
        links->widgetAreas.push_back(SRect(10, 10, 47, 26));
    }

    // Presses the widget at the start, drags through the points and releases at the last.
    void Gesture(unsigned widget, std::vector<SPoint> const& path) {
        // Set by hand, because no pointer movement comes before the press to find the widget. The
        // path must hold at least one point.
        links->links[0]->hoverWidget = widget;
        map->mouseDown(MouseEvent{path.front(), {}});
        // The first point is dragged to as well, so even a path of one point sends a drag between
        // press and release.
        for (SPoint const& point : path) map->mouseDragged(MouseEvent{point, {}});
        map->mouseUp(MouseEvent{path.back(), {}});
    }
    std::size_t LinksFromA() const { return NodeLinks(a).OutboundLinks().size(); }
    // Counts entries equal to the whole text, so a longer call with the same beginning is not
    // included.
    int Count(std::string const& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }

    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    // Members are initialised in the order they are declared, so both notes exist before the link
    // that joins them.
    Link* link = new CLink(document.get(), "", "", a, b);  // the document owns it
};

TEST_F(LinkWidgetClicks, ADeletePressDeletesOnlyWhenReleasedOnTheWidgetAndTheMapHearsEitherWay) {
    struct Case {
        char const* name;
        std::vector<SPoint> path;
        bool deleted;
    };
    // The order matters: the first case must leave the link in place, as the second one deletes
    // it. (18, 18) and (20, 20) lie on the delete widget, (100, 100) outside it.
    for (Case const& c : {Case{"slid off, released outside", {{18, 18}, {100, 100}}, false},
                          Case{"slid off and back", {{18, 18}, {100, 100}, {20, 20}}, true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Gesture(LinkInfo::kDeleteWidget, c.path);
        EXPECT_EQ(LinksFromA(), c.deleted ? 0u : 1u);
        // Exactly once in each case: the map hears of the start and the end even if the link
        // survives.
        EXPECT_EQ(Count("links.setNeedsLayout"), 1);  // the view's willDeleteLinks
        EXPECT_EQ(Count("links.updateLinks"), 1);     // and its didDeleteLinks
        // The press is the widget's: no background drag, scroll or marquee starts.
        EXPECT_EQ(Count("drag.start"), 0);
        EXPECT_FALSE(vc->dragScrolling());
        auto undo = vc->undoManager();
        // A press that ends outside leaves no empty step in the history.
        EXPECT_EQ(undo->CanUndo(), c.deleted);
        if (!c.deleted) continue;
        EXPECT_EQ(undo->UndoActionName(), "Delete link");
        undo->Undo();
        EXPECT_EQ(LinksFromA(), 1u);
    }
}

TEST_F(LinkWidgetClicks, ReleasingOnTheInfoWidgetOpensTheLinkBrowserAtTheLink) {
    map->select(a);
    // Pressed on the widget but released at (100, 100), outside it: the browser stays closed.
    Gesture(LinkInfo::kInfoWidget, {{33, 12}, {100, 100}});
    EXPECT_TRUE(panels.browser->opened.empty());

    Gesture(LinkInfo::kInfoWidget, {{33, 12}, {40, 20}});
    EXPECT_EQ(panels.browser->opened, std::vector<Node*>{a});
    EXPECT_EQ(panels.browser->selected, link);
    // The controller's current link does not outlast the gesture, while the browser keeps its own
    // selection.
    EXPECT_EQ(vc->currentLink(), nullptr);
    // Neither the plain selection through the map nor opening the browser leaves anything to undo.
    EXPECT_FALSE(vc->undoManager()->CanUndo());
}

TEST_F(ViewController, ALinkWidgetDragMakesItsLinkThroughThePopoverAsOneUndoableStep) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    // The same drag twice, first released over nothing and then over B, so the single pop-over
    // below must come from the second.
    for (Node* over : {static_cast<Node*>(nullptr), b}) {
        geometry->linkable = over;
        // This local drag hides the fixture's drag policy of the same name inside the loop.
        KlxLinkWidgetDrag drag(vc->linkTrackerHost(), a, SPoint(5, 5));
        drag.mouseDragged(SPoint(50, 50));
        // Tracking begins with the first drag and ends in createLink, whether or not a link can be
        // made.
        EXPECT_TRUE(vc->isTrackingLink());
        drag.createLink(SPoint(50, 50));
        EXPECT_FALSE(vc->isTrackingLink());
    }
    ASSERT_EQ(popovers.size(), 1u) << "released over no note, nothing is asked";
    EXPECT_TRUE(vc->ignoreClicks()) << "clicks wait while the pop-over is open";
    EXPECT_EQ(popovers[0].source, a);
    EXPECT_EQ(popovers[0].destination, b);
    ASSERT_NE(requester, nullptr);
    // Answers in the place of the pop-over. Until this call no link exists, only the request for
    // one.
    requester->createWebLink(&popovers[0]);
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 1u);
    auto undo = vc->undoManager();
    EXPECT_EQ(undo->UndoActionName(), "Create Link");
    undo->Undo();
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 0u);
}

TEST_F(ViewController, TheMenuClickNoteIsTheValidItemUnderTheContextualClick) {
    Node* note = Node::Create("A", document->Root());
    LayoutInfo* hit = map->InfoFor(note, true);
    SPoint asked;
    // The maker is installed for the view type as a whole, not for this map, and it refers to
    // local variables. It has to be taken out again before the test ends.
    ViewState::InstallPolicyMaker(ViewState::kTreemap, [&hit, &asked] {
        return ViewState::Policies{std::make_shared<PlacedPartsPolicy>(),
                                   std::make_shared<OneHitPolicy>(&hit, &asked)};
    });
    // Comes after the installation, so that the treemap gets its policies from the maker above.
    map->beTreemap();
    vc->setMenuLocal(SPoint(30, 40));
    EXPECT_EQ(vc->menuClickNote(), note);
    // The hit test gets the menu's local point as it is: with the map's shift it would have been
    // (130, 240).
    EXPECT_EQ(asked, SPoint(30, 40));
    // Changes what the installed policy answers, since it holds the address of hit. The null
    // record stands for a click on no item and must give null, not a note.
    hit = LayoutInfo::NullObject;
    EXPECT_EQ(vc->menuClickNote(), nullptr);
    // An empty maker replaces the one holding references to this test's variables, which later
    // tests could otherwise call.
    ViewState::InstallPolicyMaker(ViewState::kTreemap, {});
}

TEST_F(ViewController, AWheelBurstScrollsByDragUntilItSettles) {
    for (double t : {0.0, 0.1, 0.2}) {
        services.AdvanceTo(t);
        // False lets the event go on, so the view still scrolls by itself; the controller only
        // notes that a burst is running.
        EXPECT_FALSE(map->scrollWheel(ScrollEvent{0, 3}));
        EXPECT_TRUE(vc->dragScrolling());
    }
    // The wait runs from the last event, at 0.2: scrolling is still on after 0.14 and off after
    // 0.16. A wait counted from the event at 0.1 would have ended by now.
    services.AdvanceTo(0.34);
    EXPECT_TRUE(vc->dragScrolling());
    // Emptied here so that the redraw found below can only come from the end of the burst.
    log.clear();
    services.AdvanceTo(0.36);
    EXPECT_FALSE(vc->dragScrolling());
    // The burst leaves no timer behind, neither a repeating one nor one for each of its three
    // events.
    EXPECT_TRUE(services.timers.empty());
    // The links held back are drawn; the items drew as the view scrolled, and stay as drawn.
    EXPECT_NE(std::find(log.begin(), log.end(), "surface.setNeedsDisplay"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "valet.redrawItems"), log.end());

    // A controller gone before its timer fires is left alone.
    map->scrollWheel(ScrollEvent{0, 3});
    // Destroyed with the wait still running; moving the clock past its end must not reach the
    // controller that is gone.
    vc.reset();
    services.AdvanceTo(1);
}

}  // namespace
}  // namespace weft::test
