/*
 * Fills the action pane from the selected notes and writes each edited control back to them.
 * update() reads the shared attribute values into the controls, and the change methods do the
 * reverse. Most of them end by queuing a refresh through updateOnMainThread(), so captions that
 * depend on the stored value are read again. Both sort keys go through storeSort(), which writes
 * key, transform and direction together. The change methods do nothing once the pane is closing.
 */
#include "inspectors/ActionInspectorController.h"

#include <libintl.h>

#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "inspectors/AgentPriorities.h"
#include "inspectors/InspectorController.h"
#include "model/attributes/AttributeInfo.h"
#include "model/changes/ChangeBits.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// These titles are also the stored values: storeSort() writes the selected title as it stands, so
// rewording one changes what goes into SortTransform and SortAlsoTransform.
constexpr std::initializer_list<char const*> kTransforms = {"case-sensitive", "case-insensitive", "last word",
                                                            "original note"};

// Shows the sort key, or "don’t sort" for none.
void SelectSort(PopupButton& button, std::string const& sort) {
    // storeSort() makes the opposite conversion, so this title stands for an empty key and is not
    // itself stored.
    button.SelectItem(sort.empty() ? std::string(ActionInspectorController::kDontSort) : sort);
}

// An unset transform shows as "case-sensitive", and the next storeSort() writes that title out
// explicitly.
void SelectTransform(PopupButton& button, std::string const& transform) {
    button.SelectItem(transform.empty() ? std::string("case-sensitive") : transform);
}

}  // namespace

ActionInspectorController::ActionInspectorController() {
    controls_.agentPriorityButton = PopupWithTitles(kAgentPriorityTitles);
    // The two sort pop-ups start empty because their items depend on the document; update() builds
    // them.
    controls_.sortButton = std::make_shared<PopupButton>();
    controls_.sortAlsoButton = std::make_shared<PopupButton>();
    controls_.sortTransformButton = PopupWithTitles(kTransforms);
    controls_.sortAlsoTransformButton = PopupWithTitles(kTransforms);
}

void ActionInspectorController::update() {
    if (!hasHypertext()) return;
    NodeVector const notes = selectedCells();
    Controls& c = controls_;
    setLabel(c.queryField, notes.SharedValue("AgentQuery"));
    setCheckbox(c.queryCaseSensitiveButton, notes.SharedBoolean("AgentCaseSensitive") != 0);
    bool const agents = notes.Any([](Node* note) { return NodeFacade(note).IsAgent(); });
    // Adornments have a query but no priority here: with only an adornment selected, the query
    // field and case box are enabled while the priority pop-up stays disabled.
    bool const queries = agents || notes.Any([](Node* note) { return NodeFacade(note).IsAdornment(); });
    c.queryField.enabled = c.queryCaseSensitiveButton.enabled = queries;
    c.agentPriorityButton->SetEnabled(agents);
    c.queryPlaceholder = queries ? gettext("query") : gettext("no agent selected");
    // With no selection, -1 picks item 4, "Off". Stored values without an item of their own are
    // grouped: 3 shows as "Low" and 7 as "Lowest".
    c.agentPriorityButton->SelectItem(ItemForPriority(notes.empty() ? -1 : notes.SharedNumber("AgentPriority")));
    // One field serves two attributes. A shared AgentAction wins, and OnAdd shows only when there
    // is none; changeOnAdd() picks the attribute note by note.
    std::string const action = notes.SharedValue("AgentAction");
    setLabel(c.onAddField, action.empty() ? notes.SharedValue("OnAdd") : action);
    setLabel(c.ruleField, notes.SharedValue("Rule"));
    setLabel(c.edictField, notes.SharedValue("Edict"));
    setLabel(c.onVisitField, notes.SharedValue("OnVisit"));
    c.edictInherited.text = inheritanceCaption("Edict");
    c.ruleInherited.text = inheritanceCaption("Rule");
    // The model stores "disabled" while the box shows "enabled", hence the test for 0. The empty
    // check keeps the box off when nothing is selected.
    setCheckbox(c.ruleEnabledButton, !notes.empty() && notes.SharedBoolean("RuleDisabled") == 0);
    setCheckbox(c.edictEnabledButton, !notes.empty() && notes.SharedBoolean("EdictDisabled") == 0);
    // The menus are rebuilt on each refresh, and before SelectSort() below, which needs the items
    // in place to select one by title.
    for (std::shared_ptr<PopupButton> const& button : {c.sortButton, c.sortAlsoButton}) {
        SMenu menu(button);
        AttributeInfo(hypertext()).BuildSortMenu(menu, false);
    }
    SelectSort(*c.sortButton, notes.SharedValue("Sort"));
    SelectSort(*c.sortAlsoButton, notes.SharedValue("SortAlso"));
    setCheckbox(c.sortReverseButton, notes.SharedBoolean("SortBackward") != 0);
    setCheckbox(c.sortAlsoReverseButton, notes.SharedBoolean("SortBackwardAlso") != 0);
    SelectTransform(*c.sortTransformButton, notes.SharedValue("SortTransform"));
    SelectTransform(*c.sortAlsoTransformButton, notes.SharedValue("SortAlsoTransform"));
    updateChildCount();
}

