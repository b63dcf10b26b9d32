#include "model/agents/RuleManager.h"

#include <cstdint>
#include <shared_mutex>

#include "model/expressions/Action.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/changes/StChanges.h"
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
    while (Node* note = Next()) RunFor(note);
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
    Node* note = Next();
    if (scanning && note == nullptr) FinishScan();
    if (note == nullptr) return;
    NotifyObservers(note);
    RunFor(note);
}

Node* RuleManager::Next() {
    if (document_ == nullptr) return nullptr;
    std::shared_lock structure(document_->Structure());
    std::lock_guard guard(cursorLock_);
    if (cursor_ == nullptr) cursor_ = document_->Root();
    while (cursor_ != nullptr) {
        cursor_ = cursor_->Next();
        if (cursor_ == nullptr) break;
        if (cursor_->IsAlias()) continue;
        if (std::shared_ptr<Action> rule = GetRule(cursor_); rule && rule->IsValid(cursor_)) break;
    }
    return cursor_;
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
    if (cursor_ == note) cursor_ = nullptr;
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
