/*
 * Each command builds an arrangement for the container the view shows and hands it to an undo
 * record under the one shared name. The commands differ only in the arrangement type and its extra
 * argument.
 */
#include "controllers/commands/CleanupCommands.h"

#include <memory>

#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "model/edits/NodeArrangements.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// In the units of the notes' positions and sizes.
constexpr double kSpacing = 1.0;

bool ShowsMap(KlxMapViewControllerAction const& command) {
    // A controller without a map view counts as not showing a map, which disables the menu item.
    KlxMap* map = command.mapView();
    return map != nullptr && map->isMap();
}

// The record performs the arrangement as it registers it.
template <class Arrangement, class... Options>
void Arrange(KlxMapViewControllerAction const& command, Options... options) {
    // The arrangement is given the whole container; the selection plays no part.
    Node* container = command.parent();
    if (container == nullptr) return;
    UndoableLAction::UndoFor(std::make_unique<Arrangement>(container, kSpacing, options...),
                             command.undoManager(), menu::Cleanup());
}

}  // namespace

bool KlxMapViewControllerCleanup::validateMenuItem(MenuItem&) {
    return ShowsMap(*this);
}
void KlxMapViewControllerCleanup::doCommand(CommandSender const*) {
    // The extra false follows the spacing in the constructor call; the other arrangements get no
    // such option.
    Arrange<NodeCleanupAction>(*this, false);
}

bool KlxMapViewControllerCleanupToRow::validateMenuItem(MenuItem&) {
    return ShowsMap(*this);
}
void KlxMapViewControllerCleanupToRow::doCommand(CommandSender const*) {
    Arrange<NodeCleanupRowAction>(*this);
}

bool KlxMapViewControllerCleanupToColumn::validateMenuItem(MenuItem&) {
    return ShowsMap(*this);
}
void KlxMapViewControllerCleanupToColumn::doCommand(CommandSender const*) {
    Arrange<NodeCleanupColumnAction>(*this);
}

bool KlxMapViewControllerCleanupToBox::validateMenuItem(MenuItem&) {
    return ShowsMap(*this);
}
void KlxMapViewControllerCleanupToBox::doCommand(CommandSender const*) {
    // With no options, the constructor gets just the container and the spacing of 1.0.
    Arrange<NodeCleanupBoxAction>(*this);
}

}  // namespace weft
