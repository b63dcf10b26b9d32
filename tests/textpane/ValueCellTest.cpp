/*
 * Drives a value cell against a two-row attribute table and reads the results back from the note,
 * the table's selection and the undo manager. The fixture doubles as the table's holder, so the
 * table asks it which note is viewed and which attributes fill the rows. Show() rebuilds the rows,
 * selects row 0 and points the cell at row 1; tests call it again after changing a value directly,
 * so that the cell takes the new one up. Edits enter through the cell's change methods, the menu
 * button or a drop, and HasImmediate tells an own value from an inherited one.
 */
#include <gtest/gtest.h>

#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/AttributeView.h"
#include "textpane/ValueCellView.h"

namespace weft::test {
namespace {

class ValueCellTest : public TextPaneTest, public AttributeViewHolder {
protected:
    ValueCellTest() {
        table.setHolder(this);
        table.setUndoManager(undo);
        note = Note("N");
    }
    // The members are destroyed after this body, the names before the table, so the table must let
    // go of its holder first or it would point at a half-destroyed fixture.
    ~ValueCellTest() override { table.setHolder(nullptr); }
    Node* viewing() const override { return note; }
    std::vector<std::string> attributes() const override { return names; }

    // The cell always stands for the last row while row 0 is selected, which makes a move of the
    // selection after a commit visible.
    void Show(std::string const& name) {
        names = {"Badge", name};
        table.reloadData();
        table.selectRow(0);
        cell.showAttribute(name, note, 1, &table);
    }
    std::string Value(std::string const& name) const { return NodeFacade(note).GetString(name); }