// The default test comes first, so a note holding its own value that equals the default still
// reads "default" rather than empty. All notes are compared with the first note's default, even
// where their own would differ.
std::string ActionInspectorController::inheritanceCaption(std::string const& name) const {
    NodeVector const notes = selectedCells();
    Node* first = notes.empty() ? nullptr : notes.at(0);
    std::string const standard = first != nullptr ? AttributeInfo(first).GetDefaultValueOf(name) : std::string();
    if (notes.Every([&](Node* note) { return NodeFacade(note).GetString(name) == standard; })) return "default";
    if (notes.HasImmediateValue(name)) return "";
    return "inherited";
}

void ActionInspectorController::updateChildCount() {
    if (isClosing()) return;
    Node* first = selectedCell();
    controls_.childCountField.text = first != nullptr ? std::to_string(NodeFacade(first).ChildCount()) : "";
}

// The child count is what a change of children makes stale, so other change bits, or notes outside
// the selection, ask for no layout.
bool ActionInspectorController::isLayoutNeededFor(Node const* note, std::uint64_t bits) {
    return (bits & ChangedChildren) != 0 && selectedCells().HasNode(note);
}

void ActionInspectorController::updateOnMainThread() {
    InspectorController* owner = inspector();
    if (owner == nullptr) return;
    // The queued block holds only a weak pointer and looks the pane up again when it runs. If the
    // inspector has gone by then, the refresh is dropped instead of touching a destroyed pane.
    platform::RunOnMain([inspector = owner->weak_from_this()] {
        if (auto shown = inspector.lock()) shown->pane(InspectorController::kAction).update();
    });
}

// The query must be stored before UpdateAgentsNow(), or the agents would run with the old one.
void ActionInspectorController::changeQuery() {
    if (isClosing()) return;
    NodeVector const notes = editedCells();
    notes.Set("AgentQuery", controls_.queryField.text);
    notes.UpdateAgentsNow();
    updateOnMainThread();
}

void ActionInspectorController::changeCaseSensitive() {
    if (isClosing()) return;
    editedCells().SetBoolean("AgentCaseSensitive", getCheckbox(controls_.queryCaseSensitiveButton));
    updateOnMainThread();
}

void ActionInspectorController::changePriority() {
    if (isClosing()) return;
    // The pop-up index is not the stored number: item 2, "Low", stores 4, and ItemForPriority()
    // turns 4 back into item 2.
    editedCells().SetLong("AgentPriority", PriorityForItem(controls_.agentPriorityButton->SelectedIndex()));
    update();
}

void ActionInspectorController::changeOnAdd() {
    if (isClosing()) return;
    NodeVector const notes = editedCells();
    // The choice is made for each note, so in a mixed selection agents get the text as AgentAction
    // and the others as OnAdd.
    for (Node* note : notes) {
        NodeFacade const facade(note);
        facade.Set(facade.IsAgent() ? "AgentAction" : "OnAdd", controls_.onAddField.text);
    }
    updateOnMainThread();
    notes.UpdateAgentsNow();
}

// No other control in the pane is derived from OnVisit, so no refresh is queued.
void ActionInspectorController::changeOnVisit() {
    if (isClosing()) return;
    editedCells().Set("OnVisit", controls_.onVisitField.text);
}

void ActionInspectorController::changeRule() {
    if (isClosing()) return;
    NodeVector const notes = editedCells();
    // Stored before the rules run below, so they use the new text; the refresh brings the
    // inheritance caption up to date.
    notes.Set("Rule", controls_.ruleField.text);
    updateOnMainThread();
    notes.UpdateRulesNow();
}

void ActionInspectorController::changeEdict() {
    if (isClosing()) return;
    editedCells().Set("Edict", controls_.edictField.text);
    updateOnMainThread();
}

void ActionInspectorController::changeRuleEnabled() {
    if (isClosing()) return;
    // Inverted to match update(): a ticked box stores false in RuleDisabled.
    editedCells().SetBoolean("RuleDisabled", !getCheckbox(controls_.ruleEnabledButton));
    updateOnMainThread();
}

void ActionInspectorController::changeEdictEnabled() {
    if (isClosing()) return;
    editedCells().SetBoolean("EdictDisabled", !getCheckbox(controls_.edictEnabledButton));
    updateOnMainThread();
}

// Reads all three controls of one sort key, whichever of them changed. Transform and direction are
// stored even when the key is cleared.
void ActionInspectorController::storeSort(std::string const& sort, std::string const& transform,
                                          std::string const& backward, PopupButton const& sortButton,
                                          PopupButton const& transformButton, CheckControl const& reverse) {
    NodeVector const notes = selectedCells();
    std::string key = sortButton.SelectedTitle();
    if (key == kDontSort) key.clear();
    notes.Set(sort, key);
    notes.Set(transform, transformButton.SelectedTitle());
    notes.SetBoolean(backward, getCheckbox(reverse));
    updateOnMainThread();
}

void ActionInspectorController::changeSort() {
    if (isClosing()) return;
    NodeVector const notes = selectedCells();
    if (notes.empty() || !NodeFacade(notes.at(0)).Valid()) return;
    storeSort("Sort", "SortTransform", "SortBackward", *controls_.sortButton, *controls_.sortTransformButton,
              controls_.sortReverseButton);
}

void ActionInspectorController::changeSortAlso() {
    if (isClosing() || selectedCells().empty()) return;
    storeSort("SortAlso", "SortAlsoTransform", "SortBackwardAlso", *controls_.sortAlsoButton,
              *controls_.sortAlsoTransformButton, controls_.sortAlsoReverseButton);
}

}  // namespace weft
