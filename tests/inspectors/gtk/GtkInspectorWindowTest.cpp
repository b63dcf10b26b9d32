/*
 * Tests the inspector's GTK window against a live document: text entered in its fields must reach
 * the selected notes, with the right undo history, and requests must bring up the right pane. A
 * test selects notes, opens a pane by name and settles the main loop before it touches a field. An
 * edit then goes through focus, text, Return and endEditing() before the note is read.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>

#include <string>

#include "inspectors/gtk/GtkActionPane.h"
#include "inspectors/gtk/GtkInspectorWindow.h"
#include "inspectors/gtk/GtkInspectorTextPane.h"
#include "tests/inspectors/InspectorFixture.h"
#include "tests/support/DisplayTest.h"

namespace weft::test {
namespace {

class InspectorWindowTest : public DisplayTest<InspectorTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skipped base SetUp still returns here, so building the window has to be prevented by
        // hand.
        if (IsSkipped()) return;
        shell = std::make_unique<GtkInspectorWindow>(*inspector);
    }
    // The window was built on the fixture's inspector and is dropped while that still exists.
    // After a skip the pointer is empty and this does nothing.
    void TearDown() override { shell.reset(); }

    static void Settle() {
        while (Glib::MainContext::get_default()->iteration(false)) {
        }
    }

    std::unique_ptr<GtkInspectorWindow> shell;
};

TEST_F(InspectorWindowTest, TypingASubtitleAndTabbingAwayMakesOneUndoEntry) {
    Select({notes[0]});
    Open("subtitle");
    Settle();
    ASSERT_TRUE(shell->get_visible());
    Gtk::Entry& field = shell->textPane().subtitleField();
    // The field takes the focus first, so that endEditing() has an edit in progress to finish.
    field.grab_focus();
    Settle();
    field.set_text("typed");
    field.activate();  // Return
    shell->endEditing();  // and away
    Settle();
    EXPECT_EQ(Value(notes[0], "Subtitle"), "typed");
    EXPECT_EQ(undo->UndoActionName(), "Set Subtitle");
    undo->Undo();
    // Return and endEditing() both get the chance to store the text. That a single Undo empties
    // the history shows that they made one entry together, not two.
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(Value(notes[0], "Subtitle"), "");
}

// The inspector's window has no menu bar, yet its undo keys step through the document's history.
TEST_F(InspectorWindowTest, TheWindowsUndoKeysTakeBackAndRedoTheDocumentsLastStep) {
    Select({notes[0]});
    Open("subtitle");
    Settle();
    Gtk::Entry& field = shell->textPane().subtitleField();
    field.grab_focus();
    Settle();
    field.set_text("typed");
    field.activate();
    shell->endEditing();
    Settle();
    ASSERT_TRUE(undo->CanUndo());
    // The action is called by name in place of a key press. The call returns false when no such
    // action is found, which stops the test here.
    ASSERT_TRUE(shell->activate_action("inspector.undo"));
    Settle();
    EXPECT_EQ(Value(notes[0], "Subtitle"), "");
    ASSERT_TRUE(shell->activate_action("inspector.redo"));
    Settle();
    EXPECT_EQ(Value(notes[0], "Subtitle"), "typed");
}

TEST_F(InspectorWindowTest, ARuleTypedInTheActionPaneIsStoredForEverySelectedNoteWithoutAnUndoEntry) {
    Select({notes[0], notes[1]});
    Open("rule");
    Settle();
    // Panes are named by their number written as text, hence the conversion.
    EXPECT_EQ(shell->visiblePane(), std::to_string(InspectorController::kAction));
    Gtk::Entry& field = shell->actionPane().ruleField();
    field.grab_focus();
    Settle();
    field.set_text("$Subtitle=\"ruled\"");
    field.activate();
    shell->endEditing();
    Settle();
    EXPECT_EQ(Value(notes[0], "Rule"), "$Subtitle=\"ruled\"");
    EXPECT_EQ(Value(notes[1], "Rule"), "$Subtitle=\"ruled\"");
    // Unlike the subtitle, a rule is stored without a step to undo, even when it goes to two notes
    // at once.
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(InspectorWindowTest, AnInspectRequestShowsTheAppearancePaneAndItsTitle) {
    Select({notes[0]});
    Open("appearance");
    Settle();
    EXPECT_TRUE(shell->get_visible());
    EXPECT_EQ(shell->visiblePane(), std::to_string(InspectorController::kAppearance));
    // The title takes its name from the document's root, not from the selected note.
    EXPECT_EQ(shell->get_title().raw(), "Appearance: " + NodeFacade(document->Root()).DisplayName());
    // The window is already open on another pane; this request has to switch it over to the
    // document pane.
    Open("links");
    Settle();
    EXPECT_EQ(shell->visiblePane(), std::to_string(InspectorController::kDocument));
}

}  // namespace
}  // namespace weft::test
