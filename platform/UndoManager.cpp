/*
 * Gathers restore steps into groups and replays them to undo and redo. Steps go into one open
 * group, and when the nesting level falls to 0 that group moves onto the undo or the redo stack,
 * as the mode decides. Undo and Redo both go through Replay, which takes an entry off one stack
 * and collects the steps registered meanwhile into an entry for the other.
 */
#include "platform/UndoManager.h"

#include <utility>

#include "platform/MainQueue.h"

namespace weft::platform {

std::shared_ptr<UndoManager> UndoManager::Make() {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<UndoManager>(new UndoManager);
}

void UndoManager::BeginGroup() {
    ++level_;
}

void UndoManager::EndGroup() {
    // An unmatched call is ignored. Undo and Redo close open groups themselves, so a caller's own
    // EndGroup may come after the level has reached 0.
    if (level_ == 0) return;
    if (--level_ == 0) CloseGroup();
}

void UndoManager::CloseGroup() {
    openedImplicitly_ = false;
    Group group = std::exchange(open_, Group{});
    if (group.steps.empty()) return;
    (mode_ == Mode::kUndoing ? redo_ : undo_).push_back(std::move(group));
}

void UndoManager::Register(Step step) {
    if (!step) return;
    if (mode_ == Mode::kIdle) {
        // Only a new edit drops the redo entries; during a redo the remaining ones must stay
        // available.
        redo_.clear();
        if (level_ == 0) {
            BeginGroup();
            openedImplicitly_ = true;
            // The number tells groups apart: if Undo closed group 1 and a later registration
            // opened group 2, the closer posted for 1 finds 2 and does nothing. The level check
            // leaves a group alone while a caller's BeginGroup is still nested in it.
            RunOnMain(weak_from_this(), [group = ++implicitGroup_](UndoManager& manager) {
                if (manager.openedImplicitly_ && manager.implicitGroup_ == group && manager.level_ == 1)
                    manager.EndGroup();
            });
        }
    }
    open_.steps.push_back(std::move(step));
}

void UndoManager::SetActionName(std::string name) {
    if (level_ > 0 || mode_ != Mode::kIdle) {
        open_.name = std::move(name);
        return;
    }
    if (!undo_.empty()) undo_.back().name = std::move(name);
}

bool UndoManager::CanUndo() const {
    // Steps in the open group count too, because Undo closes that group before it looks at the
    // stack.
    return !undo_.empty() || (mode_ == Mode::kIdle && !open_.steps.empty());
}

bool UndoManager::CanRedo() const {
    return !redo_.empty();
}

std::string UndoManager::UndoActionName() const {
    if (mode_ == Mode::kIdle && !open_.steps.empty()) return open_.name;
    return undo_.empty() ? std::string() : undo_.back().name;
}

std::string UndoManager::RedoActionName() const {
    return redo_.empty() ? std::string() : redo_.back().name;
}

void UndoManager::Undo() {
    if (mode_ != Mode::kIdle) return;
    while (level_ > 0) EndGroup();
    Replay(undo_, Mode::kUndoing);
}

void UndoManager::Redo() {
    if (mode_ != Mode::kIdle) return;
    while (level_ > 0) EndGroup();
    Replay(redo_, Mode::kRedoing);
}

void UndoManager::Replay(std::vector<Group>& from, Mode mode) {
    if (from.empty()) return;
    // The steps are kept alive until they have all run: a step may hold the record it runs.
    Group entry = std::move(from.back());
    from.pop_back();
    // Held for the length of the replay: a step may drop the last other owner of the manager.
    auto self = shared_from_this();
    mode_ = mode;
    // The opposite entry starts with the same name, so redo is labelled like the undo it reverses
    // unless a step sets another name.
    open_ = Group{entry.name, {}};
    // Starting at 1 keeps a BeginGroup and EndGroup pair inside a step from closing the gathered
    // entry early.
    level_ = 1;
    struct Restore {
        UndoManager& manager;
        ~Restore() {
            // CloseGroup picks the stack by the mode, so it must run before the mode goes back to
            // idle. As a destructor this also runs when a step throws.
            manager.level_ = 0;
            manager.CloseGroup();
            manager.mode_ = Mode::kIdle;
        }
    } restore{*this};
    for (auto step = entry.steps.rbegin(); step != entry.steps.rend(); ++step) (*step)();
}

}  // namespace weft::platform
