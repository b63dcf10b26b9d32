#include "model/agents/RuleManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "model/agents/ActionHolders.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NotePass.h"
#include "platform/Notifications.h"

namespace weft {

std::string RuleManager::RuleNotification() {
    return std::string(platform::kIdentifierPrefix) + ".ruleWillRun";
}

void RuleManager::RunAll() {
    StChanges batch(document_);
    {
        std::lock_guard guard(cursorLock_);
        cursor_ = nullptr;
    }
    while (std::optional<NotePass> pass = NextHeld()) RunFor(pass->Notes().First());
}

void RuleManager::Run(int count) {
    StChanges batch(document_);
    for (int i = 0; i < count; ++i) {
        Run();
        std::lock_guard guard(cursorLock_);
        if (cursor_ == nullptr) break;
    }
}

void RuleManager::Run() {
    bool scanning = false;
    {
        std::lock_guard guard(cursorLock_);
        scanning = cursor_ != nullptr;
    }
    std::optional<NotePass> pass = NextHeld();
    if (scanning && !pass) FinishScan();
    if (!pass) return;
    Node* note = pass->Notes().First();
    NotifyObservers(note);
    RunFor(note);
}

// The pass holds the note while its rule runs, so the main thread destroying it meanwhile only
// takes it out of reach until the rule is done.
std::optional<NotePass> RuleManager::NextHeld() {
    if (document_ == nullptr) return std::nullopt;
    std::shared_lock structure(document_->Structure());
    Node* note = Next(structure);
    if (note == nullptr) return std::nullopt;
    return std::optional<NotePass>(std::in_place, document_, NodeVector{note});
}

// Only the notes that may show a rule are looked at, taken as a scan starts and again only when a
// note has since started or stopped holding one, or the tree changed (a rule may give the notes
// after it rules of their own), unless the rule's default gives every note one: then the scan
// walks the tree.
Node* RuleManager::Next() {
    if (document_ == nullptr) return nullptr;
    std::shared_lock structure(document_->Structure());
    return Next(structure);
}

Node* RuleManager::Next(std::shared_lock<StructureLock>&) {
    Node* const root = document_->Root();
    ActionHolders& holders = document_->Rules()->rules_;
    std::uint64_t const generation = holders.Generation();
    std::uint64_t const tree = document_->Structure().ExclusiveHolds();
    bool taking = false;
    {
        std::lock_guard guard(cursorLock_);
        taking = cursor_ == nullptr || (!walking_ && (generation != scanGeneration_ || tree != scanTree_));
    }
    // Next runs on the work queue alone, so no other scan moves on in between.
    std::optional<std::vector<Node*>> ruled;
    if (taking) ruled = holders.Showing(*document_);
    std::lock_guard guard(cursorLock_);
    auto runs = [this](Node* note) {
        if (note->IsAlias()) return false;
        std::shared_ptr<Action> rule = GetRule(note);
        return rule && rule->IsValid(note);
    };
    if (cursor_ == nullptr) {
        cursor_ = root;
        walking_ = !ruled;
        scan_.clear();
        scanAt_ = 0;
        gone_.clear();
    }
    if (walking_) {
        do cursor_ = cursor_->Next();
        while (cursor_ != nullptr && !runs(cursor_));
        return cursor_;
    }
    if (taking) {
        Retake(ruled ? std::move(*ruled) : std::vector<Node*>{}, root);
        scanGeneration_ = generation;
        scanTree_ = tree;
    }
    while (scanAt_ < scan_.size()) {
        Node* note = scan_[scanAt_++];
        // A note that left the document since the list was taken is passed over unread.
        if (note == root || gone_.contains(note) || !ActionHolders::StandsIn(note, root)) continue;
        if (runs(note)) return cursor_ = note;
    }
    cursor_ = nullptr;
    scan_.clear();
    gone_.clear();
    return nullptr;
}

// The scan goes on after the last note it passed that still stands in the tree.
void RuleManager::Retake(std::vector<Node*> notes, Node const* root) {
    Node const* passed = nullptr;
    for (std::size_t at = scanAt_; at-- > 0;) {
        Node const* note = scan_[at];
        if (!gone_.contains(note) && ActionHolders::StandsIn(note, root)) {
            passed = note;
            break;
        }
    }
    scan_ = std::move(notes);
    gone_.clear();
    scanAt_ = passed == nullptr ? 0
                                : static_cast<std::size_t>(
                                      std::partition_point(scan_.begin(), scan_.end(),
                                                           [passed](Node const* note) {
                                                               return note == passed ||
                                                                      ActionHolders::Precedes(note, passed);
                                                           }) -
                                      scan_.begin());
}

std::shared_ptr<Action> RuleManager::GetRule(Node const* note) const {
    if (note == nullptr || note->GetBoolean("RuleDisabled")) return nullptr;
    return note->GetAction("Rule");
}

void RuleManager::RunFor(Node* note) {
    if (note != nullptr) NodeActions(note).RunRule();
}

void RuleManager::Remove(Node* note) {
    std::lock_guard guard(cursorLock_);
    if (cursor_ == nullptr) return;
    if (walking_ && cursor_ == note) cursor_ = nullptr;
    else if (!walking_) gone_.insert(note);
}

void RuleManager::OwnValueChanged(Node* note, Attribute const* attribute, bool held) {
    for (ActionHolders* holders : {&rules_, &edicts_})
        if (holders->Follows(attribute)) holders->Held(note, held);
}

void RuleManager::FileOwnActions(Node* note) {
    rules_.File(note);
    edicts_.File(note);
}

void RuleManager::Forget(Node const* note) {
    rules_.Forget(note);
    edicts_.Forget(note);
}

std::vector<Node*> RuleManager::EdictNotes() {
    if (document_ == nullptr) return {};
    std::shared_lock structure(document_->Structure());
    if (std::optional<std::vector<Node*>> notes = document_->Rules()->edicts_.Showing(*document_))
        return *notes;
    std::vector<Node*> every;
    for (Node* note = document_->Root(); note != nullptr; note = note->Next()) every.push_back(note);
    return every;
}

void RuleManager::FinishScan() {
    document_->PrepareLynx();
}

void RuleManager::NotifyObservers(Node const* note) {
    platform::Notification notice{RuleNotification(), {}};
    notice.info["name"] = note->Name();
    notice.info["hypertext"] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(document_));
    notice.info["number"] = static_cast<std::int64_t>(note->GetOutlineOrder());
    notice.info["max"] = static_cast<std::int64_t>(document_->CellCount());
    platform::NotificationCenter::Default().Post(notice);
}

}  // namespace weft
