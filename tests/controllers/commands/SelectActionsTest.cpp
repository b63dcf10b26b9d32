/*
 * Runs the movement and selection commands against a real KlxMapSelector, first in outlines and
 * then in maps, and checks what ends up selected, where the anchor is and what can be undone. The
 * fixture builds the map around the selector and then registers the actions with a runner. Tests
 * create notes, preset the selection directly through the selector, run a command by its selector
 * name and read the result back. Direct selection sets up a case; the command is what is being
 * checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/KlxMapSelector.h"
#include "model/attributes/CachedAttribute.h"
#include "model/attributes/Props.h"
#include "model/nodes/Node.h"
#include "tests/controllers/commands/CommandsFixture.h"

namespace weft {
namespace {

// Commands over a view with the real selector; notes are named by number.
class SelectActions : public test::CommandsTest {
protected:
    void SetUp() override {
        // The attribute is added before any note exists, because Shown updates the outline order
        // after each note it creates.
        Props* props = document->AttributeStorage();
        props->AddAttribute(
            new OutlineOrderAttribute("OutlineOrder", props->Root(), false, AttributeType::kNumber));
        MapParts parts;
        auto helper = std::make_unique<KlxMapSelector>();
        // The raw pointer is taken before the move, which leaves helper empty. Ownership goes on
        // to the map parts, so this pointer must not be deleted.
        selector = helper.get();
        parts.selector = std::move(helper);
        MakeMap(std::move(parts));
        // The map is built from parts that already hold the selector, so the selector can be given
        // its map only after MakeMap.
        selector->initForMap(map);
        runner = std::make_unique<test::MapRunner>(map.get());
        actions.registerActions(runner.get());
    }

    // Notes "1" to "n" in the container, each with a shown record.
    std::vector<Node*> Notes(int n, Node* container = nullptr) {
        std::vector<Node*> notes;
        for (int i = 1; i <= n; ++i) notes.push_back(Shown(std::to_string(i).c_str(), container));
        return notes;
    }
    Node* Shown(char const* name, Node* container = nullptr) {
        Node* parent = container != nullptr ? container : document->Root();
        // Passing the current youngest son as the preceding sibling puts the new note last, so
        // notes stand in the order they were created.
        Node* note = Node::Create(name, parent, parent->YoungestSon());
        LayoutInfo* record = map->InfoFor(note, true);
        // Notes made here all share one frame, so the moves the tests expect come from the order
        // and nesting of notes, not from where they lie.
        record->SetFrame(SRect(0, 0, 10, 10));
        record->SetVisible(true);
        document->UpdateOutlineOrder();
        return note;
    }
    // One command as one keystroke: its undo records form one entry.
    void Press(char const* selector) {
        runner->undo->BeginGroup();
        Run(selector);
        runner->undo->EndGroup();
    }
    // Empties the history while counting its entries, so the selection seen afterwards is the one
    // from before the first recorded step.
    int UndoAll() {
        int entries = 0;
        for (; runner->undo->CanUndo(); ++entries) runner->undo->Undo();
        return entries;
    }

    KlxMapSelector* selector = nullptr;
};

TEST_F(SelectActions, ShiftArrowsGrowAndShrinkARunFromItsMovingEnd) {
    map->beOutline();
    auto notes = Notes(5);
    selector->select(notes[1]);
    // The anchor is the note a step has just added or removed. Starting from 2, two steps down add
    // 3 and 4; the first step up removes 4 yet leaves the anchor on it, the next removes 3, and
    // the last has nothing left to remove and adds 1. Direction is 2 after a step down and 1 after
    // a step up.
    struct Step {
        char const* selector;
        char const* selected;
        char const* anchor;
        int direction;
    } const steps[] = {
        {"moveDownAndExtendSelection:", "2 3", "3", 2}, {"moveDownAndExtendSelection:", "2 3 4", "4", 2},
        {"moveUpAndExtendSelection:", "2 3", "4", 1},   {"moveUpAndExtendSelection:", "2", "3", 1},
        {"moveUpAndExtendSelection:", "1 2", "1", 1},
    };
    for (auto const& step : steps) {
        Press(step.selector);
        EXPECT_EQ(Selected(), step.selected) << step.selector;
        ASSERT_NE(selector->anchor(), nullptr);
        EXPECT_EQ(selector->anchor()->Name(), step.anchor);
        EXPECT_EQ(selector->selectionDirection(), step.direction);
    }
    // Only the three steps that added a note can be undone, each as "Select".
    EXPECT_EQ(runner->undo->UndoActionName(), "Select");
    EXPECT_EQ(UndoAll(), 3);
    EXPECT_EQ(Selected(), "2");
}

TEST_F(SelectActions, ArrowsAndPagesMoveAlongTheOutline) {
    map->beOutline();
    auto notes = Notes(6);
    // A page moves one row less than the whole rows that fit. With 100 points at 32 a row, 3 rows
    // fit and the move is 2, from 1 to 3; with 90 points 2 rows fit and the move is 1, from 1 to
    // 2. With 600 points the move would pass the end, so it stops at 6.
    struct Case {
        char const* what;
        char const* from;  // none: nothing selected
        double visibleHeight;
        char const* selector;
        char const* selected;
    } const cases[] = {
        {"down with nothing selected", nullptr, 600, "moveDown:", "1"},
        {"up with nothing selected", nullptr, 600, "moveUp:", "1"},
        {"down", "2", 600, "moveDown:", "3"},
        {"up at the top", "1", 600, "moveUp:", "1"},
        {"page down, 100 points at scale 32", "1", 100, "pageDown:", "3"},
        {"page up, 100 points at scale 32", "5", 100, "pageUp:", "3"},
        {"page down shorter than three rows", "1", 90, "pageDown:", "2"},
        {"page down past the end", "5", 600, "pageDown:", "6"},
        {"to the end", "2", 600, "moveToEnd:", "6"},
        {"to the start", "5", 600, "moveToStart:", "1"},
        {"left on a top-level note", "3", 600, "moveLeft:", ""},
    };
    for (auto const& c : cases) {
        selector->clearSelection();
        for (Node* note : notes)
            if (c.from != nullptr && note->Name() == c.from) selector->select(note);
        // Set to a value other than 0, so that the check for 0 below proves the command reset the
        // direction.
        selector->setSelectionDirection(2);
        map->setVisibleRect(SRect(0, 0, 800, c.visibleHeight));
        Run(c.selector);
        EXPECT_EQ(Selected(), c.selected) << c.what;
        if (c.from != nullptr) {
            EXPECT_EQ(selector->selectionDirection(), 0) << c.what;
        }
    }
}

TEST_F(SelectActions, OutlineLeftAndRightFollowTheHierarchy) {
    map->beOutline();
    Node* parent = Shown("Parent");
    auto children = Notes(2, parent);
    Shown("After");
    // Collapsed so that the first move right has something to open. The second move right relies
    // on the note still being open from the first.
    map->InfoFor(parent)->SetExpanded(false);

    selector->select(children[1]);
    Run("moveLeft:");
    EXPECT_EQ(Selected(), "Parent");

    // Right on a collapsed note with children opens it and goes to its first child.
    EXPECT_TRUE(Enabled("moveRight:"));
    Run("moveRight:");
    EXPECT_TRUE(map->InfoFor(parent)->Expanded());
    EXPECT_EQ(Selected(), "1");

    // On an open one it only moves down.
    selector->select(parent);
    Run("moveRight:");
    EXPECT_TRUE(map->InfoFor(parent)->Expanded());
    EXPECT_EQ(Selected(), "1");

    // This note has no children to go into, so right is disabled, while down still has the next
    // row to go to.
    selector->select(children[0]);
    EXPECT_FALSE(Enabled("moveRight:"));
    EXPECT_TRUE(Enabled("moveDown:"));
    // Validation is stricter than the command: with nothing selected the item is disabled, though
    // running moveDown: in an outline would select the first note.
    selector->clearSelection();
    EXPECT_FALSE(Enabled("moveDown:"));
}

TEST_F(SelectActions, MapArrowsWalkSiblingsAndLevels) {
    auto notes = Notes(3);
    runner->undo->BeginGroup();
    selector->select(notes[2]);
    Run("moveRight:");
    runner->undo->EndGroup();
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(runner->undo->UndoActionName(), "Select");
    // The undo returns to 3, not to the empty selection from before the group, so the direct
    // select made inside the group is not taken back.
    runner->undo->Undo();
    EXPECT_EQ(Selected(), "3");

    selector->select(notes[0]);
    Run("moveLeft:");
    EXPECT_EQ(Selected(), "");

    selector->select(notes[1]);
    Run("moveRight:");
    EXPECT_EQ(Selected(), "3");
    Run("moveLeft:");
    EXPECT_EQ(Selected(), "2");

    // Page Up does nothing in a map; Shift-arrows are the plain arrows.
    Run("pageUp:");
    EXPECT_EQ(Selected(), "2");
    // Cleared so that the comparison below sees just the entries of the two commands that follow.
    log.clear();
    Run("moveUpAndExtendSelection:");
    Run("moveDownAndExtendSelection:");
    EXPECT_EQ(log, (test::CallLog{"controller.moveUp", "controller.moveDown"}));
}

TEST_F(SelectActions, UpInAMapShowsTheLevelAboveWithTheContainerSelected) {
    Node* container = Shown("Container");
    Notes(2, container);
    // The map now shows the inside of the container, which makes the root the level above.
    map->setParent(container);
    Run("moveUp:");
    EXPECT_EQ(map->parent(), document->Root());
    EXPECT_EQ(Selected(), "Container");
    EXPECT_FALSE(runner->undo->CanUndo());

    // At the root there is no level above.
    Run("moveUp:");
    EXPECT_EQ(map->parent(), document->Root());
}

TEST_F(SelectActions, DownInAMapZoomsIntoTheLastSelectedNoteInOutlineOrder) {
    Node* first = Node::Create("First", document->Root());
    Node* last = Node::Create("Last", document->Root(), first);
    Node::Create("Inner", last);
    // Shown does this for its own notes. These are created directly, so the order has to be
    // updated here before the command relies on it.
    document->UpdateOutlineOrder();
    Item(first, SRect(0, 0, 100, 100));
    Item(last, SRect(200, 0, 300, 100));
    // The notes are passed in the reverse of outline order: taking the last element of this list
    // would give First, while outline order gives Last.
    selector->selectNodes(NodeVector({last, first}), false);
    Run("moveDown:");
    EXPECT_EQ(map->parent(), last);
}

}  // namespace
}  // namespace weft
