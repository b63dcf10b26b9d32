/*
 * Tests the key attributes table above the note's text: its rows, height, dragging, keys, editing
 * and animation. A note's KeyAttributes list feeds the table, which reports what it wants shown to
 * a recording shell that plays the widget, the frame and the buttons at once. Tests change
 * attributes, call update() or the table's own commands, and then read the shell, the attribute
 * and the undo manager. The animated tests replace the global clock with one moved by hand, so
 * heights and fades can be examined halfway and at their end.
 */
#include <gtest/gtest.h>

#include <map>

#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Notifications.h"
#include "platform/UndoManager.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/KeyAttributesView.h"
#include "textpane/KlxTextPaneKeyAttributes.h"
#include "views/framework/AnimationContext.h"

namespace weft::test {
namespace {

// The table adds 2 to this for each row, so three rows are 3 * 19 = 57 high.
constexpr double kRowHeight = 17;

// The table's widget: what it shows and the rows it keeps on screen.
class TableShell : public AttributeView::Shell,
                   public KeyAttributesView::Frame,
                   public KlxTextPaneKeyAttributes::Buttons {
public:
    void reloadData() override { ++reloads; }
    void showSelection(int row) override { shown = row; }
    std::vector<AttributeView::VisibleRow> visibleRows() const override { return rows; }
    void editValue(int row) override { edited = row; }
    void valueCellWasSelected(int) override {}
    void valueCellWillDeselect(int) override {}
    void setHeight(double h) override { height = h; }
    void setScrollAlpha(double alpha) override { scrollAlpha = alpha; }
    void setScrollHidden(bool hidden) override { scrollHidden = hidden; }
    void setButtonsAlpha(double alpha) override { buttonsAlpha = alpha; }
    void setDisclosure(bool on, bool enabled) override {
        disclosureOn = on;
        disclosureEnabled = enabled;
    }
    void focusTable() override {}

    // The numbers that start at -1 show that no call has come yet, since 0 is a real row, height
    // and alpha.
    int reloads = 0;
    int shown = -1;
    int edited = -1;
    // Filled in by a test to play the cells on screen, with the values they showed when they were
    // last drawn.
    std::vector<AttributeView::VisibleRow> rows;
    double height = -1;
    double scrollAlpha = -1;
    bool scrollHidden = false;
    double buttonsAlpha = -1;
    bool disclosureOn = false;
    bool disclosureEnabled = false;
};

class KeyAttributesTest : public TextPaneTest {
protected:
    KeyAttributesTest() {
        // The table has its shell and frame before the pane is built around it. The buttons must
        // wait, because they are reached through the finished pane.
        table->setShell(&shell);
        table->setFrame(&shell);
        pane = TextPaneController::Make({map, view, shader, widgets, parking, nullptr, undo, table});
        pane->keyAttributes()->setButtons(&shell);
    }
    // The shell is a member of this class and dies before the inherited pane, so the pane must let
    // go of it here.
    ~KeyAttributesTest() override { pane->keyAttributes()->setButtons(nullptr); }

    // Writes the names before selecting the note, so the selection itself fills the table.
    Node* Keyed(std::string const& keys) {
        Node* note = Note("N");
        NodeFacade(note).Set("KeyAttributes", keys);
        Select({note});
        return note;
    }
    static std::string Keys(Node* note) { return NodeFacade(note).GetString("KeyAttributes"); }