    AttributeView table;
    std::vector<std::string> names;
    Node* note = nullptr;
    ValueCellView cell;
};

TEST_F(ValueCellTest, EachTypeShowsItsControls) {
    struct Case {
        std::string name;
        bool textField, checkbox, swatch, urlButton, fileMenu, menuButton;
    };
    // Badge and Tags get the value menu, while File pairs the URL button with a file menu.
    Case const cases[] = {
        {"Badge", true, false, false, false, false, true},
        {"Tags", true, false, false, false, false, true},
        {"Checked", false, true, false, false, false, false},
        {"Color", true, false, true, false, false, false},
        {"URL", true, false, false, true, false, false},
        {"File", true, false, false, true, true, false},
        {"Width", true, false, false, false, false, false},
    };
    for (Case const& c : cases) {
        Show(c.name);
        auto const& d = cell.display();
        EXPECT_EQ(d.textField, c.textField) << c.name;
        EXPECT_EQ(d.checkbox, c.checkbox) << c.name;
        EXPECT_EQ(d.swatch, c.swatch) << c.name;
        // A control that is not shown has no width: Color expects a swatch of 34 and a button of
        // 0, Width expects 0 for both.
        EXPECT_EQ(d.swatchWidth, c.swatch ? 34.0 : 0.0) << c.name;
        EXPECT_EQ(d.urlButton, c.urlButton) << c.name;
        EXPECT_EQ(d.urlButtonWidth, c.urlButton ? 30.0 : 0.0) << c.name;
        EXPECT_EQ(d.fileMenu, c.fileMenu) << c.name;
        EXPECT_EQ(d.menuButton, c.menuButton) << c.name;
    }
    // Empty values: no web address to open, no file to open (the button browses instead).
    Show("URL");
    EXPECT_FALSE(cell.display().urlButtonEnabled);
    Show("File");
    EXPECT_TRUE(cell.display().urlButtonEnabled);
    EXPECT_FALSE(cell.display().openEnabled);
    EXPECT_FALSE(cell.fileToOpen());
}

TEST_F(ValueCellTest, ReadOnlyValuesAreGreyAndCannotBeEdited) {
    Show("Created");
    ASSERT_TRUE(cell.readOnly());
    EXPECT_EQ(cell.display().label.style, CellLook::Style::ReadOnly);
    EXPECT_FALSE(cell.display().editable);
    EXPECT_FALSE(cell.display().controlsEnabled);
    // The name column works out its look by itself and has to agree with the value's.
    EXPECT_EQ(AttributeCellView::showAttribute("Created", note).style, CellLook::Style::ReadOnly);

    Show("Badge");
    EXPECT_EQ(cell.display().label.style, CellLook::Style::Normal);
    // Once the note has its own value the look turns from Normal to Immediate, even though the
    // attribute is the same.
    NodeFacade(note).Set("Badge", "star");
    Show("Badge");
    EXPECT_EQ(cell.display().label.style, CellLook::Style::Immediate);
    EXPECT_EQ(AttributeCellView::showAttribute("Badge", note).style, CellLook::Style::Immediate);
    // With no note to ask, the look is the default one.
    EXPECT_EQ(AttributeCellView::showAttribute("Badge", nullptr), CellLook{});
}

TEST_F(ValueCellTest, ACommittedFieldWritesOnlyWhatChangedAndMovesToTheNextRow) {
    Show("Badge");
    // Committing the text as shown must not turn an inherited value into the note's own, yet the
    // selection still advances from row 0 to row 1.
    cell.changeTextValue("");  // as shown
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Badge"));
    EXPECT_EQ(table.selectedRow(), 1);

    cell.changeTextValue("flag");
    EXPECT_EQ(Value("Badge"), "flag");
    EXPECT_EQ(undo->UndoActionName(), "Undo Change Attribute");
    EXPECT_EQ(table.selectedRow(), 0);  // from the last row to the first
    undo->Undo();
    EXPECT_EQ(Value("Badge"), "");

    // A date shown in a shorter form keeps its time of day when committed unedited.
    NodeFacade(note).Set("KeyAttributeDateFormat", "l");
    NodeFacade(note).Set("StartDate", "2020-03-04T15:16:17+00:00");
    // The comparison uses the value as read back, so it does not depend on how the facade writes
    // the date out.
    std::string const stored = Value("StartDate");
    Show("StartDate");
    cell.changeTextValue(cell.display().label.text);
    EXPECT_EQ(Value("StartDate"), stored);
}

TEST_F(ValueCellTest, MenuChoicesToggleMembersClearAndInherit) {
    NodeFacade(note).Set("Tags", "a;b");
    struct Case {
        std::string chosen, after;
        bool own;
    };
    // Starting from "a;b", choosing the member "a" takes it out, choosing "c" adds it, "none"
    // stores an empty own value and "normal" drops the own value.
    Case const cases[] = {{"a", "b", true}, {"c", "a;b;c", true}, {"", "", true}, {"%normal", "", false}};
    for (Case const& c : cases) {
        // The last round changed the set, so each case starts again from "a;b".
        NodeFacade(note).Set("Tags", "a;b");
        Show("Tags");
        // The button only runs its action; changeValue() then fetches the choice from the button,
        // so the two have to be joined before anything is chosen.
        cell.menuButton().setAction([this] { cell.changeValue(); });
        if (c.chosen == "%normal")
            cell.menuButton().resetMenu("normal");
        else if (c.chosen.empty())
            cell.menuButton().resetMenu("none");
        else
            cell.menuButton().menuChoice(c.chosen);
        EXPECT_EQ(Value("Tags"), c.after) << c.chosen;
        // "none" and "normal" both leave an empty text here, and only the presence of an own value
        // tells them apart.
        EXPECT_EQ(NodeDefaults(note).HasImmediate("Tags"), c.own) << c.chosen;
    }
    NodeFacade(note).Set("Badge", "x");
    Show("Badge");
    cell.menuButton().setAction([this] { cell.changeValue(); });
    cell.menuButton().resetMenu("normal");
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Badge"));
}

TEST_F(ValueCellTest, CheckboxesDroppedFilesAndFonts) {
    // The checkbox reads the shown text's truth (a Boolean attribute stores what it parsed).
    for (std::string text : {"never", "0", "false", "", "yes"}) {
        NodeFacade(note).SetString("Badge", text);
        Show("Badge");
        EXPECT_EQ(cell.display().checked, text == "yes") << text;
    }
    Show("Checked");
    cell.changeBoolean(true);
    EXPECT_TRUE(NodeFacade(note).GetBoolean("Checked"));

    Show("File");
    EXPECT_TRUE(cell.display().acceptsFiles);
    // The drop arrives as a file URI and is stored as a plain path, so "%20" becomes a space.
    EXPECT_TRUE(cell.performDragOperation("file:///tmp/some%20file.txt"));
    EXPECT_EQ(Value("File"), "/tmp/some file.txt");
    EXPECT_EQ(undo->UndoActionName(), "Undo Drop File");
    undo->Undo();
    EXPECT_EQ(Value("File"), "");
    Show("Badge");
    EXPECT_FALSE(cell.display().acceptsFiles);
    // A text attribute refuses the drop and reports that by returning false.
    EXPECT_FALSE(cell.performDragOperation("file:///tmp/x"));

    Show("NameFont");
    cell.changeFont("DejaVu Sans");
    EXPECT_EQ(Value("NameFont"), "DejaVu Sans");
}

TEST_F(ValueCellTest, UsingTheInheritedValueRemovesTheNotesOwnWithoutUndo) {
    NodeFacade(note).Set("Badge", "star");
    Show("Created");
    EXPECT_FALSE(table.validateMenuItem("useInheritedValue:", 1));  // read-only
    // Row 0 holds the editable Badge, so this refusal concerns the command and not a read-only
    // value.
    EXPECT_FALSE(table.validateMenuItem("doubleClick:", 0));
    ASSERT_TRUE(table.validateMenuItem("useInheritedValue:", 0));
    table.useInheritedValue(0);
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Badge"));
    // Neither setting the value through the facade nor dropping it again registers an undo step.
    EXPECT_FALSE(undo->CanUndo());
}

}  // namespace
}  // namespace weft::test
