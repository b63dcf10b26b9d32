/*
 * Walks a document's notes with a shared cursor and runs each note's update step, either for one
 * time slice or for the whole document in one go. In a slice, UpdateOne asks Advance for the note
 * under the cursor, keeps it alive through a NotePass, runs it with no lock held, and then lets
 * Next move on. Deleting may shift the cursor between those steps, so UpdateOne checks it again
 * before moving. UpdateAll leaves the cursor alone, so a later slice resumes where the last one
 * stopped.
 */
#include "model/agents/AgentManager.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <shared_mutex>

#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NotePass.h"
#include "platform/Notifications.h"

namespace weft {

std::string AgentManager::AgentNotification() {
    return std::string(platform::kIdentifierPrefix) + ".agentWillRun";
}

void AgentManager::Update(Hypertext* document, bool all) {
    if (!sEnabled || !enabled_) return;
    if (all) {
        UpdateAll(document);
        return;
    }
    StChanges batch(document);
    auto start = std::chrono::steady_clock::now();
    double slice = MaxTimeInterval();
    // One slice takes at most as many steps as there are cells, so a small document is not gone
    // round again and again while time remains.
    int steps = document->CellCount();
    for (int step = 0; step < steps; ++step) {
        UpdateOne(document);
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // The clock is read after the step, so a slow note is finished, not cut off: with a slice
        // of 0.01 s, a first note taking 0.5 s ends the slice alone. A slice of zero or less sets
        // no time limit.
        if (slice > 0 && spent.count() > slice) break;
    }
}

// The pass holds its note, so the main thread destroying it meanwhile only takes it out of
// reach until the pass ends.
void AgentManager::UpdateOne(Hypertext* document) {
    // Declared outside the block so that the note stays held after the tree is released; Do then
    // runs without the structure lock.
    std::optional<NotePass> pass;
    {
        std::shared_lock structure(document->Structure());
        Node* note = Advance(document);
        if (note == nullptr) return;
        pass.emplace(document, NodeVector{note});
    }
    Node* note = pass->Notes().First();
    NotifyObservers(document, note);
    if (note->Do(false)) document->AddChange(note, ChangedChildren);
    std::shared_lock structure(document->Structure());
    std::lock_guard guard(cursorLock_);
    // Unless the note left meanwhile, which moved the cursor already.
    if (cursor_ == note && !stale_) Next(document);
}

Node* AgentManager::Advance(Hypertext* document) {
    std::lock_guard guard(cursorLock_);
    // A null cursor makes Next start at the root. A stale one stands on the note before the
    // removed one: if B leaves a childless row A, B, C, the cursor waits on A and this step goes
    // to C.
    if (cursor_ == nullptr || stale_) {
        stale_ = false;
        Next(document);
    }
    return cursor_;
}

void AgentManager::Next(Hypertext* document) {
    if (cursor_ == nullptr) {
        cursor_ = document->Root();
        return;
    }
    // Moves at least once, passing over aliases and hidden notes; running off the end wraps round
    // to the root, which is taken unchecked.
    do {
        cursor_ = cursor_->Next();
    } while (cursor_ != nullptr && (cursor_->IsAlias() || cursor_->IsHidden()));
    if (cursor_ == nullptr) cursor_ = document->Root();
}

void AgentManager::Deleting(Node const* note) {
    std::lock_guard guard(cursorLock_);
    // Removing a note takes its descendants along, so a cursor anywhere inside it must move too.
    if (cursor_ == nullptr || (cursor_ != note && !cursor_->IsDescendedFrom(note))) return;
    // The note before it stays, and once the note is out of the tree its next is the note
    // that followed it.
    cursor_ = note->Father() != nullptr ? static_cast<Node*>(note->Previous()) : nullptr;
    stale_ = cursor_ != nullptr;
}

bool AgentManager::NeedsNumbering(std::uint64_t holds) {
    std::lock_guard guard(cursorLock_);
    // An empty numberedAt_ equals no count, so the first call answers true. The count is stored at
    // once, so a caller told true has to do the numbering: counts 7, 7, 8 give true, false, true.
    if (numberedAt_ == holds) return false;
    numberedAt_ = holds;
    return true;
}

void AgentManager::Reset() {
    std::lock_guard guard(cursorLock_);
    cursor_ = nullptr;
    stale_ = false;
}

bool AgentManager::NotifyWhenUpdating(Node const* note) const {
    NodeFacade facade(note);
    return facade.IsAgent() || facade.IsSmartAdornment();
}

void AgentManager::NotifyObservers(Hypertext* document, Node const* note) {
    std::string name = "--none--";
    if (NotifyWhenUpdating(note)) {
        name = note->Name();
    } else {
        int seen = sCount.load();
        int next = 0;
        do {
            // The counter runs from 0 to 9: a 3 becomes 4 and posts nothing, a 9 becomes 0 and
            // posts. When another thread changes it first, the exchange reloads seen and next is
            // worked out again.
            next = seen + 1 >= kNotifyEvery ? 0 : seen + 1;
        } while (!sCount.compare_exchange_weak(seen, next));
        if (next != 0) return;
    }
    platform::Notification notice{AgentNotification(), {}};
    notice.info["name"] = name;
    notice.info["hypertext"] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(document));
    notice.info["number"] = static_cast<std::int64_t>(note->GetOutlineOrder());
    notice.info["max"] = static_cast<std::int64_t>(document->CellCount());
    platform::NotificationCenter::Default().Post(notice);
}

void AgentManager::UpdateAll(Hypertext* document) {
    if (!sEnabled || !enabled_) return;
    StChanges batch(document);
    // Collected first, and held for the passes: an agent's pass waits for the main thread,
    // which may need the tree, and may destroy notes meanwhile.
    std::optional<NotePass> pass;
    {
        std::shared_lock structure(document->Structure());
        pass.emplace(document, HypertextFacade(document).Nodes());
    }
    for (Node* note : pass->Notes()) {
        if (document->IsClosing()) return;
        // Tested at the note's own turn, since an earlier pass may have hidden it after the list
        // was taken.
        if (!note->IsHidden()) Update(note);
    }
}

void AgentManager::Update(Node* note) {
    if (note->Do(true)) note->AddChange(ChangedChildren);
}

// Opens only this document's switch for the run and then puts it back; with sEnabled off,
// UpdateAll still returns at once.
void AgentManager::UpdateNow(Hypertext* document) {
    document->UpdateOutlineOrder();
    bool enabled = IsEnabled();
    Enable(true);
    UpdateAll(document);
    Enable(enabled);
}

}  // namespace weft
