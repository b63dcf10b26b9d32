/*
 * Checks the commands that reorder notes among their siblings, indent and outdent them, and clean
 * up a map. Tests build a small tree with Add and AddAll, select notes by name, run a selector,
 * and compare the children as a line of names. The undoable moves go through a MoveActionMaker
 * that is installed globally, so it is set before each test and removed after it. Ordinary notes
 * and adornments share one list of children but are ordered by different rules.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "actions/bundles/BundleMoveMaker.h"
#include "model/collections/SelectionPolicy.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "views/framework/LayoutInfo.h"

namespace weft {
namespace {

// Notes made in order under a container, selected as a test says; undoable moves need the
// program's move maker.
class OrderCommands : public test::CommandsTest {
protected:
    void SetUp() override {
        // Set through a static call, so the maker belongs to the program and not to this fixture;
        // TearDown takes it out again so that it does not carry over into other tests.
        MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
        CommandsTest::SetUp();
    }
    void TearDown() override { MoveActionMaker::Install(nullptr); }

    // Names beginning with "A" (then a digit) are adornments.
    Node* Add(std::string const& name, Node* parent) {
        // The last child so far. Passing it as the sibling to follow appends the new note, so
        // children stand in the order they were added.
        Node* last = parent->YoungestSon();
        // "A1" has two characters and becomes an adornment, while "A" alone is an ordinary note.
        Node* note = name.size() == 2 && name[0] == 'A' ? Adornment::Create(parent, last, 0, 0, false)
                                                        : Node::Create(name, parent, last);
        // Adornment::Create takes no name, so it is set here for both kinds.
        note->SetName(name);
        document->UpdateOutlineOrder();
        return note;
    }
    void AddAll(Node* parent, std::initializer_list<char const*> names) {
        for (char const* name : names) Add(name, parent);
    }
    // The newest note of the name: the last in document order.
    Node* Named(std::string const& name) const {
        // Each match overwrites the one before, so the last is returned, or null when no note has
        // the name. Select passes the result on unchecked, so it needs names that exist.
        Node* found = nullptr;
        NodeFacade(document->Root()).Enumerate([&](Node* note) {
            if (NodeFacade(note).Name() == name) found = note;
        });
        return found;
    }
    void Select(std::initializer_list<char const*> names) {
        document->Selection()->ClearSelection();
        for (char const* name : names) NodeSelection(Named(name)).Select(true);
    }
    static std::string Children(Node* parent) {
        std::string names;
        // Walks from the first child along its next siblings, adornments included. A parent
        // without children gives an empty string.
        for (Node* note = parent->Son(); note != nullptr; note = note->Brother())
            names += (names.empty() ? "" : " ") + NodeFacade(note).Name();
        return names;
    }
    std::string Top() const { return Children(document->Root()); }
};

TEST_F(OrderCommands, MoveUpKeepsASelectedBlockTogetherAndOneUndoRestores) {
    AddAll(document->Root(), {"A", "B", "C", "D"});
    Select({"B", "C"});
    ASSERT_TRUE(Enabled("moveNoteUp:"));
    // B and C pass A as a block and keep their order: A B C D becomes B C A D.
    Run("moveNoteUp:");
    EXPECT_EQ(Top(), "B C A D");
    EXPECT_EQ(runner->undo->UndoActionName(), "Move");

    // B has no elder sibling and C's is selected: nothing moves.
    EXPECT_FALSE(Enabled("moveNoteUp:"));
    Run("moveNoteUp:");
    EXPECT_EQ(Top(), "B C A D");

    // One undo reaches the first order, so the run that moved nothing left no step of its own.
    runner->undo->Undo();
    EXPECT_EQ(Top(), "A B C D");
}

TEST_F(OrderCommands, MoveDownPassesTheNextSiblingUnlessThereIsNone) {
    AddAll(document->Root(), {"A", "B", "C", "D"});
    Select({"B", "D"});
    // B passes C, while D is already last and stays: A B C D becomes A C B D. One note that cannot
    // move does not hold back the other.
    Run("moveNoteDown:");
    EXPECT_EQ(Top(), "A C B D");
    runner->undo->Undo();
    EXPECT_EQ(Top(), "A B C D");
}

TEST_F(OrderCommands, AnAdornmentStepsOverOrdinaryNotesToTheNextAdornment) {
    struct Case {
        char const* selector;
        char const* selected;
        char const* order;
    };
    // From N1 A1 N2 A2, moving A2 up puts it before A1, past N2 as well, because adornments are
    // ordered among themselves. An ordinary note goes to the very start or end: N1 sent to the
    // back gives A1 N2 A2 N1.
    for (Case const& c :
         {Case{"moveNoteUp:", "A2", "N1 A2 A1 N2"}, Case{"moveToFront:", "A2", "N1 A2 A1 N2"},
          Case{"moveToFront:", "N2", "N2 N1 A1 A2"}, Case{"moveNoteDown:", "A1", "N1 N2 A2 A1"},
          Case{"sendToBack:", "A1", "N1 N2 A2 A1"}, Case{"sendToBack:", "N1", "A1 N2 A2 N1"}}) {
        // A fresh holder for each case, so earlier moves do not matter. The names repeat, and
        // Named finds those in the newest holder.
        Node* holder = Add("Holder", document->Root());
        AddAll(holder, {"N1", "A1", "N2", "A2"});
        Select({c.selected});
        EXPECT_TRUE(Enabled(c.selector)) << c.selector << " " << c.selected;
        Run(c.selector);
        EXPECT_EQ(Children(holder), c.order) << c.selector << " " << c.selected;
    }
}

TEST_F(OrderCommands, FirstAndLastAreOfferedOnlyWhereTheNoteCanGo) {
    AddAll(document->Root(), {"N1", "A1", "N2", "A2"});
    struct Case {
        char const* selected;
        bool front;
        bool back;
    };
    // A1 is refused the front although N1 stands before it, since it is already the first
    // adornment. N2 may go to the back because A2 still follows it, while A2 is the last adornment
    // and may not.
    for (Case const& c : {Case{"N1", false, true}, Case{"A1", false, true}, Case{"A2", true, false},
                          Case{"N2", true, true}}) {
        Select({c.selected});
        EXPECT_EQ(Enabled("moveToFront:"), c.front) << c.selected;
        EXPECT_EQ(Enabled("sendToBack:"), c.back) << c.selected;
    }

    // The items are titled for the view even when they are not offered.
    struct Title {
        char const* selector;
        char const* selected;
        char const* title;
    };
    for (Title const& t :
         {Title{"moveToFront:", "N1", "Move To Front"}, Title{"sendToBack:", "A2", "Send To Back"}}) {
        Select({t.selected});
        MenuItem item;
        EXPECT_FALSE(actions.actionFor(Selector::Named(t.selector))->validateMenuItem(item));
        EXPECT_EQ(item.title, t.title);
    }
}

TEST_F(OrderCommands, SendingTheLastNoteToTheBackRecordsNothing) {
    AddAll(document->Root(), {"A", "B"});
    Select({"B"});
    EXPECT_FALSE(Enabled("sendToBack:"));
    Run("sendToBack:");
    EXPECT_EQ(Top(), "A B");
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(OrderCommands, IndentMakesTheNotesTheLastChildrenOfAnEarlierContainerAndOpensIt) {
    AddAll(document->Root(), {"A", "B", "C"});
    Add("Old", Named("A"));
    map->beOutline();
    // Passing true asks for a layout record to be made if there is none. It is kept so that the
    // same record can be read after the command.
    LayoutInfo* record = map->InfoFor(Named("A"), true);
    // Closed beforehand, so that finding it expanded later shows the command opened it.
    record->SetExpanded(false);
    Select({"B", "C"});
    ASSERT_TRUE(Enabled("indentSelectedNotes:"));
    Run("indentSelectedNotes:");
    EXPECT_EQ(Top(), "A");
    // Both notes join A, the nearest earlier sibling that is not itself being moved, after its
    // existing child.
    EXPECT_EQ(Children(Named("A")), "Old B C");
    EXPECT_TRUE(record->Expanded());
    EXPECT_EQ(runner->undo->UndoActionName(), "Indent");

    runner->undo->Undo();
    EXPECT_EQ(Top(), "A B C");
}

TEST_F(OrderCommands, IndentNeedsAnEarlierSiblingThatTakesChildrenAndAViewThatIndents) {
    Node* adornment = Add("A1", document->Root());
    AddAll(document->Root(), {"B", "C"});
    map->beOutline();
    Select({"B"});
    // The sibling before B is an adornment, which takes no children; C passes because B stands
    // before it.
    EXPECT_FALSE(Enabled("indentSelectedNotes:"));
    Select({"C"});
    EXPECT_TRUE(Enabled("indentSelectedNotes:"));
    // Every selected note must pass.
    Select({"B", "C"});
    EXPECT_FALSE(Enabled("indentSelectedNotes:"));
    map->beMap();
    Select({"C"});
    EXPECT_FALSE(Enabled("indentSelectedNotes:"));
    EXPECT_NE(adornment, nullptr);
}

TEST_F(OrderCommands, OutdentPutsTheNotesAfterTheirFormerParentInTheirOrder) {
    Node* parent = Add("P", document->Root());
    AddAll(parent, {"A", "B", "C", "D"});
    map->beOutline();
    // Selected in reverse on purpose: the result P B C follows the notes' order under P and not
    // the order of selection.
    Select({"C", "B"});
    ASSERT_TRUE(Enabled("outdentSelectedNotes:"));
    Run("outdentSelectedNotes:");
    EXPECT_EQ(Top(), "P B C");
    EXPECT_EQ(Children(parent), "A D");
    EXPECT_EQ(runner->undo->UndoActionName(), "Unindent");

    runner->undo->Undo();
    EXPECT_EQ(Top(), "P");
    EXPECT_EQ(Children(parent), "A B C D");
}

TEST_F(OrderCommands, OutdentIsOfferedBelowTheTopLevelForOneParentOnly) {
    Node* first = Add("P", document->Root());
    Node* second = Add("Q", document->Root());
    AddAll(first, {"A"});
    AddAll(second, {"B"});
    map->beOutline();
    struct Case {
        std::initializer_list<char const*> selected;
        bool enabled;
    };
    // P alone is at the top level and cannot go further out, but together with its own child A the
    // command is offered. A and B have different parents and are refused.
    for (Case const& c :
         {Case{{"P"}, false}, Case{{"A"}, true}, Case{{"P", "A"}, true}, Case{{"A", "B"}, false}}) {
        Select(c.selected);
        EXPECT_EQ(Enabled("outdentSelectedNotes:"), c.enabled) << *c.selected.begin();
    }
    Select({"A"});
    map->beMap();
    EXPECT_FALSE(Enabled("outdentSelectedNotes:"));
}

TEST_F(OrderCommands, CleanupIsOneUndoStepInAMapAndNotOfferedInAnOutline) {
    AddAll(document->Root(), {"A", "B", "C", "D"});
    for (char const* selector : {"cleanup:", "cleanupToRow:", "cleanupToColumn:", "cleanupToBox:"}) {
        // Each round ends in an outline, so the map has to be restored before the next selector is
        // tried.
        map->beMap();
        ASSERT_TRUE(Enabled(selector)) << selector;
        // The test opens and closes the group itself, so all the moves of one cleanup make a
        // single step.
        runner->undo->BeginGroup();
        Run(selector);
        runner->undo->EndGroup();
        EXPECT_EQ(runner->undo->UndoActionName(), "Cleanup") << selector;
        map->beOutline();
        EXPECT_FALSE(Enabled(selector)) << selector;
    }
}

}  // namespace
}  // namespace weft
