/*
 * Checks the attribute pickers, whose value is a list of names joined by semicolons, and the
 * pop-over that offers to create names not yet defined. One Recorder acts as both the delegate and
 * the shell, so a test can see what the picker reports and what it would draw. Show wires a picker
 * up, after which a test types, clicks a cell or sets the value and reads the result back. The
 * plain AttributePicker is tested for its value alone, while KeyAttributePicker reads and writes
 * the note's KeyAttributes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "inspectors/info/KeyAttributePicker.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeFacade.h"
#include "tests/inspectors/info/InfoFixture.h"

namespace weft::test {
namespace {

// Counts what the picker tells its delegate and shows what the user types.
struct Recorder : AttributePicker::Delegate, AttributePicker::Shell {
    // Keeps the value as it is during the call, so a report made before the value had changed
    // would show up as the old one.
    void attributePicker(AttributePicker& picker) override { told.push_back(picker.currentValue()); }
    void showTokens(std::string const& text) override { tokens = text; }
    void reloadAttributeTable() override { ++reloads; }
    void scrollAttributeListTo(int row) override { scrolledTo = row; }
    std::optional<std::string> fieldEditorText() const override { return typing; }

    std::vector<std::string> told;
    std::string tokens;
    int reloads = 0;
    // Stays -1 until the picker asks for a scroll.
    int scrolledTo = -1;
    // Empty means that no text is being edited; a test fills it to stand for the field's raw text.
    std::optional<std::string> typing;
};

class PickerTest : public InfoTest {
protected:
    template <typename Picker>
    void Show(Picker& picker, Node* subject) {
        picker.setNode(subject);
        picker.setDelegate(&recorder);
        picker.setShell(&recorder);
        // Comes last, once the note, the delegate and the shell are in place. The note may be
        // null.
        picker.awake();
    }
    int CategoryRow(AttributePicker const& picker, std::string const& name) const {
        auto const& names = picker.categoryTableController.categories();
        // A name that is not found gives the number of categories, one past the last row.
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    // Pickers are locals of the tests and point to this member, which outlives them.
    Recorder recorder;
};

TEST_F(PickerTest, TypingTwoNamesSetsThemJoinedAndTellsTheDelegateOnce) {
    AttributePicker picker;
    Show(picker, note);
    // A space separates names as a semicolon does, and the names need not be defined attributes.
    // Two names typed at once cause a single report and a single reload.
    picker.controlTextDidChange("A B");
    EXPECT_EQ(picker.currentValue(), "A;B");
    EXPECT_EQ(recorder.told, std::vector<std::string>{"A;B"});
    EXPECT_EQ(recorder.reloads, 1);
}

TEST_F(PickerTest, TheTokenFieldShowsOnlyTheNamedTokens) {
    AttributePicker picker;
    Show(picker, note);
    // The space before Height and the empty piece after the last semicolon both disappear from
    // what is shown.
    picker.setCurrentValue("Width; Height;");
    picker.update();
    EXPECT_EQ(recorder.tokens, "Width;Height");
}

TEST_F(PickerTest, CompletionsLeaveOutChosenNamesAndPreselectASingleOne) {
    AttributePicker picker;
    Show(picker, note);
    int selected = 0;
    std::vector<std::string> const both = picker.completionsForSubstring("Wid", &selected);
    ASSERT_NE(std::find(both.begin(), both.end(), "Width"), both.end());
    picker.setCurrentValue("Width");
    // The name typed in full is still left out, because it is already chosen.
    std::vector<std::string> const rest = picker.completionsForSubstring("Width", &selected);
    EXPECT_EQ(std::find(rest.begin(), rest.end(), "Width"), rest.end());
    EXPECT_EQ(picker.completionsForSubstring("DescendantCou", &selected), std::vector<std::string>{"DescendantCount"});
    EXPECT_EQ(selected, 0);
}

TEST_F(PickerTest, TypingAnAttributesFullNameSelectsItsCategoryAndScrollsToIt) {
    AttributePicker picker;
    Show(picker, note);
    // The field's raw text has a placeholder in front of the name, so the name matches once that
    // is removed.
    recorder.typing = "\xEF\xBF\xBC" "Width";
    picker.controlTextDidChange("Width");
    EXPECT_EQ(picker.chosenCategory(), AttributeInfo(note).GetCategoryFor("Width"));
    EXPECT_EQ(recorder.scrolledTo, picker.attributePickerController.attributes().IndexOf("Width"));
}

TEST_F(PickerTest, CategoryWithIndexOutsideTheTableIsEmpty) {
    AttributePicker picker;
    Show(picker, note);
    // Row -1, which tables use for no selection, gives an empty name instead of reading outside
    // the list.
    EXPECT_EQ(picker.categoryWithIndex(-1), "");
    EXPECT_EQ(AttributePicker::removePlaceholders("\xEF\xBF\xBC\xEF\xBF\xBC"), "");
}

TEST_F(PickerTest, APickerWithoutANoteLeavesTheAttributeTableAlone) {
    AttributePicker picker;
    Show(picker, nullptr);
    picker.didChangeCategory();
    EXPECT_EQ(recorder.reloads, 0);
    EXPECT_EQ(picker.chosenCategory(), "");
}

TEST_F(PickerTest, ClickingARowAppendsItsNameAndClickingAgainRemovesIt) {
    AttributePicker picker;
    Show(picker, note);
    picker.setCurrentValue("Height");
    // The table lists the attributes of the chosen category, so Width's category has to be
    // selected before its row can be found.
    picker.selectCategoryWithIndex(CategoryRow(picker, AttributeInfo(note).GetCategoryFor("Width")));
    int const row = picker.attributePickerController.attributes().IndexOf("Width");
    KeyAttributePickerCell cell = picker.attributePickerController.cellForRow(row);
    EXPECT_FALSE(cell.objectValue());
    // The cell toggles whatever value it is handed: true is passed both times, and the first call
    // adds Width after Height while the second takes it out again.
    cell.setObjectValue(true);
    EXPECT_EQ(picker.currentValue(), "Height;Width");
    EXPECT_TRUE(cell.objectValue());
    EXPECT_EQ(recorder.tokens, "Height;Width");
    cell.setObjectValue(true);
    EXPECT_EQ(picker.currentValue(), "Height");
}

TEST_F(PickerTest, OnAnInheritedListTheFirstClickStoresTheToggledListAsTheNotesOwn) {
    Node* prototype = Add("prototype", document->Root());
    NodeFacade(prototype).Set("KeyAttributes", "Width");
    NodeFacade(note).SetPrototype(prototype);
    KeyAttributePicker picker;
    Show(picker, note);
    EXPECT_EQ(picker.currentValue(), "Width");
    // A cell made by hand needs its delegate as well as its attribute and note, since its clicks
    // reach the picker through the delegate.
    KeyAttributePickerCell cell;
    cell.setDelegate(&picker);
    cell.forAttributeInNode("Height", note);
    cell.setObjectValue(true);
    // The inherited Width is copied along with the new Height, so the note's own list starts from
    // what the user saw. The prototype keeps its list.
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Width;Height");
    EXPECT_EQ(NodeFacade(prototype).GetString("KeyAttributes"), "Width");
    EXPECT_FALSE(undo->CanUndo());

    // Drops the note's own list, so the prototype's Width shows through again.
    picker.resetToInheritedValue();
    EXPECT_EQ(picker.currentValue(), "Width");
    EXPECT_EQ(recorder.tokens, "Width");
}

TEST_F(PickerTest, UndefinedNamesBecomeRowsAndOnlyTheCheckedOneIsCreated) {
    KeyAttributePicker picker;
    Show(picker, note);
    picker.setCurrentValue("Width;Deadline;Mood;9x");
    KlxUnknownAttributePopover unknown;
    unknown.setHypertext(document.get());
    // The names go from the closing picker to the second pop-over. Width is defined and gets no
    // row, and neither does 9x, which leaves Deadline as row 0 and Mood as row 1.
    unknown.forAttributes(picker.popoverWillClose());
    unknown.setPicker(&picker);
    ASSERT_EQ(unknown.numberOfRows(), 2);
    EXPECT_EQ(unknown.specs()[0].name, "Deadline");
    EXPECT_FALSE(unknown.specs()[1].create);
    EXPECT_EQ(unknown.specs()[1].typeItem, 0);

    unknown.changeCreate(0, true);
    unknown.changeType(0, 2);
    // Choosing a type does not tick the row, so Mood is still not created.
    unknown.changeType(1, 1);
    // Closing creates the ticked attribute and then prunes the note's list through the picker:
    // Mood and 9x go, Deadline stays.
    unknown.popoverWillClose();
    AttributeInfo const info(note);
    EXPECT_TRUE(info.IsDateAttribute("Deadline"));
    EXPECT_EQ(info.CategoryForAttribute("Deadline"), "User");
    EXPECT_FALSE(info.HasAttribute("Mood"));
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Width;Deadline");
}

TEST_F(PickerTest, ClosingWithOnlyDefinedNamesOffersNothing) {
    KeyAttributePicker picker;
    Show(picker, note);
    picker.setCurrentValue("Width;Height");
    EXPECT_TRUE(picker.popoverWillClose().empty());
    EXPECT_EQ(KlxUnknownAttributePopover::TypeForItem(12), 0);
}

TEST_F(PickerTest, APickerOfADeletedNoteWritesNothing) {
    Node* doomed = Add("doomed", document->Root());
    KeyAttributePicker picker;
    Show(picker, doomed);
    KeyAttributePickerCell cell = picker.attributePickerController.cellForRow(0);
    cell.setDelegate(&picker);
    cell.forAttributeInNode("Width", doomed);
    // The picker and the cell both outlive the note here. Each call below has to notice that it is
    // gone, write nothing and leave the delegate untold.
    Node::Destroy(doomed);
    cell.setObjectValue(true);
    picker.setCurrentValue("Width");
    picker.removeUnusedAttributes();
    EXPECT_FALSE(cell.objectValue());
    EXPECT_EQ(picker.currentValue(), "");
    EXPECT_TRUE(recorder.told.empty());
}

}  // namespace
}  // namespace weft::test
