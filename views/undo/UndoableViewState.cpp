/*
 * Keeps a copy of a view's state and shows it again on undo. The constructor takes the copy, so
 * the moment a record is made decides what it restores.
 */
#include "views/undo/UndoableViewState.h"

#include "views/framework/ViewState.h"
#include "views/undo/UndoableViewTarget.h"

namespace weft {

UndoableViewState::UndoableViewState(std::weak_ptr<UndoableViewTarget> view,
                                     std::weak_ptr<platform::UndoManager> manager)
    : WeakTargetUndoable(NodeVector(), std::move(view), std::move(manager)) {
    // The view parameter has been moved from by now, hence WeakTarget(). If the view has gone,
    // state_ stays null.
    if (auto shown = WeakTarget().lock()) state_ = shown->CopyViewState();
}

// Defined here, where ViewState is complete, as unique_ptr needs to delete it.
UndoableViewState::~UndoableViewState() = default;

std::shared_ptr<UndoableViewState> UndoableViewState::UndoFor(std::weak_ptr<UndoableViewTarget> view,
                                                              std::weak_ptr<platform::UndoManager> manager,
                                                              std::string const& menuName) {
    auto record = std::make_shared<UndoableViewState>(std::move(view), std::move(manager));
    record->Register(menuName);
    return record;
}

// Captures the view's present state, so it must run before PerformOn() replaces that.
std::shared_ptr<KlxUndoable> UndoableViewState::Fresh() const {
    return std::make_shared<UndoableViewState>(WeakTarget(), Manager());
}

void UndoableViewState::PerformOn(UndoableViewTarget& view) {
    if (state_ == nullptr) return;
    view.RestoreSavedViewState(*state_);
    view.DoLayout();
}

}  // namespace weft
