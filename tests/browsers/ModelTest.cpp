/*
 * Checks the attribute browser below its widgets: notes grouped by one attribute's value into
 * rows, where a header row starts a category and note rows follow it. A test makes notes, binds a
 * view state with Browse or the controller, then acts through the model, the table delegate or the
 * data source. Results are read back from the notes, the undo manager and the table's reloads,
 * selected and edited fields. Row numbers hold only until the next regroup, so tests look rows up
 * again with rowForNode and nodeForRow after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browsers/KlxAttributeBrowserCellView.h"
#include "browsers/KlxAttributeBrowserDataSource.h"
#include "browsers/KlxAttributeBrowserTableDelegate.h"
#include "controllers/commands/FontChoice.h"
#include "model/document/HypertextSelection.h"
#include "foundation/menus/PopupButton.h"
#include "platform/WorkQueue.h"
#include "tests/browsers/BrowsersFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using DropOperation = KlxAttributeBrowserDataSource::DropOperation;

class BrowserModel : public test::BrowserTest {
protected:
    // Notes A and B with status "open", C "done", sorted by Score so the rows are stable.
    void ThreeNotes() {
        a = Make("A");
        b = Make("B");
        c = Make("C");
        NodeFacade(a).Set("Status", "open");
        NodeFacade(b).Set("Status", "open");
        NodeFacade(c).Set("Status", "done");
        NodeFacade(a).SetDouble("Score", 1);
        NodeFacade(b).SetDouble("Score", 2);
        // Xpos 3 and Width 4 put A's right edge at 7, which the creation test uses to expect a
        // neighbour at 7.5.
        NodeFacade(a).SetDouble("Xpos", 3);
        NodeFacade(a).SetDouble("Width", 4);
        NodeFacade(a).SetDouble("Ypos", 7);
        state.setSortAttribute("Score");
        Browse("Status", "Name;Score;Status");
        // The sort attribute goes to the state before binding and to the bound model after it; the
        // update comes last, so row numbers are asked of the sorted table.
        model().setSortAttribute("Score");
        controller->update();
    }

    // These stay null until ThreeNotes or the test itself makes the notes.
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(BrowserModel, BindingFillsAnEmptyContainerAndSortAttribute) {
    Node* folder = Make("Folder");
    Make("Inside", folder);
    state.setParent(folder);
    controller->forViewState(state);
    EXPECT_EQ(state.container(), "/Folder/");
    // One header and the single note inside the folder; Folder itself is not listed.
    EXPECT_EQ(model().rows(), 2);

    ViewState rooted;
    rooted.setParent(Root());
    // bindTo writes into the state it is given: the container path it works out from the parent is
    // read back from rooted, and an empty sort attribute becomes DisplayName.
    model().bindTo(rooted);
    EXPECT_EQ(rooted.container(), "/");
    EXPECT_EQ(model().sortAttribute(), "DisplayName");
}

TEST_F(BrowserModel, BindingAViewStateFillsTheTableOnceWithTheBoundSettings) {
    Make("A");
    NodeFacade(Root()->Son()).Set("Status", "open");
    // Counted from here because the table may have reloaded before; exactly one more shows that
    // the bound settings arrive together and not with a reload for each.
    int const reloads = table->reloads;
    Browse("Status");
    EXPECT_EQ(table->reloads, reloads + 1);
    EXPECT_FALSE(model().needsSort());
    EXPECT_EQ(model().textForRow(0), "open");
}

// A label has three stages: "no query" while the query is empty, "untitled" once there is a query
// without a label, then the label itself.
TEST_F(BrowserModel, QueryAndActionLabels) {
    Browse("Status");
    EXPECT_EQ(model().queryLabel(), "no query");
    EXPECT_EQ(model().actionLabel(), "no action");
    model().setQuery("$Checked");
    model().setAction("Color=red");
    EXPECT_EQ(model().queryLabel(), "untitled");
    EXPECT_EQ(model().actionLabel(), "untitled");
    model().setQueryLabel("checked ones");
    EXPECT_EQ(model().queryLabel(), "checked ones");
}

TEST_F(BrowserModel, ASettingRegroupsAndReloadsTheTable) {
    Make("A");
    Browse("Status");
    int const reloads = table->reloads;
    // Changed after binding, so the grouping is out of date until a setting makes the model
    // regroup; row 0 then carries the new value.
    NodeFacade(Root()->Son()).Set("Status", "open");
    model().setSummaryMethod("none");
    EXPECT_EQ(model().summaryMethod(), "") << "\"none\" is kept as no method";
    EXPECT_GT(table->reloads, reloads);
    EXPECT_FALSE(model().needsSort());
    EXPECT_EQ(model().textForRow(0), "open");
}

TEST_F(BrowserModel, SummaryMethodsDependOnTheAttributeType) {
    Browse("Status", "Name;Score;Status");
    PopupButton attributes;
    PopupButton methods;
    model().setSummaryAttribute("Status");
    model().updateSummary(attributes, methods);
    // The attribute menu has one entry for each of the three columns. The methods follow the type:
    // two for the string Status, six for the numeric Score.
    EXPECT_EQ(attributes.GetMenu().Count(), 3);
    EXPECT_EQ(methods.GetMenu().Count(), 2);
    model().setSummaryAttribute("Score");
    model().updateSummary(attributes, methods);
    EXPECT_EQ(methods.GetMenu().Count(), 6);
    EXPECT_EQ(methods.SelectedTitle(), "none");
}

// The new note goes half a unit right of A's edge, 3 + 4 + 0.5 = 7.5, at the same height 7. It
// must take A's Status, or it would be grouped under another header than the row it was made at.
TEST_F(BrowserModel, CreatingAtANoteRowPlacesTheNoteBesideItWithTheSameValue) {
    ThreeNotes();
    model().setAction("Checked=true");
    long const row = model().rowForNode(a);
    long const made = model().createNodeAtRow(row);
    Node* note = model().nodeForRow(made);
    ASSERT_NE(note, nullptr);
    NodeFacade const facade(note);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Xpos"), 7.5);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Ypos"), 7);
    EXPECT_EQ(facade.GetString("Status"), "open");
    EXPECT_TRUE(facade.GetBoolean("Checked")) << "the browser's action runs on the new note";
    EXPECT_EQ(model().createNodeAtRow(0), -1) << "a header row makes nothing";
}

// C starts under "done" and A under "open"; one Undo must bring the old value back, so the change
// of value belongs to the step named Move.
TEST_F(BrowserModel, MovingAcrossCategoriesTakesTheTargetsValueUnderOneMove) {
    ThreeNotes();
    model().move(c, a);
    EXPECT_EQ(NodeFacade(c).GetString("Status"), "open");
    EXPECT_EQ(undo->UndoActionName(), "Move");
    undo->Undo();
    EXPECT_EQ(NodeFacade(c).GetString("Status"), "done");
}

TEST_F(BrowserModel, ACellEditIsOneUndoStepNamedForItsAttribute) {
    ThreeNotes();
    KlxAttributeBrowserCellView cell;
    cell.row = model().rowForNode(a);
    cell.attribute = "Checked";
    cell.checkboxState = true;
    model().booleanEdited(cell);
    EXPECT_TRUE(NodeFacade(a).GetBoolean("Checked"));
    // The name is matched exactly, with two spaces between the words.
    EXPECT_EQ(undo->UndoActionName(), "Change  Checked");
    undo->Undo();
    EXPECT_FALSE(NodeFacade(a).GetBoolean("Checked"));

    // The undo above emptied the stack, so a step left by the header edit would show up in
    // CanUndo.
    cell.row = 0;
    model().booleanEdited(cell);
    EXPECT_FALSE(undo->CanUndo()) << "a header row edits nothing";
}

TEST_F(BrowserModel, AFontChangeCoversTheSelectedNotesInOneStep) {
    ThreeNotes();
    // The model takes its notes from the document's selection, not from an argument, so the
    // selection has to be set before changeFont.
    HypertextSelection(document.get()).Select(NodeVector(std::vector<Node*>{a, b}));
    FontChoice choice;
    choice.family = "Serif";
    choice.bold = true;
    model().changeFont(choice);
    for (Node* note : {a, b}) {
        EXPECT_EQ(NodeFacade(note).GetString("NameFont"), "Serif");
        EXPECT_TRUE(NodeFacade(note).GetBoolean("NameBold"));
    }
    EXPECT_EQ(undo->UndoActionName(), "Change Font");
    undo->Undo();
    EXPECT_FALSE(NodeFacade(a).GetBoolean("NameBold"));
}

TEST_F(BrowserModel, ExportingOneGroupOfTwoNotesAndThreeColumnsGivesThreeLines) {
    a = Make("A");
    b = Make("B");
    NodeFacade(a).Set("Status", "open");
    NodeFacade(b).Set("Status", "open");
    NodeFacade(a).SetDouble("Score", 1);
    state.setSummaryAttribute("Score");
    state.setSummaryMethod("Count");
    Browse("Status", "Name;Score;Status");
    std::string const text = model().exportString().Text();
    // "open", a tab, "2" and a newline are seven characters. The count is 2 although only A has a
    // Score; the three lines are this header and one line for each note.
    EXPECT_EQ(text.substr(0, 7), "open\t2\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("A\t1\topen\n"), std::string::npos);
}

TEST_F(BrowserModel, DeletingSelectsTheRowAboveEvenWhenItIsAHeader) {
    ThreeNotes();
    long const row = model().rowForNode(a);  // first note of "open", under its header
    controller->selectRow(row);
    controller->tableDelegate().tableDidReceiveDeleteKey();
    // Hidden, without a father or without a row all count as deleted, so the test does not depend
    // on how a deletion is stored.
    EXPECT_TRUE(NodeFacade(a).IsHidden() || a->Father() == nullptr || model().rowForNode(a) < 0);
    // A is at row 3 and its header at row 2, so the selection lands on the header, which a user's
    // click may not do.
    EXPECT_EQ(table->selected, row - 1);
    EXPECT_TRUE(model().isGroupRow(table->selected));
    EXPECT_EQ(undo->UndoActionName(), "Delete");
}

TEST_F(BrowserModel, ReturnOnANoteRowCreatesSelectsAndEditsANewNote) {
    ThreeNotes();
    controller->selectRow(model().rowForNode(c));
    controller->tableDelegate().tableDidReceiveEnterKey();
    ASSERT_EQ(table->edited.size(), 1u);
    // The first value of an entry in edited is its row: the new note's row is the one selected and
    // the one opened for editing.
    EXPECT_EQ(table->edited[0].first, table->selected);
    Node* made = model().nodeForRow(table->selected);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(NodeFacade(made).GetString("Status"), "done");
    EXPECT_EQ(undo->UndoActionName(), "Create note");

    controller->selectRow(0);
    // Set directly as well, so that the table stands on the header whatever selectRow makes of it.
    // The earlier edit is cleared so that only a new one could fill the list.
    table->selected = 0;
    table->edited.clear();
    controller->tableDelegate().tableDidReceiveEnterKey();
    EXPECT_TRUE(table->edited.empty());
}

TEST_F(BrowserModel, DropsTakeTheValueOfTheCategoryAtThePlace) {
    ThreeNotes();
    // Rows: 0 done, 1 C, 2 open, 3 A, 4 B.
    ASSERT_EQ(model().rowForNode(c), 1);
    KlxAttributeBrowserDataSource& source = controller->dataSource();
    EXPECT_FALSE(source.pasteboardWriterForRow(0).has_value()) << "headers cannot be dragged";
    // A dragged row travels as its number in text, which acceptDrop reads back as its first
    // argument.
    EXPECT_EQ(source.pasteboardWriterForRow(1), "1");

    EXPECT_TRUE(source.acceptDrop("1", true, 2, DropOperation::kOn));
    EXPECT_EQ(NodeFacade(c).GetString("Status"), "open") << "a header's first note gives the value";
    // The drop regroups the table, so C is found through the selected row and not by its old
    // number 1.
    EXPECT_EQ(model().nodeForRow(table->selected), c);
}

TEST_F(BrowserModel, DropsAboveAHeaderOrFromAnotherTableAreRefused) {
    ThreeNotes();
    test::LogCapture log;
    KlxAttributeBrowserDataSource& source = controller->dataSource();
    // Row 2 is the header of "open". A place above it lies between two categories, after C and
    // before A, so no single value is taken.
    EXPECT_FALSE(source.acceptDrop("3", true, 2, DropOperation::kAbove));
    EXPECT_TRUE(log.Contains("can't drop there 1 (C)")) << "the row before the header, with its text";
    EXPECT_FALSE(source.acceptDrop("3", true, 3, DropOperation::kOn)) << "onto itself";
    EXPECT_FALSE(source.acceptDrop("3", false, 1, DropOperation::kOn)) << "another window's drag";
    EXPECT_FALSE(source.acceptDrop("17", true, 1, DropOperation::kOn)) << "a row outside the table";
    EXPECT_EQ(NodeFacade(a).GetString("Status"), "open");
    // Must come before the accepted drop below, which may leave an undo step of its own.
    EXPECT_FALSE(undo->CanUndo());

    EXPECT_TRUE(source.acceptDrop("3", true, 0, DropOperation::kAbove)) << "above the first row";
    EXPECT_EQ(NodeFacade(a).GetString("Status"), "done");
}

TEST_F(BrowserModel, ADropPastTheLastRowIsRefused) {
    ThreeNotes();
    // Five rows are numbered 0 to 4, so end is 5, the first place that names no row.
    long const end = model().rows();
    EXPECT_FALSE(controller->dataSource().acceptDrop("1", true, end, DropOperation::kOn));
    EXPECT_FALSE(controller->dataSource().acceptDrop("1", true, end, DropOperation::kAbove));
    EXPECT_EQ(NodeFacade(c).GetString("Status"), "done");
}

TEST_F(BrowserModel, ATokenFieldIsOfferedTheSetsMembersThatBeginWithWhatIsTyped) {
    NodeFacade(Make("X")).Set("Tags", "alpha;Beta");
    NodeFacade(Make("Y")).Set("Tags", "beta;gamma");
    Browse("Tags");
    struct Case {
        char const* typed;
        std::vector<std::string> offered;
    };
    // Matching ignores case, yet members that differ in case stay apart: "b" and "BE" both offer
    // Beta and beta. A member typed in full is left out, so "beta" offers only Beta, and empty
    // text offers nothing.
    for (Case const& typed : {Case{"b", {"Beta", "beta"}}, Case{"BE", {"Beta", "beta"}}, Case{"beta", {"Beta"}},
                              Case{"", {}}, Case{"z", {}}})
        EXPECT_EQ(model().tokenCompletions("Tags", typed.typed), typed.offered) << typed.typed;
}

TEST_F(BrowserModel, ARegroupQueuedBehindTheWorkQueueRunsOnTheMainThreadAndNotAfterClosing) {
    // Set before binding, so that the regroups asked for by doChanges go through the queue.
    owner->queue = std::make_unique<platform::WorkQueue>("test.agents");
    Make("A");
    Browse("Status");
    Make("B");
    controller->doChanges();
    // The result arrives through the main loop, so it has to be pumped; three rows are one header
    // with A and B.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return model().rows() == 3; }, std::chrono::seconds(5)));

    Make("C");
    controller->doChanges();
    controller.reset();
    // An empty job run with Sync returns once the work queued before it is done. The short pump
    // afterwards gives a late main-thread step the chance to run while the controller is gone; its
    // condition stays false, so it ends by timeout.
    owner->queue->Sync([] {});
    EXPECT_FALSE(test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50)));
}

}  // namespace
}  // namespace weft
