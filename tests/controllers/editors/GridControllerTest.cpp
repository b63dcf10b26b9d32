/*
 * Drives the grid editor through its controls and checks the attributes it writes to the
 * container. The fixture opens the editor while it is constructed, so each test starts with the
 * pop-over shown and one undo entry in place. A test sets a control, calls the matching change
 * method, since setting the control alone does not write anything, and reads the attribute back.
 */
#include <gtest/gtest.h>

#include <string>

#include "controllers/editors/GridController.h"
#include "foundation/menus/PopupButton.h"
#include "model/nodes/NodeFacade.h"
#include "tests/controllers/editors/EditorsFixture.h"

namespace weft {
namespace {

class GridEditor : public test::EditorsTest {
protected:
    GridEditor() { grid.forIn(container, undo); }

    std::string Value(std::string const& name) const { return NodeFacade(container).GetString(name); }

    GridController grid{popover};
};

TEST_F(GridEditor, OpeningShowsTheGridAndLeavesOneSetGridStepEvenWithoutAChange) {
    EXPECT_EQ(popover.shows, 1);
    auto& controls = grid.controls();
    EXPECT_EQ(controls.fontButton, "HelveticaNeue");
    EXPECT_EQ(controls.labelSizeField, "10");
    EXPECT_EQ(controls.opacityField, 75);
    EXPECT_EQ(controls.colorWell.colour.AsString(), PColor::White().AsString());

    ASSERT_TRUE(undo->CanUndo());
    EXPECT_EQ(undo->UndoActionName(), "Set Grid");
    undo->Undo();
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(GridEditor, UndoingSetGridRestoresEverythingButTheLabels) {
    std::string const rows = Value("GridRows");
    auto& controls = grid.controls();
    controls.rowField = "4";
    grid.changeRows();
    controls.columnField = "3";
    grid.changeColumns();
    // The fraction is cut off, not rounded: 40.8 is stored as 40.
    controls.opacityField = 40.8;
    grid.changeOpacity();
    controls.labelField = "north;south";
    grid.changeLabels();
    grid.changeFont("DejaVu Serif", 14);
    EXPECT_EQ(NodeFacade(container).GetLong("GridRows"), 4);
    EXPECT_EQ(NodeFacade(container).GetLong("GridOpacity"), 40);
    EXPECT_EQ(controls.rowField, "4");

    // One undo takes back the row, opacity and font changes together, because they belong to the
    // entry made on opening. The labels keep their new text.
    undo->Undo();
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(Value("GridRows"), rows);
    EXPECT_EQ(Value("GridOpacity"), "75");
    EXPECT_EQ(Value("GridLabelFont"), "HelveticaNeue");
    EXPECT_EQ(Value("GridLabels"), "north;south");
}

TEST_F(GridEditor, ATypedLabelSizeIsWholeAndAChosenFontKeepsItsFraction) {
    // Typed text loses its fraction, so "12.7" becomes 12, while a size passed to changeFont is
    // stored as given.
    grid.controls().labelSizeField = "12.7";
    grid.changeLabelSize();
    EXPECT_EQ(NodeFacade(container).GetDouble("GridLabelSize"), 12);

    grid.changeFont("DejaVu Serif", 12.5);
    EXPECT_EQ(NodeFacade(container).GetDouble("GridLabelSize"), 12.5);
    EXPECT_EQ(Value("GridLabelFont"), "DejaVu Serif");
    GridController::LabelFont const font = grid.setFont();
    EXPECT_EQ(font.name, "DejaVu Serif");
    EXPECT_EQ(font.size, 12.5);
}

TEST_F(GridEditor, AColourFromTheWellIsCustomAndOneFromThePopUpsIsNamed) {
    auto& controls = grid.controls();
    controls.colorWell.colour = PColor::FromRGB(0x12, 0x34, 0x56);
    grid.changeColor(GridController::ColorSender::kColorWell);
    EXPECT_EQ(Value("GridColor"), PColor::FromRGB(0x12, 0x34, 0x56).AsString());
    EXPECT_EQ(controls.colorButton->SelectedTitle(), "custom");
    EXPECT_EQ(controls.colorModButton->SelectedIndex(), 0);

    controls.colorButton->SelectItem("red");
    controls.colorModButton->SelectItem("dark");
    // The name joins both pop-ups, modifier first: "dark" and "red" give "dark red". Choosing them
    // also replaces the custom colour set from the well above.
    grid.changeColor(GridController::ColorSender::kColorModButton);
    EXPECT_EQ(Value("GridColor"), "dark red");
    EXPECT_EQ(controls.colorButton->SelectedTitle(), "red");
    EXPECT_EQ(controls.colorModButton->SelectedTitle(), "dark");
}

}  // namespace
}  // namespace weft
