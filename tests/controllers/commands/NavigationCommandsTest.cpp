/*
 * Checks the commands that move or rescale the view: scale, focus, expand, show original, tabs and
 * split. They run on a map with real scale and geometry helpers, while a RecordingCoordinator
 * takes the place of the window and lists the requests it receives. WindowRunner::focusOn changes
 * the map's container and registers the way back. Runner and map share one undo manager, so a
 * single stack holds the steps of both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/KlxMapGeometry.h"
#include "controllers/KlxMapScale.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/NoteHandle.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "tests/controllers/commands/RecordingCoordinator.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

// A runner in a window, whose focus is undoable as the view controller's is.
class WindowRunner : public test::MapRunner {
public:
    using MapRunner::MapRunner;
    // The recorder is mutable because this const method hands out a pointer through which it is
    // changed.
    MapCoordinator* coordinator() const override { return &window; }
    void focusOn(Node* note) override {
        // The capture reads the present container before the next line replaces it, so the order
        // of the two lines matters. Undoing calls focusOn again, which registers the opposite move
        // in its turn. The step holds `this` and must not be run once the runner is gone.
        undo->Register([this, former = NoteHandle(parent())] { focusOn(former.Get()); });
        mapView()->setParentSafely(note);
    }

    mutable test::RecordingCoordinator window;
};

// A map with the real scale. Root holds Top and Box; Top holds Middle and an alias of Far,
// Middle holds Leaf; Box holds Far.
class NavigationCommands : public test::CommandsTest {
protected:
    void SetUp() override {
        MapParts parts;
        auto scaleHelper = std::make_unique<KlxMapScale>();
        auto geometryHelper = std::make_unique<KlxMapGeometry>();
        // Plain pointers are kept because ownership of both helpers moves into the map's parts.
        KlxMapScale* scale = scaleHelper.get();
        KlxMapGeometry* geometry = geometryHelper.get();
        parts.scale = std::move(scaleHelper);
        parts.geometry = std::move(geometryHelper);
        MakeMap(std::move(parts));
        // The helpers need the map, and it exists only once MakeMap has taken them; hence the two
        // stages.
        scale->initForMap(map);
        geometry->initForMap(map);
        auto windowRunner = std::make_unique<WindowRunner>(map.get());
        window = &windowRunner->window;
        runner = std::move(windowRunner);
        // Changes that the map records itself have to reach the stack on which the tests call
        // Undo.
        map->setUndoManager(runner->undo);
        actions.registerActions(runner.get());

        top = Node::Create("Top", document->Root());
        box = Node::Create("Box", document->Root(), top);
        middle = Node::Create("Middle", top);
        leaf = Node::Create("Leaf", middle);
        far = Node::Create("Far", box);
        // The alias sits in Top after Middle, while its original stays in Box, so showing the
        // original has to change the container.
        alias = AliasNode::CreateFor(far, top, middle, 0, 0, false);
    }

    void Select(Node* note) {
        document->Selection()->ClearSelection();
        NodeSelection(note).Select(false);
    }
    // One command as one undo step.
    void Step(char const* selector) {
        // A command may register several changes; the group makes one Undo take them all back.
        runner->undo->BeginGroup();
        Run(selector);
        runner->undo->EndGroup();
    }

    test::RecordingCoordinator* window = nullptr;
    Node* top = nullptr;
    Node* box = nullptr;
    Node* middle = nullptr;
    Node* leaf = nullptr;
    Node* far = nullptr;
    Node* alias = nullptr;
};

TEST_F(NavigationCommands, ScaleStepsByATenthWithoutBoundsAndEachIsOneUndoStep) {
    Step("magnify:");
    Step("magnify:");
    // Two steps up from the standard 32: 32 × 1.1 × 1.1 = 38.72.
    EXPECT_NEAR(map->mapScale(), 38.72, 0.001);
    Step("standardScale:");
    EXPECT_EQ(map->mapScale(), 32.0);
    EXPECT_EQ(runner->undo->UndoActionName(), "Change Scale");
    runner->undo->Undo();
    EXPECT_NEAR(map->mapScale(), 38.72, 0.001);
    Step("standardScale:");
    Step("shrink:");
    // Shrinking divides by 1.1, giving 32 / 1.1 = 29.09; taking off a tenth would have given 28.8.
    EXPECT_NEAR(map->mapScale(), 29.09, 0.01);
    // Forty steps from 29.09 come to about 1317, so a cap anywhere below 1000 would show.
    for (int i = 0; i < 40; ++i) Run("magnify:");
    EXPECT_GT(map->mapScale(), 1000);
}

TEST_F(NavigationCommands, FocusShowsTheSelectedNotesChildrenAndOneUndoReturns) {
    // Leaf has no children, so there is nothing to focus on; Top has some.
    Select(leaf);
    EXPECT_FALSE(Enabled("focus:"));
    Select(top);
    ASSERT_TRUE(Enabled("focus:"));
    Step("focus:");
    EXPECT_EQ(map->parent(), top);
    EXPECT_EQ(runner->undo->UndoActionName(), "Focus View");
    runner->undo->Undo();
    EXPECT_EQ(map->parent(), document->Root());
}

TEST_F(NavigationCommands, ExpandViewIsOfferedBelowTheTopTwoLevels) {
    struct Case {
        Node* container;
        bool enabled;
    } const cases[] = {{document->Root(), false}, {top, false}, {middle, true}};
    // Root is the first level and Top the second, and both are refused. Middle, two levels below
    // the root, is the first container from which the view may expand.
    for (Case const& c : cases) {
        map->setParent(c.container);
        EXPECT_EQ(Enabled("expandView:"), c.enabled) << NodeFacade(c.container).GetString("Name");
    }
}

TEST_F(NavigationCommands, ExpandViewInAMapShowsTheContainersParentAndOneUndoReturns) {
    map->setParent(middle);
    // In a map the selection does not decide the target: the view goes from Middle to Middle's
    // parent, Top.
    Select(leaf);
    Step("expandView:");
    EXPECT_EQ(map->parent(), top);
    EXPECT_EQ(runner->undo->UndoActionName(), "Expand View");
    runner->undo->Undo();
    EXPECT_EQ(map->parent(), middle);
}

TEST_F(NavigationCommands, ExpandViewInAnOutlineSelectsTheParentOfANoteBelowTheContainer) {
    map->beOutline();
    map->setParent(top);
    // Leaf lies two levels below the container Top. The outline therefore stays where it is and
    // only the selection climbs, to Middle.
    Select(leaf);
    Run("expandView:");
    EXPECT_EQ(map->parent(), top);
    EXPECT_EQ(map->selectedNotes(), NodeVector(middle));

    // With the container itself selected the view moves up and selects the new container.
    Node* deep = Node::Create("Deep", leaf);
    map->setParent(leaf);
    Select(leaf);
    Run("expandView:");
    EXPECT_EQ(map->parent(), middle);
    EXPECT_EQ(map->selectedNotes(), NodeVector(middle));
    EXPECT_NE(deep, nullptr);
}

TEST_F(NavigationCommands, ShowOriginalSelectsTheOriginalInItsContainerAndOneUndoRestores) {
    map->setParent(top);
    // Middle is an ordinary note with no original, so the command is refused until the alias is
    // selected.
    Select(middle);
    EXPECT_FALSE(Enabled("showOriginal:"));
    Select(alias);
    ASSERT_TRUE(Enabled("showOriginal:"));
    Step("showOriginal:");
    EXPECT_EQ(map->parent(), box);
    EXPECT_EQ(map->selectedNotes(), NodeVector(far));
    EXPECT_EQ(runner->undo->UndoActionName(), "Show Original");
    // Container and selection both changed, yet one undo brings the view back to Top because Step
    // grouped them.
    runner->undo->Undo();
    EXPECT_EQ(map->parent(), top);
}

TEST_F(NavigationCommands, ShowOriginalInNewTabAsksForATabAndRecordsNoUndo) {
    map->setParent(top);
    Select(alias);
    ASSERT_TRUE(Enabled("showOriginalInNewTab:"));
    // Run without Step's group, so that CanUndo reports only what the command itself registers.
    Run("showOriginalInNewTab:");
    EXPECT_EQ(window->calls, std::vector<std::string>{"newTab"});
    // The recorder just notes the request for a tab, and the change of container shows on the
    // test's own map.
    EXPECT_EQ(map->parent(), box);
    EXPECT_EQ(map->selectedNotes(), NodeVector(far));
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(NavigationCommands, NewTabShowsTheInsideOfAnOrdinarySelectedNote) {
    Node* adornment = Adornment::Create(top, nullptr, 0, 0, false);
    map->setParent(top);
    // Both are selected notes inside the container, but neither an alias nor an adornment can be
    // opened in a tab.
    for (Node* note : {alias, adornment}) {
        Select(note);
        EXPECT_FALSE(Enabled("newTab:"));
    }
    document->Selection()->ClearSelection();
    // Running the command with nothing selected must not ask the window for a tab.
    Run("newTab:");
    EXPECT_TRUE(window->calls.empty());

    Select(middle);
    ASSERT_TRUE(Enabled("newTab:"));
    Run("newTab:");
    EXPECT_EQ(window->calls, std::vector<std::string>{"newTab"});
    EXPECT_EQ(map->parent(), middle);
}

TEST_F(NavigationCommands, TabAndSplitCommandsPassToTheWindow) {
    for (char const* selector : {"nextTab:", "previousTab:", "textOnly:", "viewOnly:", "textAndView:"}) {
        EXPECT_TRUE(Enabled(selector)) << selector;
        Run(selector);
    }
    // The recorder keeps tab requests and split ratios in separate lists, each in the order of the
    // selectors above. The ratio is the view's share: 0 for text only, 1 for view only and 0.5 for
    // both.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"nextTab", "previousTab"}));
    EXPECT_EQ(window->ratios, (std::vector<double>{0.0, 1.0, 0.5}));
}

}  // namespace
}  // namespace weft
