/*
 * Checks the editor for a container's summary table, whose columns are stored in two attributes:
 * headings joined by bars in TableHeading and terms joined by '|' in TableExpression. The editor
 * splits them into rows for a note given to forNote, and its edits are read back from that note.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browsers/SummaryViewEditor.h"
#include "language/Language.h"
#include "model/nodes/Node.h"
#include "tests/export/ExportNotes.h"

namespace weft::test {
namespace {

using Texts = std::vector<std::string>;

class SummaryEditorTest : public ExportNotes {
protected:
    SummaryEditorTest() { InstallLanguage(); }
    // The installed language is global, so it is taken away again before the next test.
    ~SummaryEditorTest() override { Action::Install(nullptr); }

    // Makes a new container each time and points the editor at it; an empty heading leaves
    // TableHeading unset.
    Node* Container(std::string const& heading, std::string const& expression) {
        Node* container = Make("Container");
        Make("child", container);
        if (!heading.empty()) container->Set("TableHeading", heading);
        container->Set("TableExpression", expression);
        editor.forNote(container);
        return container;
    }
    Texts Headings() {
        Texts headings;
        for (int row = 0; row < editor.numberOfRows(); ++row) headings.push_back(editor.headingAt(row));
        return headings;
    }

    SummaryViewEditor editor;
};

TEST(SummaryViewEditor, CellsMakeTheHeadingLineAndTheExpressionWithParenthesesWhereNeeded) {
    EXPECT_EQ(SummaryViewEditor::Heading({"", "B", "C"}), "|B|C");
    EXPECT_EQ(SummaryViewEditor::Heading({"A", "", "C"}), "A||C");
    // An empty cell becomes an empty string literal so that its column is kept. A sum gets
    // parentheses, or it would run into the '+' that joins the columns; a term already enclosed or
    // a plain name does not.
    EXPECT_EQ(SummaryViewEditor::Expression({"$Width+$Height", "", "($A+$B)", "$Name"}),
              "($Width+$Height)+'|'+\"\"+'|'+($A+$B)+'|'+$Name");
    EXPECT_EQ(SummaryViewEditor::addNeededParens("-"), "-");
    EXPECT_EQ(SummaryViewEditor::addNeededParens("$A&$B"), "($A&$B)");
}

TEST_F(SummaryEditorTest, TheCheckBoxFollowsTheHeadingLineAndHiddenHeadingsComeBack) {
    Node* container = Container("", "$Name");
    EXPECT_FALSE(editor.showHeadings());
    Container("N", "$Name");
    EXPECT_TRUE(editor.showHeadings());
    container = Container("A|B", "$Name+'|'+$Width");
    editor.setShowHeadings(false, Headings());
    EXPECT_EQ(container->GetString("TableHeading"), "");
    // The attribute is empty by now, but the editor's rows still hold A and B, which is where the
    // headings come back from.
    editor.setShowHeadings(true, Headings());
    EXPECT_EQ(container->GetString("TableHeading"), "A|B");
}

TEST_F(SummaryEditorTest, InsertingWithNothingSelectedPutsANewColumnFirstAndTurnsHeadingsOn) {
    Node* container = Container("", "");
    EXPECT_EQ(editor.numberOfRows(), 0);
    EXPECT_EQ(editor.insertColumn(-1), 0);
    EXPECT_EQ(editor.headingAt(0), "new column");
    EXPECT_EQ(editor.expressionAt(0), "\"\"");
    EXPECT_TRUE(editor.showHeadings());
    EXPECT_EQ(container->GetString("TableHeading"), "new column");
    // With the last column gone there is no row left to select, hence -1.
    EXPECT_EQ(editor.deleteColumn(0), -1);
}

TEST_F(SummaryEditorTest, ADropOntoARowAtOrAfterTheDraggedOneTargetsTheRowBefore) {
    // Row 2 onto 1 gives A, C, B; row 0 onto 2 aims at row 1 and gives B, A, C. Both leave the
    // moved column at row 1.
    for (auto [source, row] : {std::pair{2, 1}, std::pair{0, 2}}) {
        Container("A|B|C", "$A+'|'+$B+'|'+$C");
        std::string const moved = editor.headingAt(source);
        editor.acceptDrop(source, row, true);
        EXPECT_EQ(editor.headingAt(1), moved) << source << " onto " << row;
    }
    Node* container = Container("A|B|C", "$A+'|'+$B+'|'+$C");
    // Below the last row: the column goes last.
    editor.acceptDrop(0, 3, false);
    EXPECT_EQ(container->GetString("TableHeading"), "B|C|A");
    EXPECT_EQ(container->GetString("TableExpression"), "$B+'|'+$C+'|'+$A");
    // The selection stays at 0, now on the column that moved up.
    EXPECT_EQ(editor.deleteColumn(0), 0);
    EXPECT_EQ(container->GetString("TableHeading"), "C|A");
}

TEST_F(SummaryEditorTest, EditedCellsAreWrittenAtOnceKeepingAnEmptyFirstHeading) {
    Node* container = Container("A|B|C", "$A+'|'+$B+'|'+$C");
    editor.summaryEdited({"", "B", "C"}, {"$A", "$B+1", ""});
    // The leading bar stands for the empty first heading; without it B and C would slide one
    // column to the left when read again.
    EXPECT_EQ(container->GetString("TableHeading"), "|B|C");
    EXPECT_EQ(container->GetString("TableExpression"), "$A+'|'+($B+1)+'|'+\"\"");
    editor.forNote(container);
    EXPECT_EQ(Headings(), (Texts{"", "B", "C"}));
}

}  // namespace
}  // namespace weft::test
