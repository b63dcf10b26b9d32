/*
 * Checks which note each panel command opens its panel for, where the panel is anchored, and when
 * the command is offered. RecordingPanels hands out recording panels that open nothing and add a
 * Shown entry to one shared list, which tests read through Opened. PanelRunner supplies the
 * right-clicked note and the current link, and counts how often a command asks it to ignore
 * clicks. The fixture gives A and B layout records in advance, because a note without one gets no
 * panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/commands/CommandPanels.h"
#include "foundation/menus/Menu.h"
#include "model/links/CLink.h"
#include "model/nodes/NodeSelection.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/links/LinkInfo.h"

namespace weft {
namespace {

// What a panel was shown for and where.
struct Shown {
    std::string panel;
    NodeVector subjects;
    PanelAnchor anchor;
};

// Serves both as the link browser and as the badge picker, and under other names as the simple
// panels too. Its entries go to a list it does not own, so that list has to outlive it.
class RecordingPanel : public LinkBrowser, public BadgePanel {
public:
    RecordingPanel(std::string name, std::vector<Shown>* shown) : name_(std::move(name)), shown_(shown) {}
    // Wraps the single note in a vector, so tests read `subjects` the same way whichever overload
    // was called.
    void forIn(Node* subject, PanelAnchor const& anchor) override {
        shown_->push_back({name_, NodeVector(subject), anchor});
    }
    void forIn(NodeVector const& notes, PanelAnchor const& anchor) override {
        shown_->push_back({name_, notes, anchor});
    }
    // The parameter hides the member of the same name, so `this->` is needed for the assignment.
    void setMapView(KlxMap* map) override { this->map = map; }
    void select(LinkInfo* link) override { selected = link; }

    KlxMap* map = nullptr;
    LinkInfo* selected = nullptr;

private:
    std::string name_;
    std::vector<Shown>* shown_;
};

class RecordingInfoPanel : public InfoPanel {
public:
    explicit RecordingInfoPanel(std::vector<Shown>* shown) : shown_(shown) {}
    void forIn(Node* subject, PanelAnchor const& anchor) override {
        shown_->push_back({"info", NodeVector(subject), anchor});
    }
    void editAgent() override {}

private:
    std::vector<Shown>* shown_;
};

class RecordingPanels : public MapPanels {
public:
    // Keeps the browser as well as returning it, so a test can look at its map and chosen link
    // afterwards. Each call makes a new one, whose `selected` starts as null.
    std::shared_ptr<LinkBrowser> linkViewController() override {
        browser = Make("links");
        return browser;
    }
    std::shared_ptr<InfoPanel> infoController() override { return std::make_shared<RecordingInfoPanel>(&shown); }
    std::shared_ptr<NotePanel> summaryViewEditor() override { return Make("summary"); }
    std::shared_ptr<NotePanel> roadmapController() override { return Make("roadmap"); }
    std::shared_ptr<NotePanel> explodeController() override { return Make("explode"); }
    std::shared_ptr<NotePanel> timelineSettingsViewController() override { return Make("timeline"); }
    std::shared_ptr<NotePanel> backgroundEditor() override { return Make("background"); }
    std::shared_ptr<BadgePanel> badgePicker() override { return Make("badge"); }
    std::shared_ptr<NotePanel> gridEditor() override { return Make("grid"); }

    std::vector<Shown> shown;
    std::shared_ptr<RecordingPanel> browser;

private:
    std::shared_ptr<RecordingPanel> Make(std::string name) {
        // Panels point to `shown`, a member of this object, so the object must stay in place and
        // alive while any panel is in use.
        return std::make_shared<RecordingPanel>(std::move(name), &shown);
    }
};

class PanelRunner : public test::MapRunner {
public:
    using MapRunner::MapRunner;
    // Null until a test sets it, which stands for no right click.
    Node* menuClickNote() const override { return rightClicked; }
    LinkInfo* currentLink() const override { return link; }
    void setCurrentLink(LinkInfo* value) override { link = value; }
    void ignoreClicksDuringPopover() override { ++ignoring; }
    MapPanels* panels() const override { return &recording; }

    Node* rightClicked = nullptr;
    LinkInfo* link = nullptr;
    int ignoring = 0;
    mutable RecordingPanels recording;
};

// The root holds Inner, which holds A (linked to B) and B.
class PanelCommands : public test::CommandsTest {
protected:
    void SetUp() override {
        MakeMap();
        auto panelRunner = std::make_unique<PanelRunner>(map.get());
        // Kept with its concrete type before ownership passes to `runner`, so that tests can set
        // and read the extra fields.
        run = panelRunner.get();
        runner = std::move(panelRunner);
        actions.registerActions(runner.get());
        inner = Node::Create("Inner", document->Root());
        a = Node::Create("A", inner);
        b = Node::Create("B", inner, a);
        new CLink(document.get(), "", "", a, b);
        // Inner is the container on show, so commands that act on the container have a subject
        // other than the root.
        map->setParent(inner);
        for (Node* note : {a, b}) map->InfoFor(note, true);
    }

    void Select(NodeVector const& notes) {
        document->Selection()->ClearSelection();
        notes.Apply([](Node* note) { NodeSelection(note).Select(true); });
    }
    std::vector<Shown> const& Opened() const { return run->recording.shown; }
    // The item starts with the title "Before", so getting that back means validation left the
    // title alone. The answer itself is stored only if the caller passes a pointer.
    std::string Title(char const* selector, bool* enabled = nullptr) {
        MenuItem item = MenuItem::Titled("Before");
        bool const answer = actions.actionFor(Selector::Named(selector))->validateMenuItem(item);
        if (enabled != nullptr) *enabled = answer;
        return item.title;
    }

    PanelRunner* run = nullptr;
    Node* inner = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(PanelCommands, InATreemapThePanelsActOnTheRightClickedNoteElsewhereOnSelectionOrContainer) {
    struct Case {
        char const* selector;
        bool treemap;
        char const* subject;
    };
    Select(NodeVector(a));
    // A is selected and B right-clicked, so the subject tells which of the two was used. In a
    // treemap B is taken except by getInfo:, which stays with the selection; in a map the right
    // click is ignored.
    run->rightClicked = b;
    for (Case const& c :
         {Case{"browseLinks:", true, "B"}, Case{"getInfoParent:", true, "B"}, Case{"roadmap:", true, "B"},
          Case{"getInfo:", true, "A"}, Case{"browseLinks:", false, "A"},
          Case{"getInfoParent:", false, "Inner"}, Case{"roadmap:", false, "A"}}) {
        if (c.treemap)
            map->beTreemap();
        else
            map->beMap();
        // Set again after the view type changes, so each case is sure to start from Inner.
        map->setParent(inner);
        // Emptied for each case, so that entry 0 belongs to the command just run.
        run->recording.shown.clear();
        Run(c.selector);
        ASSERT_EQ(Opened().size(), 1u) << c.selector;
        EXPECT_EQ(Opened()[0].subjects.First()->Name(), c.subject) << c.selector << " treemap " << c.treemap;
    }
    // Seven cases opened seven panels, and each asked once for clicks to be ignored.
    EXPECT_EQ(run->ignoring, 7);
}

TEST_F(PanelCommands, GetInfoIsTitledWithTheSubjectsNameAndRefusedOnTheRoot) {
    bool enabled = false;
    EXPECT_EQ(Title("getInfoParent:", &enabled), "Get Info for: Inner");
    EXPECT_TRUE(enabled);
    map->setParent(a);
    EXPECT_EQ(Title("getInfoParent:"), "Get Info for: A");
    map->setParent(document->Root());
    // The root is refused before any title is set, so the item keeps its own.
    EXPECT_EQ(Title("getInfoParent:", &enabled), "Before");
    EXPECT_FALSE(enabled);

    // Get Info for the selection is a treemap's only.
    map->setParent(inner);
    Select(NodeVector(b));
    EXPECT_EQ(Title("getInfo:", &enabled), "Before");
    EXPECT_FALSE(enabled);
    map->beTreemap();
    EXPECT_EQ(Title("getInfo:", &enabled), "Get Info for: B");
    EXPECT_TRUE(enabled);
}

TEST_F(PanelCommands, EachPanelIsOfferedOnlyWhereItCanAct) {
    struct Case {
        char const* selector;
        NodeVector selection;
        bool enabled;
    };
    NodeVector both(a);
    both.push_back(b);
    // The one link runs from A to B. B is refused the link browser although the link ends there,
    // so an incoming link alone is not enough. The summary table is offered even with nothing
    // selected.
    for (Case const& c :
         {Case{"browseLinks:", NodeVector(a), true}, Case{"browseLinks:", NodeVector(b), false},
          Case{"browseLinks:", NodeVector(), false}, Case{"roadmap:", NodeVector(), false},
          Case{"roadmap:", NodeVector(a), true}, Case{"roadmap:", both, false},
          Case{"explode:", NodeVector(a), true}, Case{"explode:", both, false},
          Case{"editBadge:", NodeVector(b), true}, Case{"editBadge:", both, false},
          Case{"editSummaryTable:", NodeVector(), true}}) {
        Select(c.selection);
        EXPECT_EQ(Enabled(c.selector), c.enabled) << c.selector << " with " << c.selection.size();
    }

    // The view type decides for the timeline settings and the background.
    bool enabled = false;
    EXPECT_EQ(Title("editBackground:", &enabled), "Edit Background…");
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(Enabled("changeSettings:"));
    // A treemap has no background to edit and a timeline has none either, but the timeline is
    // where the settings are offered.
    map->beTreemap();
    EXPECT_FALSE(Enabled("editBackground:"));
    map->beTimeline();
    EXPECT_TRUE(Enabled("changeSettings:"));
    EXPECT_FALSE(Enabled("editBackground:"));
}

TEST_F(PanelCommands, TheSummaryEditorRecordsEditTableWhenItOpensBesideTheItem) {
    a->Set("TableExpression", std::string("$Name"));
    // Gives A an item view for the panel to stand beside; B is left without one for the second
    // half of the test.
    Item(a, SRect(10, 10, 100, 40));
    Select(NodeVector(a));
    Run("editSummaryTable:");
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].panel, "summary");
    EXPECT_EQ(Opened()[0].anchor.item, map->InfoFor(a)->View());
    // Without this the comparison above would also pass if both sides were null.
    EXPECT_NE(Opened()[0].anchor.item, nullptr);
    // Closed without a change, the step is there all the same.
    EXPECT_EQ(runner->undo->UndoActionName(), "Edit Table");
    a->Set("TableExpression", std::string("$Width"));
    // The step was recorded when the editor opened and holds the expression of that moment, so
    // undoing turns $Width back into $Name.
    runner->undo->Undo();
    EXPECT_EQ(a->GetString("TableExpression"), "$Name");

    // Without an item view the panel opens over the map; without a record nothing opens.
    Select(NodeVector(b));
    Run("editSummaryTable:");
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[1].anchor.map, map.get());
    // Created after the fixture made its records, so this note has none, and neither command opens
    // a panel for it.
    Node* unseen = Node::Create("Unseen", a);
    Select(NodeVector(unseen));
    Run("editSummaryTable:");
    Run("explode:");
    EXPECT_EQ(Opened().size(), 2u);
    // Two panels opened and two requests to ignore clicks: the runs that opened nothing did not
    // ask.
    EXPECT_EQ(run->ignoring, 2);
}

TEST_F(PanelCommands, TheLinkBrowserStartsAtTheCurrentLinkOnce) {
    Select(NodeVector(a));
    LinkInfo link;
    // The link is an empty record used only for its address, which is all the test compares.
    LinkInfo* chosen = &link;
    run->link = chosen;
    Run("browseLinks:");
    ASSERT_NE(run->recording.browser, nullptr);
    EXPECT_EQ(run->recording.browser->map, map.get());
    EXPECT_EQ(run->recording.browser->selected, chosen);
    // Handing the link to the browser also clears it on the runner. The second run makes a new
    // browser with nothing selected, so an old click does not come back.
    EXPECT_EQ(run->link, nullptr);
    Run("browseLinks:");
    EXPECT_EQ(run->recording.browser->selected, nullptr);
}

TEST_F(PanelCommands, ContainerPanelsAndTheBadgePickerOpenForTheirSubjects) {
    NodeVector both(a);
    both.push_back(b);
    Select(both);
    Item(a, SRect(10, 10, 100, 40));
    // Run does not depend on the menu's answer: in a map the timeline settings are not offered,
    // nor is the badge picker for two notes, yet all three open here.
    for (char const* selector : {"changeSettings:", "editBackground:", "editBadge:"}) Run(selector);
    ASSERT_EQ(Opened().size(), 3u);
    EXPECT_EQ(Opened()[0].panel, "timeline");
    // The settings go to the container Inner although A and B are selected.
    EXPECT_EQ(Opened()[0].subjects, NodeVector(inner));
    EXPECT_EQ(Opened()[1].panel, "background");
    EXPECT_EQ(Opened()[1].anchor.map, map.get());
    EXPECT_EQ(Opened()[2].panel, "badge");
    // Both notes arrive in one call, so the picker opens once for the whole selection.
    EXPECT_EQ(Opened()[2].subjects.size(), 2u);
    EXPECT_EQ(run->ignoring, 3);
}

}  // namespace
}  // namespace weft
