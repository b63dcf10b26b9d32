/*
 * Shows and stores the query, action and priority of an agent or adornment. Typed text goes
 * through commit, which writes it to the note, has the agents run and calls update, and update
 * refills the fields and the priority pop-up from the note. Whatever is still needed from the
 * controls must therefore be read before a commit.
 */
#include "inspectors/info/KlxAgentInfoController.h"

#include <cstdio>

#include "foundation/menus/PopupButton.h"
#include "inspectors/AgentPriorities.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

KlxAgentInfoController::KlxAgentInfoController(InfoController& controller)
    : KlxInfoPanelController(controller), agentPriorityButton(PopupWithTitles(kAgentPriorityTitles)) {}

bool KlxAgentInfoController::isActive() const {
    Node* note = node();
    return note != nullptr && (NodeFacade(note).IsAgent() || NodeFacade(note).IsAdornment());
}

std::string KlxAgentInfoController::actionAttribute() const {
    Node* note = node();
    return note != nullptr && NodeFacade(note).IsAgent() ? "AgentAction" : "OnAdd";
}

void KlxAgentInfoController::update() {
    if (!isActive()) {
        queryField.text.clear();
        actionField.text.clear();
        queryField.enabled = actionField.enabled = false;
        agentPriorityButton->SetEnabled(false);
        refreshView();
        return;
    }
    NodeFacade const facade(node());
    queryField.enabled = actionField.enabled = true;
    agentPriorityButton->SetEnabled(true);
    queryField.text = facade.GetString("AgentQuery");
    actionField.text = facade.GetString(actionAttribute());
    actionLabel.text = actionAttribute();
    updateAgentPriority();
    // The longest 64-bit count takes 20 characters with its sign; " notes" and the closing null
    // bring that to 27, well within 48.
    char count[48];
    std::snprintf(count, sizeof count, "%ld notes", static_cast<long>(facade.ChildCount()));
    infoField.text = count;
    refreshView();
}

void KlxAgentInfoController::updateAgentPriority() {
    Node* note = node();
    int const priority = note != nullptr ? NodeVector(note).SharedNumber("AgentPriority") : -1;
    agentPriorityButton->SelectItem(ItemForPriority(priority));
}

void KlxAgentInfoController::changePriority() {
    // Read first, because storing the query can run update, which sets the pop-up back to the
    // stored priority.
    int const item = agentPriorityButton->SelectedIndex();
    // Storing the query refreshes the fields: the action typed is taken before.
    std::string const action = actionField.text;
    changedQuery();
    commit(actionAttribute(), action);
    // Asked for again, since the commits above may have run the agents.
    Node* note = node();
    if (note == nullptr) return;
    NodeVector(note).SetLong("AgentPriority", PriorityForItem(item));
    update();
}

void KlxAgentInfoController::changedQuery() {
    commit("AgentQuery", queryField.text);
}

void KlxAgentInfoController::changedAction() {
    commit(actionAttribute(), actionField.text);
}

void KlxAgentInfoController::commit(std::string const& attribute, std::string const& text) {
    Node* note = node();
    // Text equal to the stored value starts no agent run, so changing the priority with nothing
    // typed writes the priority alone.
    if (note == nullptr || NodeFacade(note).GetString(attribute) == text) return;
    NodeFacade(note).Set(attribute, text);
    // Runs before update, so that the count of notes shown is the one the new text gives.
    NodeVector(note).UpdateAgentsNow();
    update();
}

}  // namespace weft
