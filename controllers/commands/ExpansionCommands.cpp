/*
 * Opens, closes and hoists notes by asking the map view to do it; the commands themselves hold no
 * expansion state. Offers for the expansion commands rest on a selection and on the view's
 * canExpandAll, while each doCommand checks again only that there is a view. The two commands for
 * all notes also have the controller update its expansion state before the view is told that items
 * have moved.
 */
#include "controllers/commands/ExpansionCommands.h"

#include <libintl.h>

#include <memory>

#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/undo/UndoableExpand.h"

namespace weft {

namespace {

bool ViewCanExpand(KlxMapViewControllerAction const& command) {
    KlxMap* map = command.mapView();
    return map != nullptr && map->canExpandAll();
}

bool OffersExpansion(KlxMapViewControllerAction const& command) {
    return command.hasSelection() && ViewCanExpand(command);
}

}  // namespace

bool KlxMapViewControllerHoistAction::validateMenuItem(MenuItem&) {
    return selectedNote() != nullptr;
}

void KlxMapViewControllerHoistAction::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    KlxMap* map = mapView();
    if (note != nullptr && map != nullptr) map->setParentSafely(note);
}

std::string KlxMapViewControllerExpand::undoString() const {
    return gettext("Expand");
}

bool KlxMapViewControllerExpand::canExpand() const {
    return OffersExpansion(*this);
}

bool KlxMapViewControllerExpand::validateMenuItem(MenuItem&) {
    if (!canExpand()) return false;
    Node* note = selectedNote();
    if (!NodeFacade(note).HasChildren()) return false;
    LayoutInfo* record = InfoFor(note);
    // A note without a layout record counts as collapsed, so Expand is still offered.
    return record == nullptr || !record->Expanded();
}

void KlxMapViewControllerExpand::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    // Undo toggles the same notes in the same view again.
    UndoableExpand::UndoFor(selectedNotes(), map->shared_from_this(), undoManager(), undoString());
    map->toggleExpand(selectedNotes());
}

std::string KlxMapViewControllerCollapse::undoString() const {
    return gettext("Collapse");
}

bool KlxMapViewControllerCollapse::validateMenuItem(MenuItem&) {
    // Replaces the stricter test of the parent class, which would refuse a note that is already
    // expanded.
    return canExpand();
}

bool KlxMapViewControllerExpandAll::validateMenuItem(MenuItem&) {
    return OffersExpansion(*this);
}

void KlxMapViewControllerExpandAll::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    map->expandAll();
    controller()->updateExpansionState();
    map->itemHasMoved();
}

bool KlxMapViewControllerCollapseAll::validateMenuItem(MenuItem&) {
    return OffersExpansion(*this);
}

void KlxMapViewControllerCollapseAll::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    // Taken before collapseAll, so the final selection is worked out from what was selected when
    // the command began.
    NodeVector const selected = selectedNotes();
    map->collapseAll();
    controller()->updateExpansionState();
    map->itemHasMoved();
    Node* container = map->parent();
    // Only direct children of the container stay selected: with a child A and A's own child B both
    // selected, A is kept and B dropped.
    map->setSelection(selected.Collect([container](Node* note) { return note->Father() == container; }));
}

}  // namespace weft
