/*
 * Tests how the Properties, Text and Appearance panes turn note attributes into control states and
 * back. Each fixture opens its pane by keyword and holds references to the pane and its controls.
 * A typical test selects notes, calls update() to fill the controls, alters one as a user would,
 * and calls the matching change method, which writes to the selected notes. Much of what is
 * checked is translation: item titles, points and flags against stored values, what differing
 * notes show, and whether a step can be undone.
 */
#include <gtest/gtest.h>

#include "actions/attributes/OwnValue.h"
#include "foundation/menus/PopupButton.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorQuickstampController.h"
#include "inspectors/NameInspectorController.h"
#include "model/attributes/ChangeableSettings.h"
#include "model/changes/ChangeBits.h"
#include "tests/inspectors/InspectorFixture.h"
#include "views/map/drawing/SamplePlot.h"

namespace weft::test {
namespace {

class PropertiesPane : public InspectorTest {
protected:
    PropertiesPane() { Open("quickstamp"); }
    InspectorQuickstampController& pane =
        static_cast<InspectorQuickstampController&>(inspector->pane(InspectorController::kProperties));
    InspectorQuickstampController::Controls& controls = pane.controls();

    // The picker is set before update(), which fills the value and inheritance labels for the
    // chosen attribute. The category is cleared first, so one left from an earlier choice does not
    // carry over.
    void Quickstamp(char const* attribute) {
        pane.picker().setCategory("");
        pane.picker().setAttribute(attribute);
        pane.update();
    }
};

// A and C are locked and B is not, and the box shows on, not mixed. One click therefore means off
// for all three, and a single Undo gives A its true back while B reads false again.
TEST_F(PropertiesPane, DifferingFlagsShowCheckedAndOneClickSetsThemAllInOneStep) {
    notes[0]->SetBoolean("Lock", true);
    notes[2]->SetBoolean("Lock", true);
    Select(notes);
    pane.update();
    EXPECT_EQ(controls.lockButton.state, CheckControl::kOn);
    EXPECT_EQ(controls.stickyButton.state, CheckControl::kOff);

    // The test flips the state itself before calling the change method, which reads the control to
    // learn the new value.
    controls.lockButton.state = CheckControl::kOff;
    pane.changeLock();
    for (Node* note : notes) EXPECT_EQ(Value(note, "Lock"), "false");
    EXPECT_EQ(controls.lockButton.state, CheckControl::kOff);
    EXPECT_EQ(undo->UndoActionName(), "Set Lock");
    undo->Undo();
    EXPECT_EQ(Value(notes[0], "Lock"), "true");
    EXPECT_EQ(Value(notes[1], "Lock"), "false");
    EXPECT_FALSE(undo->CanUndo());
}

// A has the prototype C and B has none, yet the button shows C. Choosing "none" must both empty
// the Prototype attribute and drop the link that GetPrototype follows.
TEST_F(PropertiesPane, ThePrototypePopUpListsPrototypesAndNoneStoresAnEmptyPrototype) {
    notes[2]->SetBoolean("IsPrototype", true);
    notes[0]->SetPrototype(notes[2]);
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_EQ(controls.prototypeButton->SelectedTitle(), "C");
    controls.prototypeButton->SelectItem("none");
    pane.changePrototype();
    EXPECT_EQ(Value(notes[0], "Prototype"), "");
    EXPECT_EQ(notes[0]->GetPrototype(), nullptr);
    EXPECT_EQ(undo->UndoActionName(), "Set Prototype");
}

// A inherits from Parent, which inherits from Grand, and only Grand holds a Color. The label must
// name the note that holds the value, not the nearest prototype.
TEST_F(PropertiesPane, TheInheritanceLabelFollowsThePrototypeChain) {
    Node* grand = Node::Create("Grand", document->Root());
    Node* parent = Node::Create("Parent", document->Root());
    document->Root()->AddYoungestSon(grand);
    document->Root()->AddYoungestSon(parent);
    grand->Set("Color", "red");
    parent->SetPrototype(grand);
    notes[0]->SetPrototype(parent);
    Select({notes[0]});
    Quickstamp("Color");
    EXPECT_EQ(controls.inheritanceLabel.text, "inherited from Grand");
    EXPECT_EQ(controls.defaultLabel.text, "inherited");
    EXPECT_EQ(controls.valueLabel.text, "red");
    // An own value wins over the chain, so the label changes although the prototypes are the same.
    notes[0]->Set("Color", "blue");
    pane.updateValue();
    EXPECT_EQ(controls.inheritanceLabel.text, "assigned to this note");
    // B has neither an own Color nor a prototype, which leaves the default. The picker still holds
    // Color, so updateValue is enough after the new selection.
    Select({notes[1]});
    pane.updateValue();
    EXPECT_EQ(controls.inheritanceLabel.text, "default value");
}

// The stamp field takes the same "normal" command as the other panes: it removes the own values
// instead of storing the word.
TEST_F(PropertiesPane, StampingNormalRemovesTheOwnValues) {
    Select({notes[0], notes[1]});
    Quickstamp("Subtitle");
    controls.textField.text = "stamped";
    pane.setValue();
    EXPECT_EQ(Value(notes[1], "Subtitle"), "stamped");
    EXPECT_EQ(controls.valueLabel.text, "stamped");
    controls.textField.text = "normal";
    pane.setValue();
    EXPECT_FALSE(HasOwnValue(notes[0], "Subtitle"));
    EXPECT_EQ(undo->UndoActionName(), "Set Attribute");
}

// Only A has an own Lock, so both the values and where they come from differ. The pane then shows
// false and "default" rather than A's true.
TEST_F(PropertiesPane, DifferingBooleansShowFalseAndDifferingInheritanceShowsTheDefault) {
    notes[0]->SetBoolean("Lock", true);
    Select({notes[0], notes[1]});
    Quickstamp("Lock");
    EXPECT_EQ(controls.textField.text, "false");
    EXPECT_EQ(controls.valueLabel.text, "false");
    EXPECT_EQ(controls.defaultLabel.text, "default");
    EXPECT_EQ(controls.defaultValueLabel.text, "false");
}

TEST_F(PropertiesPane, FindingAnAttributeChoosesItAndItsCategory) {
    Select({notes[0]});
    for (char const* typed : {"na", "NA"}) {
        // Going back to Color each round makes the search do the work again; otherwise "NA" could
        // pass on what "na" had found.
        Quickstamp("Color");
        controls.searchField.text = typed;
        pane.findAttribute();
        EXPECT_EQ(pane.picker().attribute(), "Name");
        EXPECT_EQ(controls.attributeName->SelectedTitle(), "Name");
        EXPECT_EQ(controls.attributeKind->SelectedTitle(), pane.picker().category());
        EXPECT_EQ(controls.valueLabel.text, "A");
    }
}

// The label size is set before the pane opens, so the sizes it shows are worked out from 12
// points.
class TextPane : public InspectorTest {
protected:
    TextPane() {
        document->GetChangeableSettings()->SetMapLabelSize(12);
        Open("title");
    }
    NameInspectorController& pane =
        static_cast<NameInspectorController&>(inspector->pane(InspectorController::kText));
    NameInspectorController::Controls& controls = pane.controls();
};

// MapTextSize is a percentage of the 12-point label: 150 shows as 18, and choosing 24 stores 24 /
// 12 * 100 = 200. Notes holding 200 and 50 differ, so the button falls back to 100%, which is 12.
TEST_F(TextPane, SizesShowAsPointsAndAreStoredAsPercentagesOfTheLabelSize) {
    ASSERT_EQ(pane.mapLabelSize(), 12);
    notes[0]->SetLong("MapTextSize", 150);
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.sizeButton->SelectedTitle(), "18");
    controls.sizeButton->SelectItem("24");
    pane.changeSize(NameInspectorController::Size::kMap);
    EXPECT_EQ(Value(notes[0], "MapTextSize"), "200");
    EXPECT_EQ(undo->UndoActionName(), "Map Text Size");