    TableShell shell;
    std::shared_ptr<KeyAttributesView> table = std::make_shared<KeyAttributesView>(kRowHeight);
};

TEST_F(KeyAttributesTest, TheTableShowsAtMostFifteenRowsAndNoneWhenHidden) {
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "A" + std::to_string(i) + ";";
    Node* note = Keyed(twenty);
    EXPECT_EQ(table->numberOfRows(), 20);
    // Twenty names stay in the table, but the height stops at fifteen rows: 15 * 19 = 285.
    EXPECT_DOUBLE_EQ(shell.height, 15 * (kRowHeight + 2));
    EXPECT_EQ(shell.buttonsAlpha, 1.0);
    EXPECT_TRUE(shell.disclosureOn);

    NodeFacade(note).Set("KeyAttributes", "Width;;Height;Xpos");  // empty names are dropped
    pane->keyAttributes()->update();
    EXPECT_EQ(table->numberOfRows(), 3);
    EXPECT_DOUBLE_EQ(shell.height, 3 * (kRowHeight + 2));
    EXPECT_FALSE(shell.scrollHidden);

    // Hiding leaves the disclosure off but enabled, so the table can be opened again. With no note
    // to show, further down, it is disabled as well.
    NodeFacade(note).SetBoolean("HideKeyAttributes", true);
    pane->keyAttributes()->update();
    EXPECT_EQ(shell.height, 0);
    EXPECT_TRUE(shell.scrollHidden);
    EXPECT_FALSE(shell.disclosureOn);
    EXPECT_TRUE(shell.disclosureEnabled);

    // Picking an attribute opens a hidden table: it clears HideKeyAttributes and restores the
    // height of 57 with no separate update().
    pane->keyAttributes()->pickKeyAttribute();
    EXPECT_FALSE(NodeFacade(note).GetBoolean("HideKeyAttributes"));
    EXPECT_EQ(map->told.back(), "ignoreMouseDuringPopover");
    EXPECT_DOUBLE_EQ(shell.height, 3 * (kRowHeight + 2));

    pane->nothingToSee();
    pane->keyAttributes()->update();
    EXPECT_EQ(table->numberOfRows(), 0);
    EXPECT_EQ(shell.scrollAlpha, 0.0);
    EXPECT_TRUE(shell.scrollHidden);
    EXPECT_EQ(shell.buttonsAlpha, 0.0);
    EXPECT_FALSE(shell.disclosureEnabled);
}

TEST_F(KeyAttributesTest, DroppedRowsMoveAboveTheirDestinationWithUndo) {
    // The row names the gap to drop into, counted before the dragged name is taken out. Payload 0
    // at row 3 takes out a, which leaves b;c;d, and puts it back above d: b;c;a;d.
    struct Case {
        std::string payload;
        int row;
        bool accepted;
        std::string after;
    };
    Case const cases[] = {
        {"0", 3, true, "b;c;a;d"},
        {"3", 0, true, "d;a;b;c"},
        {"1", 2, true, "a;b;c;d"},  // just below itself: unchanged, yet written
        {"2", 2, false, "a;b;c;d"},
        // Only whole row numbers of this list move anything.
        {"x", 1, false, "a;b;c;d"},
        {"-1", 1, false, "a;b;c;d"},
        {"7", 1, false, "a;b;c;d"},
        {"", 1, false, "a;b;c;d"},
        {"1x", 1, false, "a;b;c;d"},
    };
    // The list is inherited from a prototype, so an immediate value on the note proves that the
    // drop wrote something, even where the order is unchanged.
    Node* prototype = Note("P");
    NodeFacade(prototype).Set("KeyAttributes", "a;b;c;d");
    for (Case const& c : cases) {
        // A new note for each case, so that no value written earlier hides the inherited list.
        Node* note = Note("N");
        NodeFacade(note).SetPrototype(prototype);
        Select({note});
        ASSERT_EQ(table->numberOfRows(), 4);
        EXPECT_EQ(table->acceptDrop(c.payload, true, c.row), c.accepted) << c.payload;
        EXPECT_EQ(Keys(note), c.after) << c.payload;
        EXPECT_EQ(NodeDefaults(note).HasImmediate("KeyAttributes"), c.accepted) << c.payload;
        EXPECT_EQ(Keys(prototype), "a;b;c;d");
        if (c.accepted) {
            EXPECT_EQ(undo->UndoActionName(), "Change Key Attributes");
            undo->Undo();
            // Undo takes the note's own value away again and does not write the old list, so the
            // note goes back to inheriting.
            EXPECT_FALSE(NodeDefaults(note).HasImmediate("KeyAttributes")) << c.payload;
        }
    }
    // A row dragged from another window's table never lands here.
    Node* note = Keyed("a;b;c;d");
    // The same payload and row as the first accepted case, so the flag alone causes the refusal.
    EXPECT_FALSE(table->acceptDrop("0", false, 3));
    EXPECT_EQ(Keys(note), "a;b;c;d");
    EXPECT_TRUE(KeyAttributesView::validateDrop(false));
    EXPECT_FALSE(KeyAttributesView::validateDrop(true));
}

TEST_F(KeyAttributesTest, DeleteRemovesTheSelectedNameWithUndoAndNothingWithoutASelection) {
    // The document keeps KeyAttributes as a set, so a name is never listed twice.
    Node* note = Keyed("a;b;c");
    // 127 is the ASCII delete character. The key counts as handled even with no row selected, but
    // it changes nothing and leaves no undo step.
    EXPECT_TRUE(table->keyDown(127, false));
    EXPECT_EQ(Keys(note), "a;b;c");
    EXPECT_FALSE(undo->CanUndo());

    table->selectRow(0);
    EXPECT_TRUE(table->keyDown(127, false));
    EXPECT_EQ(Keys(note), "b;c");
    EXPECT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(undo->UndoActionName(), "Delete Key Attribute");
    undo->Undo();
    EXPECT_EQ(Keys(note), "a;b;c");
}

TEST_F(KeyAttributesTest, KeysMoveFocusEditAndLeaveTheRestToTheTable) {
    Keyed("a;b");
    // Tab with the second argument set hands the focus to the map. Plain Tab and ordinary letters
    // return false, which leaves them to the table.
    EXPECT_TRUE(table->keyDown(U'\t', true));
    EXPECT_EQ(map->told.back(), "focusMap");
    EXPECT_FALSE(table->keyDown(U'\t', false));
    EXPECT_FALSE(table->keyDown(U'x', false));
    table->selectRow(1);
    EXPECT_TRUE(table->keyDown(U'\r', false));
    EXPECT_EQ(shell.edited, 1);
}

TEST_F(KeyAttributesTest, AnEditUnderWayHoldsOffReloadsAndCommitsMoveToTheNextRow) {
    Node* note = Keyed("Width;Height;Xpos");
    NodeFacade facade(note);
    // Takes the attribute's value at the time of the call, so a later change to the note leaves
    // the row out of date, as a drawn cell would be.
    auto Row = [&](int row, std::string const& name, bool editing = false) {
        return AttributeView::VisibleRow{row, name, facade.GetString(name), editing};
    };
    shell.rows = {Row(0, "Width"), Row(1, "Height"), Row(2, "Xpos")};
    EXPECT_FALSE(table->needsUpdate());
    facade.Set("Width", "9");
    EXPECT_TRUE(table->needsUpdate());
    // The edit is in row 2 and the changed value in row 0: one open editor holds off the reload of
    // the whole table, so typing is not lost.
    shell.rows[2].editing = true;
    // Compared with the count so far, because selecting the note may already have caused reloads.
    int const reloads = shell.reloads;
    table->updateIfNeeded();
    EXPECT_EQ(shell.reloads, reloads);
    shell.rows[2].editing = false;
    table->updateIfNeeded();
    EXPECT_GT(shell.reloads, reloads);

    std::vector<std::int64_t> notices;
    platform::Observation observing = platform::NotificationCenter::Default().Observe(
        AttributeView::kSelectedValueNotification,
        [&](platform::Notification const& notice) { notices.push_back(notice.Number("table")); });
    table->selectRow(2);
    // With three rows, the row after 2 wraps round to 0, and the table is asked to bring it into
    // view. The two selections together give two notices.
    table->updateAndSelectNextRow();  // Return on the last row after a commit
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_EQ(shell.shown, 0);
    EXPECT_EQ(notices.size(), 2u);
    // Rows run from 0 to 2, so -1 and 3 are ignored and row 0 stays selected. Asking for the
    // attribute of such a row gives an empty name.
    table->selectRow(-1);
    table->selectRow(3);
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_EQ(table->chosenAttribute(3), "");
    EXPECT_EQ(table->chosenAttribute(-1), "");
}

// A clock the test moves by hand: each run waits at its start.
class SteppedClock : public AnimationClock {
public:
    struct Running {
        double seconds;
        std::function<void(double)> step;
        std::function<void()> done;
    };
    void Run(double seconds, std::function<void(double)> step, std::function<void()> done) override {
        // Neither callback is called here, so nothing moves until a test steps the clock.
        runs.push_back({seconds, std::move(step), std::move(done)});
    }
    // Moves every run to the fraction; at 1 they end and are forgotten.
    void StepAll(double fraction) {
        // Works on a copy, with the list cleared beforehand, because a callback may start a new
        // run. That run must neither disturb this loop nor be forgotten with the finished ones.
        auto running = runs;
        if (fraction >= 1) runs.clear();
        for (Running& run : running) {
            run.step(fraction);
            if (fraction >= 1) run.done();
        }
    }
    std::vector<Running> runs;
};

class AnimatedKeyAttributesTest : public KeyAttributesTest {
protected:
    AnimatedKeyAttributesTest() {
        AnimationContext::SetClock(&clock);
        table->setAnimate(true);
    }
    // The clock is set globally and would otherwise still point at this member after the test.
    ~AnimatedKeyAttributesTest() override { AnimationContext::SetClock(nullptr); }

