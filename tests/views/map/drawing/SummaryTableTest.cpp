/*
 * Exercises the model behind a container's summary table, from expression text to cells, widths
 * and edits. The model splits an expression such as $Name+'|'+$Width into columns, evaluates it
 * for the container's children to get rows, and cuts long cells to a threshold. The fixture builds
 * the container and binds a model to it; updateModel then reads the node. Column edits change
 * heading and expression together in the model, and the tests look at the container again to see
 * what was written back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/UndoableAttributeBundle.h"
#include "foundation/graphics/PStyle.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/map/drawing/SummaryTableModel.h"

namespace weft::test {
namespace {

using Texts = std::vector<std::string>;

class SummaryTables : public DrawingNotes {
protected:
    // A container whose children have the names given, with its table's expression.
    Node* Container(std::string const& expression, Texts const& children, std::string const& heading = "") {
        // The heading attribute is set when one is given, so a container without it is a table
        // with no heading. Children are made in the order of the names, which is the order the
        // rows are read in.
        Node* container = Make("Container");
        container->Set("TableExpression", expression);
        if (!heading.empty()) container->Set("TableHeading", heading);
        for (auto const& name : children) Make(name, container);
        return container;
    }
    // Gives the model its node, text size and frame before updateModel, which works from all
    // three. The model comes back by value, so a test can hold a const one to read or a mutable
    // one to edit.
    SummaryTableModel Bound(Node* container, SRect const& frame = SRect(0, 0, 200, 200), double size = 12) {
        SummaryTableModel model;
        model.setNode(container);
        model.setTsize(size);
        model.setFrame(frame);
        model.updateModel();
        return model;
    }
};

TEST(SummaryTableModel, ExpressionsAreCutAtEveryJointWhateverItsQuotesAndBlanks) {
    struct Case {
        char const* expression;
        Texts columns;
    };
    // A joint is a bar in either kind of quotes with a plus on both sides. A trailing joint adds
    // no column, while a leading one leaves an empty first column, written as a pair of quotes.
    // With no plus after it, '|' is no joint and stays part of the column's expression.
    std::vector<Case> const cases = {
        {"$Name+'|'+$Width", {"$Name", "$Width"}},
        {"$Name + \"|\" + $Width", {"$Name", "$Width"}},
        {"$Name+ ' | ' +$Width+'|'+", {"$Name", "$Width"}},
        {"+'|'+$Width", {"\"\"", "$Width"}},
        {"$Name", {"$Name"}},
        {"", {}},
        {"$Name+'|'", {"$Name+'|'"}},
    };
    for (Case const& c : cases) EXPECT_EQ(SummaryTableModel::ParseExpression(c.expression), c.columns) << c.expression;
}

TEST(SummaryTableModel, CellsShowNumbersWithTwoDecimalsAndLongTextCutWithAnEllipsis) {
    struct Case {
        char const* row;
        int threshold;
        char const* cells;
    };
    // The threshold counts bytes. At 16, twenty letters become fifteen and an ellipsis. With
    // fourteen letters before the two-byte é, a cut at byte 15 would split it, so it falls back to
    // 14; with thirteen letters the é ends exactly at 15 and stays. Whole numbers such as 3 and
    // 0.0 keep their text, and 1.2.3 is no number. A row that isn't empty ends in a bar even if
    // its source had none.
    std::vector<Case> const cases = {
        {"12.345|-7.5|3|0.0|1.2.3", 16, "12.35|-7.50|3|0.0|1.2.3|"},
        {"abcdefghijklmnopqrst|x", 16, "abcdefghijklmno\xe2\x80\xa6|x|"},
        // A cut backs off to the start of a character.
        {"abcdefghijklmn\xc3\xa9z", 16, "abcdefghijklmn\xe2\x80\xa6|"},
        {"abcdefghijklm\xc3\xa9zz", 16, "abcdefghijklm\xc3\xa9\xe2\x80\xa6|"},
        // Below a threshold of 1 a cell shows the ellipsis alone.
        {"abc||d", 0, "\xe2\x80\xa6||\xe2\x80\xa6|"},
        {"", 16, ""},
    };
    for (Case const& c : cases) EXPECT_EQ(SummaryTableModel::TruncateCells(c.row, c.threshold), c.cells) << c.row;
}

TEST_F(SummaryTables, BothJointsGiveTheSameTwoColumnsAndLongCellsAreCutToTheWidth) {
    for (char const* expression : {"$Name+'|'+$Width", "$Name + \"|\" + $Width"}) {
        Node* container = Container(expression, {"abcdefghijklmnopqrst", "Short"});
        container->SetDouble("Width", 4);
        // Has more than two decimals, so the cell must show 12.35, rounded as in the cell cases
        // above.
        container->Son()->SetDouble("Width", 12.345);
        SummaryTableModel const model = Bound(container);
        EXPECT_EQ(model.columns(), 2);
        // The name has 20 letters, over this threshold, so the cell below keeps 15 of them and the
        // ellipsis.
        EXPECT_EQ(model.cellTruncationThreshold(), 16);
        EXPECT_EQ(model.textForColumn(0, 0), "abcdefghijklmno\xe2\x80\xa6");
        EXPECT_EQ(model.textForColumn(1, 0), "12.35");
        EXPECT_EQ(model.textForColumn(0, 1), "Short");
        // Columns and rows past the end read as empty text, so a caller needs no range check of
        // its own.
        EXPECT_EQ(model.textForColumn(5, 1), "");
        EXPECT_EQ(model.textForRow(9), "");
    }
}

TEST_F(SummaryTables, RowsSkipEmptyResultsAndSeparatorsAndTurnLineBreaksIntoBlanks) {
    Node* container = Container("$Text", {"a", "b", "c"});
    Node* a = container->Son();
    // Carriage return and line feed are replaced one for one, which is why the row has two blanks
    // between the words.
    a->Set("Text", std::string("one\r\ntwo"));
    a->Brother()->SetBoolean("Separator", true);
    // The separator has text of its own, so it is left out for being a separator and not for being
    // empty. The third child has no text and drops out for that reason, leaving one row of three
    // children.
    a->Brother()->Set("Text", std::string("sep"));
    SummaryTableModel const model = Bound(container);
    EXPECT_EQ(model.rows(), 1);
    EXPECT_EQ(model.textForRow(0), "one  two|");
}

TEST_F(SummaryTables, AHeadingTakesARowOfTheFrameAndItsQuotesAreDropped) {
    Node* container = Container("$Name", {"1", "2", "3", "4", "5", "6"}, "\"A|B\"");
    // At size 12 a row is 14 high, so a frame of 70 holds five rows. The heading takes one, which
    // leaves four of the six children visible.
    SummaryTableModel model = Bound(container, SRect(0, 0, 200, 5 * 14), 12);
    EXPECT_EQ(model.heading(), "A|B");
    EXPECT_EQ(model.rowHeight(), 14);
    EXPECT_EQ(model.visibleRows(), 4);
    // Row -1 stands for the heading, split at its bars like any other row.
    EXPECT_EQ(model.textForColumn(1, -1), "B");
    // A text size of zero has to come out as no visible rows, whatever the height of the frame.
    model.setTsize(0);
    EXPECT_EQ(model.visibleRows(), 0);
}

TEST_F(SummaryTables, MeasuredColumnsFillTheFrameBeyondTheFirst) {
    Node* container = Container("$Name+'|'+$Name", {"x"});
    // Declared before the model, which is handed the bare pointer, so the style outlives it.
    auto const style = PStyle::Helvetica(12);
    SummaryTableModel model;
    model.setNode(container);
    model.setTsize(12);
    model.setFrame(SRect(0, 0, 200, 100));
    // Bound sets no style, so this test binds the model by hand and gives the style before
    // updateModel, for the columns to be measured with it.
    model.setStyle(style.get());
    model.updateModel();
    EXPECT_GT(model.widthOfColumn(0), 6);
    EXPECT_LE(model.widthOfColumn(0) + model.widthOfColumn(1), 200);
    // Both columns show the same text, so the second is wider just because it takes the room left
    // in the frame.
    EXPECT_GT(model.widthOfColumn(1), model.widthOfColumn(0));
    // A column past the last has no width.
    EXPECT_EQ(model.widthOfColumn(2), 0);
}

TEST_F(SummaryTables, ColumnEditsKeepHeadingsAndExpressionsAligned) {
    Node* container = Container("$Name+'|'+$Width+'|'+$Height", {"x"}, "N|W|H");
    SummaryTableModel model = Bound(container);
    // A new column goes in before the index given, with a stock heading and an empty literal as
    // its expression, so both lists grow by one and stay in step.
    model.insertColumn(0);
    EXPECT_EQ(model.heading(), "new column|N|W|H");
    EXPECT_EQ(model.expressionForColumn(0), "\"\"");
    model.deleteColumn(0);
    // There is no column 7; the call leaves the table as it is.
    model.deleteColumn(7);
    EXPECT_EQ(model.heading(), "N|W|H");
    // Moves column 2 to place 1, so N, W, H becomes N, H, W, and the expressions follow in the
    // same order.
    model.insert(2, 1);
    EXPECT_EQ(model.heading(), "N|H|W");
    EXPECT_EQ(model.expression(), "$Name+'|'+$Height+'|'+$Width");
    // A target past the end puts the column last.
    model.insert(0, 3);
    // Before the move the order was N, H, W. Taking N from the front and putting it after the last
    // gives H, W, N.
    EXPECT_EQ(model.heading(), "H|W|N");
    EXPECT_EQ(model.expressionForColumn(2), "$Name");
    EXPECT_EQ(model.expressionForColumn(-1), "");
    // Past the end a column reads as the empty literal, whereas a negative index gives no text at
    // all.
    EXPECT_EQ(model.expressionForColumn(9), "\"\"");
}

TEST_F(SummaryTables, EmptyHeadingsKeepTheirPlacesAndReadBackWhole) {
    Node* container = Container("$Name", {"x"});
    SummaryTableModel model = Bound(container);
    // Has an empty first heading and an empty middle expression, the two that could be lost when
    // the lists are joined and split again.
    model.updateModelWithHeadings({"", "B", "C"}, {"$Name", "", "$Width"});
    EXPECT_EQ(model.heading(), "|B|C");
    // The empty expression is written as a pair of quotes, so that the text still splits into
    // three columns.
    EXPECT_EQ(model.expression(), "$Name+'|'+\"\"+'|'+$Width");
    model.updateNode();
    // A second model reads from the container alone, so nothing held by the first can hide a loss
    // in what was written.
    SummaryTableModel const reread = Bound(container);
    EXPECT_EQ(reread.headingItems(), (Texts{"", "B", "C"}));
    EXPECT_EQ(reread.columns(), 3);
}

TEST_F(SummaryTables, HiddenHeadingsAreWrittenEmptyAndUndoRestoresTheTableAsItWas) {
    Node* container = Container("$Name", {"x"}, "Name");
    auto undo = platform::UndoManager::Make();
    // The undo is recorded before any change, since it has to capture the attributes as they stand
    // now.
    UndoableSummaryTable::UndoFor(NodeVector(container), undo, "Edit Table");
    SummaryTableModel model = Bound(container);
    // Hiding empties the heading on the node at once, but the model keeps its own copy; that is
    // how showing it again can bring Name back.
    model.setShowHeadings(false);
    EXPECT_EQ(container->GetString("TableHeading"), "");
    model.setShowHeadings(true);
    EXPECT_EQ(container->GetString("TableHeading"), "Name");
    model.updateWithHeading("A|B", "$Name+'|'+$Width");
    EXPECT_EQ(container->GetString("TableExpression"), "$Name+'|'+$Width");
    // One undo takes back the hiding, the showing and the edit together, as one record was made
    // ahead of them all.
    undo->Undo();
    EXPECT_EQ(container->GetString("TableHeading"), "Name");
    EXPECT_EQ(container->GetString("TableExpression"), "$Name");
}

}  // namespace
}  // namespace weft::test