    notes[1]->SetLong("MapTextSize", 50);
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_EQ(controls.sizeButton->SelectedTitle(), "12");  // they differ: 100%
}

// Positions in the paragraph menu are not the stored numbers: a spacing of 5 is item 2, and item 3
// stores 6. Line spacing goes by title, and its "normal" removes the own value.
TEST_F(TextPane, SpacingsMapBetweenItemsAndStoredValues) {
    notes[0]->SetLong("ParagraphSpacing", 5);
    notes[0]->SetLong("LineSpacing", 150);
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.paragraphSpacingButton->SelectedIndex(), 2);
    EXPECT_EQ(controls.lineSpacingButton->SelectedTitle(), "150%");
    controls.paragraphSpacingButton->SelectItem(3);
    pane.changeParagraphSpacing();
    EXPECT_EQ(Value(notes[0], "ParagraphSpacing"), "6");
    controls.lineSpacingButton->SelectItem("normal");
    pane.changeLineSpacing();
    EXPECT_FALSE(HasOwnValue(notes[0], "LineSpacing"));
}

TEST_F(TextPane, AWellColourIsStoredAsCustomInItsOwnChoiceOnly) {
    Select({notes[0]});
    pane.update();
    controls.subtitle.well.colour = PColor::FromRGB(0x12, 0x34, 0x56);
    // The last argument says that the colour comes from the well and not from the pop-up. The
    // pop-up then reads "custom", and its modifier button is disabled.
    pane.changeColor(NameInspectorController::Colour::kSubtitle, true);
    EXPECT_EQ(Value(notes[0], "SubtitleColor"), PColor::FromRGB(0x12, 0x34, 0x56).AsString());
    EXPECT_EQ(controls.subtitle.button->SelectedTitle(), "custom");
    EXPECT_FALSE(controls.subtitle.modButton->IsEnabled());
    EXPECT_NE(controls.caption.button->SelectedTitle(), "custom");
    EXPECT_EQ(undo->UndoActionName(), "Set Subtitle Color");
}

