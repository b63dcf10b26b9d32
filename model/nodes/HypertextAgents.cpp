/*
 * Runs a document's agents and rules, with a StChanges object spanning each run. Agent updates
 * first renumber the outline, so that agents start from current positions. DidUpdateAgents gives
 * back discarded values and queues an index refresh if one is due, while UpdateSorting visits the
 * notes only when a relevant change is pending.
 */
#include <cstdint>
#include <memory>

#include "model/nodes/AgentManager.h"
#include "model/nodes/Change.h"
#include "model/nodes/ChangeBits.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeIndex.h"
#include "model/nodes/RuleManager.h"
#include "model/nodes/StChanges.h"

namespace weft {

namespace {
// The number of rules one periodic update runs.
constexpr int kRulesPerUpdate = 20;
}  // namespace

void Hypertext::EnableAgents(bool flag) {
    agents_->Enable(flag);
}

void Hypertext::DoUpdateAgents(bool all) {
    if (!AgentManager::Enabled()) return;
    StChanges batch(this);
    UpdateOutlineOrder();
    agents_->Update(this, all);
}

void Hypertext::DoUpdateAgent(Node* agent) {
    // AgentManager::Enabled() is not asked here, unlike in DoUpdateAgents, so the request reaches
    // the manager even when agents are off.
    StChanges batch(this);
    UpdateOutlineOrder();
    agents_->Update(agent);
}

void Hypertext::UpdateSomeRules() {
    StChanges batch(this);
    rules_->Run(kRulesPerUpdate);
}

void Hypertext::DoUpdateRule(Node* note) {
    StChanges batch(this);
    rules_->RunFor(note);
}

void Hypertext::DidUpdateAgents() {
    CleanupDeletedValues();
    if (!index_->NeedsUpdate()) return;
    // The task holds the index weakly: it does not keep the index alive while waiting, and does
    // nothing if the index has gone by then.
    IndexTask([index = std::weak_ptr<NodeIndex>(index_)] {
        if (auto current = index.lock()) current->UpdateIfNeeded();
    });
}

void Hypertext::UpdateOutlineOrder() {
    std::int64_t order = 0;
    HypertextFacade(this).Apply([&order](Node* note) { note->SetOutlineOrder(order++); });
}

bool Hypertext::NeedToSort() {
    if (IsClosing()) return false;
    std::lock_guard guard(changeLock_);
    return CanChange() && changes_->HasChange(ChangedNode | ChangedChildren | ChangedSorting);
}

void Hypertext::UpdateSorting() {
    // NeedToSort lets go of changeLock_ on return, so it is not held while the notes are sorted.
    if (!NeedToSort()) return;
    HypertextFacade(this).Apply([](Node* note) { NodeActions(note).SortNow(); });
}

}  // namespace weft
