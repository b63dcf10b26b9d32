/*
 * Checks the attribute browser from two sides: the cells built for a row and column, and the
 * controller that ties view state, model, panel and table together. Cell tests ask
 * KlxCellViewMaker for a view and read its fields, or post a notice from a cell to see the edit
 * reach the note. Controller tests bind the browser with Browse, act on the controller and read
 * back the panel, model or table double. Throughout, row 0 is a group header and the notes of that
 * group start at row 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browsers/KlxAttributeBrowserCellView.h"
#include "browsers/KlxAttributeBrowserColumnManager.h"
#include "browsers/KlxAttributeBrowserTableDelegate.h"
#include "browsers/KlxCellViewMaker.h"
#include "tests/browsers/BrowsersFixture.h"

namespace weft {
namespace {

class BrowserCells : public test::BrowserTest {
protected:
    // Status is set before browsing by it, so the single note falls under an "open" header: row 0
    // is the header, row 1 the note. Browse comes last because it binds the browser to the
    // finished note.
    void SetUp() override {
        note = Make("A");
        NodeFacade(note).Set("Status", "open");
        NodeFacade(note).Set("Tags", "a;b;c");
        NodeFacade(note).SetBoolean("Checked", true);
        Browse("Status", "Name;Checked;Tags;URL;Color;Status");
    }
    // Passing an earlier cell as recycled exercises reuse; leaving it out passes a null pointer,
    // so the maker has to supply a view itself.
    std::shared_ptr<KlxAttributeBrowserCellView> Cell(long row, std::string const& column,
                                                      std::shared_ptr<KlxAttributeBrowserCellView> recycled = {}) {
        return KlxCellViewMaker(row, column, &model(), false).recycleOrMakeView(std::move(recycled));
    }

    Node* note = nullptr;
};

TEST_F(BrowserCells, AHeaderRowShowsItsTextAndSummaryEvenInTheNameColumn) {
    // The group holds one note, so Count gives the "1" expected below.
    model().setSummaryMethod("Count");
    auto cell = Cell(0, "Name");
    EXPECT_FALSE(cell->textField.hidden);
    EXPECT_FALSE(cell->groupInfoField.hidden);
    EXPECT_EQ(cell->textField.text, "open");
    EXPECT_EQ(cell->groupInfoField.text, "1");
    EXPECT_EQ(cell->groupInfoWidth, 128);
    // The Name column reserves 16 for an icon on a note row, but a header in the same column gets
    // none.
    EXPECT_EQ(cell->iconWidth, 0);
}

TEST_F(BrowserCells, EachColumnTypeShowsItsOwnControl) {
    auto name = Cell(1, "Name");
    EXPECT_EQ(name->textField.text, "A");
    EXPECT_EQ(name->iconWidth, 16);
    EXPECT_TRUE(name->linkWidgetHidden) << "only on a selected row";
    EXPECT_FALSE(KlxCellViewMaker(1, "Name", &model(), true).recycleOrMakeView({})->linkWidgetHidden);

    auto tags = Cell(1, "Tags");
    EXPECT_FALSE(tags->tokenFieldHidden);
    // The set is stored as "a;b;c" but the token field shows it separated by commas.
    EXPECT_EQ(tags->tokenFieldString, "a,b,c");
    EXPECT_TRUE(tags->textField.hidden);

    auto empty = Cell(1, "URL");
    EXPECT_TRUE(empty->urlButtonHidden) << "an empty address shows no button";
    // The button keeps its width even while hidden.
    EXPECT_EQ(empty->urlButtonWidth, 16);
    NodeFacade(note).Set("URL", "https://example.org");
    // A cell holds the values read when it was made, so the new address needs a second cell.
    auto link = Cell(1, "URL");
    EXPECT_FALSE(link->urlButtonHidden);
    EXPECT_EQ(link->textField.color, PColor(0, 0x3333, 0x7777));

    EXPECT_FALSE(Cell(1, "Color")->colorWellHidden);
    EXPECT_EQ(Cell(1, "Status")->textField.text, "open");
}

TEST_F(BrowserCells, ARecycledCheckboxCellServingTextShowsOnlyItsField) {
    auto cell = Cell(1, "Checked");
    EXPECT_FALSE(cell->checkboxHidden);
    EXPECT_TRUE(cell->checkboxState);
    // Handing the checkbox cell back in means its old control has to be hidden again, as well as
    // the text field shown.
    cell = Cell(1, "Status", cell);
    EXPECT_TRUE(cell->checkboxHidden);
    EXPECT_TRUE(cell->colorWellHidden);
    EXPECT_TRUE(cell->tokenFieldHidden);
    EXPECT_TRUE(cell->groupInfoField.hidden);
    EXPECT_FALSE(cell->textField.hidden);
    EXPECT_EQ(cell->attribute, "Status");
}

TEST_F(BrowserCells, ATokenFieldsTextIsStoredAsASet) {
    KlxAttributeBrowserCellView cell;
    // Runs of spaces count as one separator, while quotes hold "two words" together as a single
    // entry and stay in the stored value.
    cell.tokenFieldString = "x  y \"two words\"";
    EXPECT_EQ(cell.listValue(), "x;y;\"two words\"");
}

TEST_F(BrowserCells, OnlyTheControllerOfTheEditedTableActsOnANotice) {
    // Both controllers share the coordinator, the undo manager and the view state. Only the table
    // ids differ, 1 for the fixture's table and 2 for this one, so the id alone decides who
    // handles the notice.
    KlxAttributeBrowserController other(&coordinator, [this] { return undo; });
    test::FakeBrowserTable otherTable(other, 2);
    other.setTable(&otherTable);
    other.forViewState(state);

    auto cell = Cell(1, "Status");
    // The notice is matched to a controller by this id, so it must be set before posting.
    cell->table = table->tableID();
    cell->textField.text = "closed";
    cell->post(AttributeBrowserTextEditedNotification);
    EXPECT_EQ(NodeFacade(note).GetString("Status"), "closed");
    EXPECT_EQ(undo->UndoActionName(), "Change  Status");
    undo->Undo();
    // Had both controllers made the change, a second undo step would remain after the single Undo
    // above.
    EXPECT_FALSE(undo->CanUndo()) << "one step, so the other browser did not act";
}

class BrowserController : public test::BrowserTest {};

TEST_F(BrowserController, ThePanelOpensAndClosesBetweenTwoHeights) {
    EXPECT_EQ(controller->panel().controlPanelHeight, 54);
    controller->discloseControls(true);
    EXPECT_EQ(controller->panel().controlPanelHeight, 130);
    controller->discloseControls(false);
    EXPECT_EQ(controller->panel().controlPanelHeight, 54);
}

TEST_F(BrowserController, TheSelectedRowSurvivesAnUpdateWhileTheTableStillHasIt) {
    Make("A");
    Make("B");
    Browse("Status");
    // The two notes have no Status and share one header, so the rows are 0 to 2 and row 2 is the
    // last one.
    controller->selectRow(2);
    controller->update();
    EXPECT_EQ(table->selected, 2);
    controller->selectRow(7);
    EXPECT_EQ(table->selected, 2) << "a row outside the table is ignored";
}

TEST_F(BrowserController, BindingSelectsTheLastNoteOfTheTabsSelection) {
    Node* a = Make("A");
    Node* b = Make("B");
    // The order is b then a, the reverse of their creation, so picking the last of the selection
    // differs from picking the last note made.
    state.setSelection(NodeVector(std::vector<Node*>{b, a}));
    Browse("Status");
    EXPECT_EQ(model().nodeForRow(table->selected), a);
}

TEST_F(BrowserController, SettingTheQueryRetitlesItsButtonAtOnce) {
    Browse("Status");
    EXPECT_EQ(controller->panel().queryTitle, "no query");
    controller->setQuery("$Checked", "checked ones");
    EXPECT_EQ(controller->panel().queryTitle, "checked ones");
    // Changes made through the controller land in the model's copy, so tests must read them from
    // viewState() and not from the fixture's state.
    EXPECT_EQ(state.query(), "") << "the model keeps a copy of the tab's state";
    EXPECT_EQ(model().viewState()->query(), "$Checked");
}

TEST_F(BrowserController, TheFirstEntryOfTheContainerPopUpBrowsesTheWholeDocument) {
    Node* folder = Make("Folder");
    Make("Inside", folder);
    // Browse leaves the container alone, so setting it beforehand takes effect. Inside the folder
    // there are two rows, a header and one note; the whole document adds the folder itself for
    // three.
    state.setContainer("/Folder/");
    Browse("Status");
    EXPECT_EQ(model().rows(), 2);
    controller->panel().containerButton->SelectItem(0);
    controller->chosenContainer();
    EXPECT_EQ(model().container(), "/");
    controller->update();
    EXPECT_EQ(model().rows(), 3);
}

TEST_F(BrowserController, TheNameColumnAlwaysComesFirst) {
    struct Case {
        std::string columns;
        std::string repaired;
    };
    // A first column that cannot stand for the name is replaced, not pushed along: "Color;Width"
    // loses Color. DisplayName is accepted in first place, and an empty list becomes just "Name".
    for (Case const& example : std::vector<Case>{{"Color;Width", "Name;Width"},
                                                 {"", "Name"},
                                                 {"DisplayName;Color", "DisplayName;Color"}}) {
        Browse("Status", example.columns);
        EXPECT_EQ(model().columnString(), example.repaired);
    }
    Browse("Status", "Name;Color;Width");
    ASSERT_EQ(table->shown.size(), 3u);
    EXPECT_EQ(table->shown[0].minWidth, 150);
    EXPECT_EQ(table->shown[1].minWidth, 75);
    // Moving column 1 to position 0 would displace the name column, so it is refused; swaps among
    // the later columns are allowed.
    EXPECT_FALSE(KlxAttributeBrowserTableDelegate::shouldReorderColumn(1, 0));
    EXPECT_TRUE(KlxAttributeBrowserTableDelegate::shouldReorderColumn(1, 2));
    // The fraction is dropped when the columns are written out, so 150.4 becomes 150 in the string
    // below.
    table->shown[0].width = 150.4;
    EXPECT_EQ(KlxAttributeBrowserColumnManager(controller.get()).toString(), "Name(150;2);Color(75;2);Width(75;2);");
}

TEST_F(BrowserController, RowsAreTallerForHeadersAndHeadersCannotBeSelected) {
    Make("A");
    Browse("Status");
    KlxAttributeBrowserTableDelegate& delegate = controller->tableDelegate();
    EXPECT_EQ(delegate.heightOfRow(0), 36);
    EXPECT_EQ(delegate.heightOfRow(1), 20);
    EXPECT_FALSE(delegate.shouldSelectRow(0));
    EXPECT_TRUE(delegate.shouldSelectRow(1));
    // While a popover is up even a note row refuses selection, and dismissing it restores the
    // normal rule.
    controller->ignoreMouseDuringPopover();
    EXPECT_FALSE(delegate.shouldSelectRow(1));
    controller->popoverDismissed();
    EXPECT_TRUE(delegate.shouldSelectRow(1));
}

TEST_F(BrowserController, OnlyWebAddressesOpenFromAURLCell) {
    KlxAttributeBrowserCellView cell;
    cell.table = table->tableID();
    // Each pair is the cell's text and the address the controller returns. A web address comes
    // back unchanged, while a file address or empty text gives an empty string, meaning nothing
    // was opened.
    for (auto const& [address, opened] : std::vector<std::pair<std::string, std::string>>{
             {"https://example.org", "https://example.org"}, {"file:///etc/passwd", ""}, {"", ""}}) {
        cell.textField.text = address;
        EXPECT_EQ(controller->urlButton(cell.notice(AttributeBrowserURLNotification)), opened);
    }
}

}  // namespace
}  // namespace weft
