/*
 * Changes what the window shows: its tabs, scale, shown container and split. Each command fetches
 * the note, view and window it needs through its base class and does nothing when one it depends
 * on is absent. Where a command here records undo, it does so before touching the view, because
 * the record is read from the state still on show. The two commands that show an original share
 * one helper for the switch, the selection and the scroll.
 */
#include "controllers/commands/NavigationCommands.h"

#include <libintl.h>

#include <memory>
#include <string>

#include "actions/undo/UndoableSelection.h"
#include "controllers/MapCoordinator.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NoteHandle.h"
#include "platform/UndoManager.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/undo/UndoableViewState.h"

namespace weft {

namespace {

// Covers null as well, so callers can pass selectedNote() or parent() straight in.
bool IsValid(Node* note) {
    return note != nullptr && NodeFacade(note).Valid();
}

bool IsValidAlias(Node* note) {
    return IsValid(note) && NodeFacade(note).IsAlias();
}

// Undo focuses the runner on the container the view shows now. The step holds the view
// weakly: the view names no controller once its controller, the runner, has gone.
void RegisterFocusUndo(KlxMapViewControllerAction const& command, std::string const& name) {
    // Must run before the container changes, since map->parent() is read at the moment of
    // registering.
    std::shared_ptr<platform::UndoManager> undo = command.undoManager();
    KlxMap* map = command.mapView();
    if (undo == nullptr || map == nullptr) return;
    undo->Register([view = std::weak_ptr<KlxMap>(map->shared_from_this()), runner = command.controller(),
                    former = NoteHandle(map->parent())] {
        // The lock keeps the view alive while the focus moves. If the view, its controller or the
        // former note has gone, the undo step does nothing.
        std::shared_ptr<KlxMap> shown = view.lock();
        if (shown != nullptr && shown->viewController() != nullptr && former) runner->focusOn(former.Get());
    });
    undo->SetActionName(name);
}

// Shows the original's container, selects the original alone and scrolls to it.
void ShowAndSelect(KlxMap& map, Node* original) {
    Node* container = NodeFacade(original).Father();
    if (container != map.parent()) map.setParentSafely(container);
    NodeSelection(original).Select(false);
    // Asked for after the switch, so that the record is the one for the container now shown.
    // Without a valid record the original is still selected, only not scrolled to.
    LayoutInfo* record = map.InfoFor(original);
    if (record != nullptr && record->IsValid()) map.scrollToInfo(record);
}

}  // namespace

bool KlxMapViewControllerNewTab::validateMenuItem(MenuItem&) {
    Node* note = selectedNote();
    return note != nullptr && !NodeFacade(note).IsAdornment() && !NodeFacade(note).IsAlias();
}

void KlxMapViewControllerNewTab::doCommand(CommandSender const* sender) {
    // Taken before the tab opens, so nothing newTab() does to the selection can change which note
    // is shown.
    Node* note = selectedNote();
    if (note == nullptr) return;
    if (MapCoordinator* window = coordinator()) window->newTab();
    if (KlxMap* map = mapView()) map->setParentSafely(note);
}

void KlxMapViewControllerNextTab::doCommand(CommandSender const* sender) {
    if (MapCoordinator* window = coordinator()) window->nextTab();
}

void KlxMapViewControllerPreviousTab::doCommand(CommandSender const* sender) {
    if (MapCoordinator* window = coordinator()) window->previousTab();
}

void KlxMapViewControllerMagnify::doCommand(CommandSender const*) {
    // From 32 one step gives 35.2, and one shrink step divides by the same factor to return to 32,
    // apart from rounding.
    setScale(scale() * kFactor);
}

void KlxMapViewControllerShrink::doCommand(CommandSender const*) {
    setScale(scale() / KlxMapViewControllerMagnify::kFactor);
}

void KlxMapViewControllerStandardScale::doCommand(CommandSender const*) {
    setScale(kStandardScale);
}

bool KlxMapViewControllerFocus::validateMenuItem(MenuItem&) {
    Node* note = selectedNote();
    // A note without children is refused because focusing on it would show an empty container.
    // doCommand() does not repeat this part of the test.
    return IsValid(note) && NodeFacade(note).HasChildren();
}

void KlxMapViewControllerFocus::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    KlxMap* map = mapView();
    if (!IsValid(note) || map == nullptr) return;
    RegisterFocusUndo(*this, gettext("Focus View"));
    map->setParentSafely(note, note);
}

bool KlxMapViewControllerExpandView::validateMenuItem(MenuItem&) {
    Node* container = parent();
    if (!IsValid(container) || NodeFacade(container).IsRoot()) return false;
    Node* above = NodeFacade(container).Father();
    // With root > A > B, a view of B may go up to A, but a view of A may not, because the next
    // level is the root.
    return above != nullptr && !NodeFacade(above).IsRoot();
}

void KlxMapViewControllerExpandView::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    bool const tree = map->isOutline() || map->isChart();
    Node* container = map->parent();
    Node* note = selectedNote();
    // In an outline or chart the selection climbs before the view does. With root > A > B > C > D,
    // B shown and D selected, successive commands select C, then B, and only then show A and
    // select it.
    if (tree && IsValid(note) && note != container) {
        Node* above = NodeFacade(note).Father();
        if (above != nullptr && !NodeFacade(above).IsRoot()) {
            UndoableSelection::UndoFor(selectedNotes(), NodeVector(note), undoManager(), gettext("Select"));
            map->select(above);
        }
        // Leaves even when the father is the root and nothing was selected: a note below the
        // container never moves the view.
        return;
    }
    if (container == nullptr || NodeFacade(container).IsRoot()) return;
    RegisterFocusUndo(*this, gettext("Expand View"));
    Node* above = NodeFacade(container).Father();
    map->setParentSafely(above);
    if (tree && !NodeFacade(above).IsRoot()) map->select(above);
}

bool KlxMapViewControllerShowOriginal::validateMenuItem(MenuItem&) {
    return IsValidAlias(selectedNote());
}

void KlxMapViewControllerShowOriginal::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    KlxMap* map = mapView();
    if (!IsValid(note) || map == nullptr) return;
    // The whole view state is saved first, because the helper changes container, selection and
    // scroll position together.
    UndoableViewState::UndoFor(map->shared_from_this(), undoManager(), gettext("Show Original"));
    ShowAndSelect(*map, NodeFacade(note).GetOriginal());
}

void KlxMapViewControllerShowOriginalInNewTab::doCommand(CommandSender const* sender) {
    Node* note = selectedNote();
    KlxMap* map = mapView();
    if (note == nullptr || map == nullptr) return;
    // Resolved before the new tab opens, for it depends on the current selection. The menu test is
    // inherited, so the item is enabled for an alias only.
    Node* original = NodeFacade(note).GetOriginal();
    if (MapCoordinator* window = coordinator()) window->newTab();
    ShowAndSelect(*map, original);
}

void KlxMapViewControllerSplitAction::doCommand(CommandSender const*) {
    // The subclasses differ only in ratio(): 0.0, 0.5 or 1.0 goes to the window as it is.
    if (MapCoordinator* window = coordinator()) window->setSplitViewRatio(ratio());
}

}  // namespace weft