    SteppedClock clock;
};

TEST(TimingCurveTest, TheCurveRunsFromStartToEndAtItsOwnPace) {
    TimingCurve const even;
    TimingCurve const table = KeyAttributesView::kHeightCurve;
    for (double time : {0.0, 0.25, 0.5, 1.0}) EXPECT_NEAR(even(time), time, 1e-9);
    EXPECT_NEAR(table(0), 0, 1e-9);
    EXPECT_NEAR(table(1), 1, 1e-9);
    // It starts slowly and is still short of half way at half time.
    EXPECT_LT(table(0.25), 0.25);
    EXPECT_LT(table(0.5), 0.5);
    EXPECT_LT(table(0.5), table(0.75));
}

TEST_F(AnimatedKeyAttributesTest, TheHeightMovesOnTheTablesCurveAndAShrunkTableHidesAtTheEnd) {
    Node* note = Keyed("a;b;c");
    double const full = 3 * (kRowHeight + 2);
    ASSERT_FALSE(clock.runs.empty());
    EXPECT_FALSE(shell.scrollHidden);  // shown at once, then grown
    // Several runs wait side by side, the height and the fades among them, so the height's run is
    // looked for by its duration.
    bool heightRun = false;
    for (auto const& run : clock.runs)
        heightRun = heightRun || run.seconds == KeyAttributesView::kHeightSeconds;
    EXPECT_TRUE(heightRun);
    clock.StepAll(0.5);
    // Half the time gives less than half of 57, because the height's curve starts slowly.
    EXPECT_NEAR(shell.height, full * KeyAttributesView::kHeightCurve(0.5), 1e-6);
    EXPECT_NEAR(shell.buttonsAlpha, 0.5, 1e-6);  // fades keep an even pace
    clock.StepAll(1);
    EXPECT_DOUBLE_EQ(shell.height, full);
    EXPECT_DOUBLE_EQ(shell.scrollAlpha, 1.0);
    EXPECT_DOUBLE_EQ(shell.buttonsAlpha, 1.0);

    NodeFacade(note).SetBoolean("HideKeyAttributes", true);
    pane->keyAttributes()->update();
    // The constant is already the target, 0, while the shell still shows the moving height. The
    // scroll view may be hidden only when the run ends, or the shrinking would not be seen.
    EXPECT_EQ(table->heightConstant(), 0);
    EXPECT_FALSE(shell.scrollHidden);  // still shrinking
    clock.StepAll(0.5);
    EXPECT_GT(shell.height, 0);
    EXPECT_FALSE(shell.scrollHidden);
    clock.StepAll(1);
    EXPECT_EQ(shell.height, 0);
    EXPECT_TRUE(shell.scrollHidden);
}

TEST_F(AnimatedKeyAttributesTest, ATableOpenedAgainWhileItShrinksStaysShown) {
    Node* note = Keyed("a;b;c");
    clock.StepAll(1);
    NodeFacade(note).SetBoolean("HideKeyAttributes", true);
    pane->keyAttributes()->update();
    // The shrinking runs are set aside and taken off the clock, so the test can finish them after
    // the opening has begun.
    auto const shrinking = clock.runs;
    clock.runs.clear();
    NodeFacade(note).SetBoolean("HideKeyAttributes", false);
    pane->keyAttributes()->update();
    // The shrinking's end comes late and must neither hide the table nor move it.
    for (auto const& run : shrinking) {
        run.step(1);
        run.done();
    }
    EXPECT_FALSE(shell.scrollHidden);
    clock.StepAll(1);
    EXPECT_DOUBLE_EQ(shell.height, 3 * (kRowHeight + 2));
    EXPECT_FALSE(shell.scrollHidden);
}

TEST_F(AnimatedKeyAttributesTest, WithAnimationsOffEverythingChangesAtOnce) {
    {
        // While this is in scope animations last 0 seconds, and changes must bypass the clock. The
        // setAnimate(false) below reaches the same result by the other switch.
        StAnimationDuration const off(0);
        Keyed("a;b");
    }
    EXPECT_TRUE(clock.runs.empty());
    EXPECT_DOUBLE_EQ(shell.height, 2 * (kRowHeight + 2));
    EXPECT_DOUBLE_EQ(shell.buttonsAlpha, 1.0);

    table->setAnimate(false);  // the desktop turned animations off
    pane->nothingToSee();
    EXPECT_TRUE(clock.runs.empty());
    EXPECT_EQ(shell.height, 0);
    EXPECT_TRUE(shell.scrollHidden);
    EXPECT_EQ(shell.buttonsAlpha, 0.0);
}

}  // namespace
}  // namespace weft::test
