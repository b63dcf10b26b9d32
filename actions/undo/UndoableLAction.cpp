/*
 * Carries one owned action through undo and redo, with an empty note list because the action does
 * the work. The direction is not stored here: Perform asks the action itself which way it can go.
 */
#include "actions/undo/UndoableLAction.h"

namespace weft {

UndoableLAction::UndoableLAction(std::unique_ptr<LAction> action,
                                 std::weak_ptr<platform::UndoManager> manager)
    : KlxUndoable({}, std::move(manager)), action_(std::move(action)) {}

std::shared_ptr<UndoableLAction> UndoableLAction::UndoFor(
    std::unique_ptr<LAction> action, std::shared_ptr<platform::UndoManager> const& manager,
    std::string const& menuName) {
    // This clone is only a probe and is dropped at once.
    if (!action || !action->Clone()) return nullptr;
    auto record = std::make_shared<UndoableLAction>(std::move(action), manager);
    record->Register(menuName);
    // Performing a done action would undo it, so such an action is only registered.
    if (!record->action_->IsDone()) record->Perform();
    return record;
}

void UndoableLAction::Perform() {
    if (!action_) return;
    if (action_->CanUndo())
        action_->Undo();
    else
        action_->Redo();
}

std::shared_ptr<KlxUndoable> UndoableLAction::Fresh() const {
    return std::make_shared<UndoableLAction>(action_ ? action_->Clone() : nullptr, Manager());
}

// The clone goes the other way; this record's own action is not touched again.
void UndoableLAction::Restore() {
    // The cast relies on Fresh making an UndoableLAction; an override returning another type would
    // break it.
    auto fresh = std::static_pointer_cast<UndoableLAction>(Fresh());
    fresh->Register();
    fresh->Perform();
}

}  // namespace weft
