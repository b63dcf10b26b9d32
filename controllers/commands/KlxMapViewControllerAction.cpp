/*
 * Resolves what a command needs by forwarding each question to its runner or to the map view that
 * runner shows. Selection, undo, document and window questions go straight to controller_, while
 * scale, policies and the shown container pass through mapView() first. A missing runner therefore
 * ends the same way as a missing view: null, zero, an empty list or no action, so commands can
 * chain these calls.
 */
#include "controllers/commands/KlxMapViewControllerAction.h"

#include "controllers/commands/CommandSender.h"
#include "views/framework/LayoutMap.h"
#include "views/map/KlxMap.h"

namespace weft {

bool Actionable::isUnitTest(CommandSender const* sender) const {
    return sender && sender->isTest;
}

void Actionable::updateExpansionState() {
    KlxMap* map = mapView();
    if (MapViewController* controller = map != nullptr ? map->viewController() : nullptr)
        controller->updateExpansionState();
}

void KlxMapViewControllerAction::registerClass(ClassList& list, CommandClass const& entry) {
    // Room for twenty is taken on the first registration only; the list still grows normally
    // beyond that.
    if (list.capacity() == 0) list.reserve(20);
    if (entry.selector.empty()) return;
    list.push_back(entry);
}

Node* KlxMapViewControllerAction::selectedNote() const {
    return controller_ ? controller_->selectedNote() : nullptr;
}

NodeVector KlxMapViewControllerAction::selectedNotes() const {
    return controller_ ? controller_->selectedNotes() : NodeVector();
}

KlxMap* KlxMapViewControllerAction::mapView() const {
    return controller_ ? controller_->mapView() : nullptr;
}

MapCoordinator* KlxMapViewControllerAction::coordinator() const {
    return controller_ ? controller_->coordinator() : nullptr;
}

Hypertext* KlxMapViewControllerAction::hypertext() const {
    return controller_ ? controller_->hypertext() : nullptr;
}

std::shared_ptr<platform::UndoManager> KlxMapViewControllerAction::undoManager() const {
    return controller_ ? controller_->undoManager() : nullptr;
}

bool KlxMapViewControllerAction::ignoreMouseDuringPopover() const {
    return controller_ && controller_->ignoreMouseDuringPopover();
}

ViewState* KlxMapViewControllerAction::viewState() const {
    auto* map = mapView();
    return map ? map->viewState() : nullptr;
}

DrawingPolicy* KlxMapViewControllerAction::drawingPolicy() const {
    auto* map = mapView();
    return map ? map->drawingPolicy() : nullptr;
}

LayoutPolicy* KlxMapViewControllerAction::layoutPolicy() const {
    auto* map = mapView();
    return map ? map->layoutPolicy() : nullptr;
}

Node* KlxMapViewControllerAction::parent() const {
    auto* map = mapView();
    return map ? map->parent() : nullptr;
}

// Zero stands for no view. A command that scales this value and passes it on to setScale() does no
// harm then, since that call finds no view either.
double KlxMapViewControllerAction::scale() const {
    auto* map = mapView();
    return map ? map->mapScale() : 0;
}

void KlxMapViewControllerAction::setScale(double scale) {
    if (auto* map = mapView()) map->setMapScale(scale);
}

LayoutInfo* KlxMapViewControllerAction::InfoFor(Node const* note) {
    return controller_ ? controller_->infoFor(note) : nullptr;
}

LayoutInfo* KlxMapViewControllerAction::InfoFor(Node const* note, bool canCreate) {
    auto* map = mapView();
    return map ? map->InfoFor(note, canCreate) : nullptr;
}

LayoutMap& KlxMapViewControllerAction::GetLayout() {
    if (auto* map = mapView()) return map->GetLayout();
    // A command without a view has no records; walks given it find none.
    static LayoutMap none;
    // The one static map is shared by all commands and handed out writable, so it is emptied on
    // each call to drop whatever an earlier caller put in.
    none.Clear();
    return none;
}

}  // namespace weft
