/*
 * Drives the action inspector pane without a window: a test selects notes, puts a value into one
 * of the pane's controls, calls the handler a user's gesture would reach, and reads the notes'
 * attributes back. The other direction goes through update(), which fills the controls from the
 * selection. The handlers read the controls as they stand, so the control has to be set before its
 * handler is called.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include "foundation/menus/PopupButton.h"
#include "inspectors/ActionInspectorController.h"
#include "model/changes/ChangeBits.h"
#include "tests/inspectors/InspectorFixture.h"

namespace weft::test {
namespace {

class ActionPane : public InspectorTest {
protected:
    // The member initialisers below run before this body, so pane and controls are already bound
    // when Open is called.
    ActionPane() { Open("query"); }
    ActionInspectorController& pane =
        static_cast<ActionInspectorController&>(inspector->pane(InspectorController::kAction));
    // Taken from pane, so it has to stay declared after it.
    ActionInspectorController::Controls& controls = pane.controls();

    // Runs what the pane posted to the main loop.
    static void Settle() {
        // FALSE keeps the iteration from blocking: the loop ends at the first pass that finds
        // nothing ready to dispatch.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
};

// Values between the menu's own steps still get a title: 2 and -3 show "Low" just as 4 does, and
// 11 shows "Lowest". The pair {0, 1} differs between two notes and so shows "Off", like a stored
// -1.
TEST_F(ActionPane, PrioritiesShowByTheirStoredValuesAndDifferingOnesShowOff) {
    struct Case {
        std::vector<long> stored;
        char const* shown;
    } const cases[] = {{{4}, "Low"},     {{2}, "Low"},      {{-3}, "Low"},     {{-1}, "Off"},
                       {{0}, "Highest"}, {{1}, "Normal"},   {{11}, "Lowest"},  {{0, 1}, "Off"}};
    for (Case const& c : cases) {
        std::vector<Node*> chosen;
        // The number of stored values also sets how many notes are selected.
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            notes[i]->SetLong("AgentPriority", c.stored[i]);
            chosen.push_back(notes[i]);
        }
        Select(chosen);
        pane.update();
        EXPECT_EQ(controls.agentPriorityButton->SelectedTitle(), c.shown) << c.stored.front();
    }
}

// The item's position is not the value: item 2 stores 4, item 3 stores 10 and item 4, the last,
// stores -1.
TEST_F(ActionPane, ChoosingAPriorityStoresItsValueForEverySelectedNote) {
    Select(notes);
    struct Choice {
        int item;
        long stored;
    } const choices[] = {{0, 0}, {1, 1}, {2, 4}, {3, 10}, {4, -1}};
    for (Choice const& c : choices) {
        controls.agentPriorityButton->SelectItem(c.item);
        pane.changePriority();
        for (Node* note : notes) EXPECT_EQ(note->GetLong("AgentPriority"), c.stored) << c.item;
    }
}

TEST_F(ActionPane, AQueryEditIsStoredWithoutAnUndoEntry) {
    Select({notes[0], notes[1]});
    pane.beginEditing(controls.queryField);
    controls.queryField.text = "$Name==\"A\"";
    pane.endEditing(controls.queryField);
    pane.changeQuery();
    // The pane posts work to the main loop, so it is run before the notes and the undo stack are
    // read.
    Settle();
    EXPECT_EQ(Value(notes[0], "AgentQuery"), "$Name==\"A\"");
    EXPECT_EQ(Value(notes[1], "AgentQuery"), "$Name==\"A\"");
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(ActionPane, DontSortStoresAnEmptySortAndTheTransformAndDirection) {
    NodeFacade(notes[0]).Set("Sort", "Name");
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.sortButton->SelectedTitle(), "Name");
    EXPECT_EQ(controls.sortTransformButton->SelectedTitle(), "case-sensitive");

    // Chosen by title, yet what is stored is an empty Sort rather than that title.
    controls.sortButton->SelectItem(std::string(ActionInspectorController::kDontSort));
    controls.sortTransformButton->SelectItem("last word");
    controls.sortReverseButton.state = CheckControl::kOn;
    pane.changeSort();
    EXPECT_EQ(Value(notes[0], "Sort"), "");
    EXPECT_EQ(Value(notes[0], "SortTransform"), "last word");
    EXPECT_EQ(Value(notes[0], "SortBackward"), "true");
}

// Both sort handlers have to cope with an empty selection; each note goes on reading the default
// transform.
TEST_F(ActionPane, NothingSelectedWritesNoSort) {
    Select({});
    controls.sortButton->SelectItem(std::string(ActionInspectorController::kDontSort));
    pane.changeSort();
    pane.changeSortAlso();
    for (Node* note : notes) EXPECT_EQ(Value(note, "SortTransform"), "case-sensitive");
}

// notes[0] is no agent, so the typed action lands in OnAdd, and update() disables the query field
// and says why.
TEST_F(ActionPane, ActionsGoToAnAgentsAgentActionAndOtherNotesOnAdd) {
    Select({notes[0]});
    controls.onAddField.text = "$Color=\"red\"";
    pane.changeOnAdd();
    EXPECT_EQ(Value(notes[0], "OnAdd"), "$Color=\"red\"");
    pane.update();
    EXPECT_EQ(controls.onAddField.text, "$Color=\"red\"");
    EXPECT_FALSE(controls.queryField.enabled);
    EXPECT_EQ(controls.queryPlaceholder, "no agent selected");
}

// With two notes selected, no own value gives "default", one own value out of two gives
// "inherited", and two give an empty caption.
TEST_F(ActionPane, TheRuleCaptionSaysWhetherTheValueIsTheDefaultOwnOrInherited) {
    Select({notes[0], notes[1]});
    EXPECT_EQ(pane.inheritanceCaption("Rule"), "default");
    NodeFacade(notes[0]).Set("Rule", "$Color=\"red\"");
    EXPECT_EQ(pane.inheritanceCaption("Rule"), "inherited");
    NodeFacade(notes[1]).Set("Rule", "$Color=\"blue\"");
    EXPECT_EQ(pane.inheritanceCaption("Rule"), "");
}

// The attribute stores the opposite of the switch: one disabled note turns the switch off, and
// switching it on writes "false" to RuleDisabled.
TEST_F(ActionPane, SwitchesShowOnOnlyWhenEveryNoteIsEnabledAndStoreTheInverse) {
    notes[1]->SetBoolean("RuleDisabled", true);
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_EQ(controls.ruleEnabledButton.state, CheckControl::kOff);
    EXPECT_EQ(controls.edictEnabledButton.state, CheckControl::kOn);
    controls.ruleEnabledButton.state = CheckControl::kOn;
    pane.changeRuleEnabled();
    EXPECT_EQ(Value(notes[1], "RuleDisabled"), "false");
}

// A change of children concerns the pane just for a note it shows: notes[0] is selected, notes[1]
// is not.
TEST_F(ActionPane, TheChildCountFollowsAddedChildren) {
    Node* child = Node::Create("child", notes[0]);
    notes[0]->AddYoungestSon(child);
    Select({notes[0]});
    pane.update();
    EXPECT_EQ(controls.childCountField.text, "1");
    EXPECT_TRUE(pane.isLayoutNeededFor(notes[0], ChangedChildren));
    EXPECT_FALSE(pane.isLayoutNeededFor(notes[1], ChangedChildren));
}

}  // namespace
}  // namespace weft::test