// Differing flags show on for bold but off for the expression switch, because that switch is the
// reverse of DisplayExpressionDisabled.
TEST_F(TextPane, MixedBoldShowsOnAndOneClickSetsBothOff) {
    notes[0]->SetBoolean("NameBold", true);
    notes[1]->SetBoolean("DisplayExpressionDisabled", true);
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_EQ(controls.boldButton.state, CheckControl::kOn);
    EXPECT_EQ(controls.displayExpressionEnabled.state, CheckControl::kOff);
    controls.boldButton.state = CheckControl::kOff;
    pane.changeBold();
    EXPECT_EQ(Value(notes[0], "NameBold"), "false");
    EXPECT_EQ(Value(notes[1], "NameBold"), "false");
}

TEST_F(TextPane, AnExpressionFieldEndingAsTheInspectorClosesStoresNothing) {
    Select({notes[0]});
    controls.displayField.text = "$Name+1";
    // Closing can make a field end its edit and call its action late. After willClose that action
    // must not write to the note.
    inspector->willClose();
    pane.changeDisplayExpression();
    EXPECT_FALSE(HasOwnValue(notes[0], "DisplayExpression"));
}

// A refresh that comes while the user types leaves the typing alone.
TEST_F(TextPane, AnAgentsBatchWhileASubtitleIsTypedLeavesTheText) {
    Select({notes[0]});
    pane.update();
    pane.beginEditing(controls.subtitleField);
    controls.subtitleField.text = "my typing";
    notes[0]->Set("Subtitle", "from an agent");
    // This confirms that the agent's change is of a kind that asks for a refresh, so the update()
    // below is one that would really happen while the user types.
    ASSERT_TRUE(inspector->isLayoutNeededFor(notes[0], ChangedInspector));
    inspector->update();
    EXPECT_EQ(controls.subtitleField.text, "my typing");
    // The edit is stored while the field still counts as being edited, so the typed text replaces
    // the agent's. After endEditing a refresh would be free to overwrite the field.
    pane.changeSubtitle();
    pane.endEditing(controls.subtitleField);
    EXPECT_EQ(Value(notes[0], "Subtitle"), "my typing");
}

// Whatever changes the selection, a pending edit lands on the notes it was typed for.
TEST_F(PropertiesPane, AnEditCommittedAsTheSelectionChangesLandsOnTheNotesItWasTypedFor) {
    Select({notes[0], notes[1]});
    Quickstamp("Color");
    pane.beginEditing(controls.textField);
    controls.textField.text = "red";
    // Plays the real window's part: when told to end editing, it commits the field and then
    // reports the edit over. The notes being edited are A and B, so setValue must write to them
    // and not to C, which is the new selection.
    window.onEndEditing = [this] {
        pane.setValue();
        pane.endEditing(controls.textField);
    };
    Select({notes[2]});  // as Get Info, a link or find would
    EXPECT_TRUE(inspector->isLayoutNeededFor(notes[2], ChangedSelection));
    EXPECT_EQ(Value(notes[0], "Color"), "red");
    EXPECT_EQ(Value(notes[1], "Color"), "red");
    EXPECT_FALSE(HasOwnValue(notes[2], "Color"));
}

