#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <unordered_set>
#include <vector>

#include "model/agents/AgentManager.h"
#include "model/agents/RuleManager.h"
#include "model/attributes/Attribute.h"
#include "model/changes/Change.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "platform/Notifications.h"

namespace weft {

namespace {
// The number of rules one periodic update runs.
constexpr int kRulesPerUpdate = 20;

// The changes that may move a note among its siblings.
constexpr std::uint64_t kSortingChanges = ChangedNode | ChangedChildren | ChangedSorting;

// The containers whose order the pending changes may have upset, outer ones first: for each
// changed note, and each note whose values come from it (instances at any depth, aliases), that
// note and its container; and every container above them too once the document sorts by a
// computed key (deep), since such a key may count or gather descendants. None when every
// container must be sorted: a change for the whole document, or a sorting setting or definition
// changed. The caller holds the structure lock, so no listed note goes meanwhile.
std::optional<std::vector<Node*>> ContainersToSort(ChangeDocket::Entries const& entries, Node* root,
                                                   bool deep) {
    std::unordered_set<Node*> reached;
    std::vector<Node*> pending;
    for (auto const& [note, bits] : entries) {
        if ((bits & kSortingChanges) == 0) continue;
        if (note == nullptr || (bits & ChangedSorting) != 0) return std::nullopt;
        Node* changed = const_cast<Node*>(note);
        if (reached.insert(changed).second) pending.push_back(changed);
    }
    for (std::size_t next = 0; next < pending.size(); ++next) {
        Node* source = pending[next];
        for (NodeVector const& dependants : {source->Instances(), source->Aliases()})
            for (Node* dependant : dependants)
                if (reached.insert(dependant).second) pending.push_back(dependant);
    }
    // Only a container of two children or more can need a sort.
    auto branches = [](Node const* container) {
        return container->Son() != nullptr && container->Son()->Brother() != nullptr;
    };
    std::unordered_set<Node*> listed;
    std::vector<Node*> containers;
    if (!deep) {
        // Without a climb, a note stands in the tree when neither it nor its container was taken
        // out of it (taking a note out hides each note below it).
        auto standing = [root](Node const* note) {
            return note == root || (!note->IsHidden() && note->Father() != nullptr);
        };
        for (Node* note : pending) {
            if (!standing(note)) continue;
            Node* father = note == root ? nullptr : note->Father();
            if (father != nullptr && !standing(father)) continue;
            for (Node* container : {father, note})
                if (container != nullptr && listed.insert(container).second && branches(container))
                    containers.push_back(container);
        }
        return containers;
    }
    for (Node* note : pending) {
        std::vector<Node*> line;
        Node* up = note;
        // A listed note is known to stand in the tree: the climb ends there, so a batch of
        // changes climbs each container once, however deep.
        for (;; up = up->Father()) {
            if (listed.contains(up)) {
                up = root;
                break;
            }
            line.push_back(up);
            if (up->IsRoot()) break;
        }
        // A note outside the document's tree (hidden) sorts nothing.
        if (up != root) continue;
        for (auto outer = line.rbegin(); outer != line.rend(); ++outer)
            if (listed.insert(*outer).second && branches(*outer)) containers.push_back(*outer);
    }
    return containers;
}

// No note can sort while none was ever given a sort key of its own (an instance inherits one only
// from a note that was), the definition's default gives none, and no note was ever made an agent,
// which sorts its aliases without a key. Then no change needs a climb to the root.
bool NothingSorts(Hypertext const& document) {
    Attribute const* agent = document.GetAttribute("Agent");
    if (agent == nullptr || !agent->IsValid() || agent->EverHeld()) return false;
    Attribute const* sort = document.GetAttribute("Sort");
    if (sort == nullptr || sort->EverHeld()) return false;
    return !sort->IsValid() || sort->GetDefaultValueAsString().empty();
}
}  // namespace

void Hypertext::EnableAgents(bool flag) {
    agents_->Enable(flag);
}

void Hypertext::DoUpdateAgents(bool all) {
    if (!AgentManager::Enabled()) return;
    StChanges batch(this);
    // Read before the numbering: a change meanwhile numbers again next time.
    if (agents_->NeedsNumbering(Structure().ExclusiveHolds())) UpdateOutlineOrder();
    agents_->Update(this, all);
}

void Hypertext::DoUpdateAgent(Node* agent) {
    StChanges batch(this);
    UpdateOutlineOrder();
    agents_->Update(agent);
}

void Hypertext::UpdateAgentsNow() {
    if (!AgentManager::Enabled()) return;
    StChanges batch(this);
    agents_->UpdateNow(this);
    for (Node* note : rules_->EdictNotes())
        if (NodeActions actions(note); actions.HasEdict()) actions.PerformEdict();
}

void Hypertext::UpdateSomeRules() {
    StChanges batch(this);
    rules_->Run(kRulesPerUpdate);
}

void Hypertext::DoUpdateRule(Node* note) {
    StChanges batch(this);
    rules_->RunFor(note);
}

void Hypertext::ManualUpdateNotification() {
    platform::Notification notice{AgentManager::AgentNotification(), {}};
    notice.info["name"] = std::string("manual updates only");
    notice.info["hypertext"] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(this));
    notice.info["number"] = std::int64_t{0};
    notice.info["max"] = std::int64_t{100};
    platform::NotificationCenter::Default().Post(notice);
}

void Hypertext::DidUpdateAgents() {
    CleanupDeletedValues();
    if (!index_->NeedsUpdate()) return;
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

// Only the containers the pending changes reach are sorted, so a delivery does not walk the
// whole document.
//
// Sorting changes the tree, so when some container needs it the containers are found again and
// sorted under one exclusive hold: no thread can take one away between the finding and the
// sorting.
void Hypertext::UpdateSorting() {
    if (!NeedToSort() || NothingSorts(*this)) return;
    // A document read from a file may sort by a computed key before any sort ran here: looked
    // for once, so that a change deep below such a container still reaches it.
    if (!computedSortKeysSought_.exchange(true))
        HypertextFacade(this).Apply([this](Node* note) {
            if (!MaySortByComputedKey() && NodeActions(note).SortsByComputedKey()) NoteComputedSortKey();
        });
    {
        std::shared_lock structure(Structure());
        std::optional<std::vector<Node*>> containers =
            ContainersToSort(changes_->Docket().Snapshot(), Root(), MaySortByComputedKey());
        if (containers && std::none_of(containers->begin(), containers->end(),
                                       [](Node* container) { return NodeActions(container).NeedsSort(); }))
            return;
    }
    std::unique_lock structure(Structure());
    std::optional<std::vector<Node*>> containers =
        ContainersToSort(changes_->Docket().Snapshot(), Root(), MaySortByComputedKey());
    if (!containers) {
        structure.unlock();
        HypertextFacade(this).Apply([](Node* note) { NodeActions(note).SortNow(); });
        return;
    }
    for (Node* container : *containers) {
        if (IsClosing()) return;
        NodeActions(container).SortNow();
    }
}

}  // namespace weft
