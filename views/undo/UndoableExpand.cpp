/*
 * Records the toggling of notes in a view so that it can be undone. UndoFor() makes and registers
 * a record, PerformOn() toggles its notes through the view, and Fresh() supplies an equal record
 * for the opposite step.
 */
#include "views/undo/UndoableExpand.h"

#include "views/undo/UndoableViewTarget.h"

namespace weft {

UndoableExpand::UndoableExpand(NodeVector const& notes, std::weak_ptr<UndoableViewTarget> view,
                               std::weak_ptr<platform::UndoManager> manager)
    : WeakTargetUndoable(notes, std::move(view), std::move(manager)) {}

std::shared_ptr<UndoableExpand> UndoableExpand::UndoFor(NodeVector const& notes,
                                                        std::weak_ptr<UndoableViewTarget> view,
                                                        std::weak_ptr<platform::UndoManager> manager,
                                                        std::string const& menuName) {
    auto record = std::make_shared<UndoableExpand>(notes, std::move(view), std::move(manager));
    record->Register(menuName);
    return record;
}

// The same notes are enough for the opposite step, because a toggle needs no saved expansion
// state.
std::shared_ptr<KlxUndoable> UndoableExpand::Fresh() const {
    return std::make_shared<UndoableExpand>(Nodes(), WeakTarget(), Manager());
}

void UndoableExpand::PerformOn(UndoableViewTarget& view) {
    NodeVector const notes = Nodes();
    // With no notes the view is not called.
    if (!notes.empty()) view.DoExpand(notes);
}

}  // namespace weft