class AppearancePane : public InspectorTest {
protected:
    AppearancePane() {
        Open("interior");
        // The pane gets a plain pointer to the sample, which the fixture owns and keeps for the
        // length of the test.
        controls.plotSample = &sample;
    }
    AppearanceController& pane = static_cast<AppearanceController&>(inspector->pane(InspectorController::kAppearance));
    AppearanceController::Controls& controls = pane.controls();
    SamplePlot sample;
};

// The test leaves the checkbox alone between the calls, so each changeOpacity has to turn to the
// other of the two values: 50 becomes 100, then 50 again.
TEST_F(AppearancePane, HalfOpacityShowsTranslucentAndTheCheckboxToggles) {
    notes[0]->SetLong("Opacity", 50);
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.translucentButton.state, CheckControl::kOn);
    pane.changeOpacity();
    EXPECT_EQ(Value(notes[0], "Opacity"), "100");
    pane.changeOpacity();
    EXPECT_EQ(Value(notes[0], "Opacity"), "50");
    EXPECT_EQ(undo->UndoActionName(), "Set Opacity");
}

// Shadow is switched on first because its controls are disabled without it. The last check guards
// against the well's colour showing as "custom" in another colour choice of the same pane.
TEST_F(AppearancePane, TheShadowWellStoresTheHashFormAndShowsCustomInTheShadowChoiceOnly) {
    notes[0]->SetBoolean("Shadow", true);
    Select({notes[0]});
    pane.update();
    EXPECT_TRUE(controls.shadowDistanceButton.enabled);
    controls.shadowm.well.colour = PColor::FromRGB(0xab, 0xcd, 0xef);
    pane.changeColor(AppearanceController::Colour::kShadow, true);
    EXPECT_EQ(Value(notes[0], "ShadowColor"), PColor::FromRGB(0xab, 0xcd, 0xef).AsString());
    EXPECT_EQ(controls.shadowm.button->SelectedTitle(), "custom");
    EXPECT_NE(controls.m.button->SelectedTitle(), "custom");
}

// A selection in which only some notes have a shadow counts as having one, so the controls stay
// usable. They go off once the only selected note has none.
TEST_F(AppearancePane, DifferingShadowsShowOnAndNoShadowDisablesItsControls) {
    notes[0]->SetBoolean("Shadow", true);
    notes[1]->SetBoolean("Shadow", false);
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_EQ(controls.shadowButton.state, CheckControl::kOn);
    EXPECT_TRUE(controls.shadowBlurButton.enabled);
    Select({notes[1]});
    pane.update();
    EXPECT_FALSE(controls.shadowBlurButton.enabled);
    EXPECT_FALSE(controls.shadowm.well.enabled);
}

// Width items are not stored widths: a border of 3 is item 0, and item 2 stores 4. The bevel
// "normal" shows as "automatic", and dashes can be chosen with it but not with "raised".
TEST_F(AppearancePane, BorderWidthsAndStylesMapToTheirItems) {
    notes[0]->SetLong("Border", 3);
    notes[0]->Set("BorderBevel", "normal");
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.borderWidthButton->SelectedIndex(), 0);
    EXPECT_EQ(controls.borderStyleButton->SelectedTitle(), "automatic");
    EXPECT_TRUE(controls.borderDashedButton.enabled);
    controls.borderWidthButton->SelectItem(2);
    pane.changeBorderWidth();
    EXPECT_EQ(Value(notes[0], "Border"), "4");

    controls.borderStyleButton->SelectItem("raised");
    pane.changeBorderStyle();
    EXPECT_EQ(Value(notes[0], "BorderBevel"), "raised");
    EXPECT_FALSE(controls.borderDashedButton.enabled);
    EXPECT_EQ(undo->UndoActionName(), "Set Border Style");

    // "inherited" removes the own value without an undo step: Undo takes back "raised".
    controls.borderStyleButton->SelectItem("inherited");
    pane.changeBorderStyle();
    EXPECT_FALSE(HasOwnValue(notes[0], "BorderBevel"));
    EXPECT_EQ(undo->UndoActionName(), "Set Border Style");
    // This takes back the step that stored "raised", so the note returns to the "normal" it was
    // given at the start of the test.
    undo->Undo();
    EXPECT_EQ(Value(notes[0], "BorderBevel"), "normal");
}

// Titles and stored values differ: "plain" stores an own but empty Pattern, and "radial gradient"
// stores "radial", which must lead back to the full title.
TEST_F(AppearancePane, PatternTitlesStoreTheirValues) {
    Select({notes[0]});
    pane.update();
    controls.patternButton->SelectItem("plain");
    pane.changePattern();
    EXPECT_TRUE(HasOwnValue(notes[0], "Pattern"));
    EXPECT_EQ(Value(notes[0], "Pattern"), "");
    controls.patternButton->SelectItem("radial gradient");
    pane.changePattern();
    EXPECT_EQ(Value(notes[0], "Pattern"), "radial");
    EXPECT_EQ(controls.patternButton->SelectedTitle(), "radial gradient");
}

TEST_F(AppearancePane, ThePlotFieldsComposeTheExpression) {
    struct Case {
        char const* kind;
        char const* x;
        char const* minimum;
        char const* maximum;
        char const* target;
        char const* stored;
    };
    Select({notes[0]});
    // Later arguments force the earlier ones to be written. A maximum of 10 alone gives
    // bar(E,0,10) with a minimum of 0, and a target alone gives bar(E,0,100,T). The lone minimum 5
    // is left out of the bar, while plot keeps its M. For xyplot the X expression comes first,
    // before E.
    for (Case const& c : {Case{"bar", "", "", "", "", "bar(E)"}, Case{"bar", "", "", "10", "", "bar(E,0,10)"},
                          Case{"bar", "", "", "", "T", "bar(E,0,100,T)"}, Case{"bar", "", "5", "", "", "bar(E)"},
                          Case{"plot", "", "M", "", "", "plot(E,M)"}, Case{"plot", "", "", "X", "", "plot(E,0,X)"},
                          Case{"xyplot", "A", "", "", "", "xyplot(A,E)"}}) {
        SCOPED_TRACE(c.stored);
        controls.plotTypeButton->SelectItem(std::string(c.kind));
        controls.plotExpression.text = "E";
        controls.plotXExpression.text = c.x;
        controls.plotMin.text = c.minimum;
        controls.plotMax.text = c.maximum;
        controls.plotTarget.text = c.target;
        pane.updatePlotArguments();
        EXPECT_EQ(Value(notes[0], "Pattern"), c.stored);
        EXPECT_EQ(controls.plotText.text, c.stored);
    }
    EXPECT_FALSE(undo->CanUndo());  // arguments are not undoable
}

// This is the way back from a stored expression to the fields. Only xyplot uses the X field, so
// pie(E) hides it and puts E in the main one, while the sample is pointed at the selected note.
TEST_F(AppearancePane, AStoredPlotShowsItsControlsAndArguments) {
    notes[0]->Set("Pattern", "pie(E)");
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.plotTypeButton->SelectedTitle(), "pie");
    EXPECT_EQ(controls.plotExpression.text, "E");
    EXPECT_FALSE(controls.plotMin.hidden);
    EXPECT_TRUE(controls.plotXExpression.hidden);
    EXPECT_EQ(sample.node(), notes[0]);

    // With four arguments the first is X, the second the main expression and the last the maximum,
    // so 9 must land in plotMax.
    notes[0]->Set("Pattern", "xyplot(A,B,1,9)");
    pane.update();
    EXPECT_EQ(controls.plotXExpression.text, "A");
    EXPECT_EQ(controls.plotExpression.text, "B");
    EXPECT_EQ(controls.plotMax.text, "9");
    EXPECT_FALSE(controls.plotXExpression.hidden);

    // A pattern without arguments has no range, so the limits left from the xyplot must be hidden
    // again.
    notes[0]->Set("Pattern", "lines");
    pane.update();
    EXPECT_EQ(controls.plotTypeButton->SelectedTitle(), "lines");
    EXPECT_TRUE(controls.plotMin.hidden);
}

// "plain" keeps an own value that is empty, while "normal" removes it so that the note inherits.
// Unlike the plot arguments, a choice of kind is recorded for Undo.
TEST_F(AppearancePane, ChoosingAPatternKindStoresItUndoably) {
    notes[0]->Set("Pattern", "lines");
    Select({notes[0]});
    pane.update();
    controls.plotTypeButton->SelectItem("plain");
    pane.changePlot();
    EXPECT_EQ(Value(notes[0], "Pattern"), "");
    EXPECT_TRUE(HasOwnValue(notes[0], "Pattern"));
    controls.plotTypeButton->SelectItem("normal");
    pane.changePlot();
    EXPECT_FALSE(HasOwnValue(notes[0], "Pattern"));
    EXPECT_EQ(undo->UndoActionName(), "Set Pattern");
}

}  // namespace
}  // namespace weft::test
