/*
 * Passes the requests of a view's items on to the view's controller, the keyboard ones as
 * selectors through run. The controller is looked up for each request; without one the request
 * does nothing or answers false or null. Shadow and column settings come from the view state
 * instead, and didCreate works on the map view directly.
 */
#include "controllers/KlxMapCommands.h"

#include "controllers/commands/KeyCommands.h"
#include "model/document/DocumentObject.h"
#include "model/document/Hypertext.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace weft {

void KlxMapCommands::run(std::string_view selector) const {
    if (MapViewController* controller = viewController()) controller->runCommand(selector);
}

void KlxMapCommands::deleteForward() {
    run(KeyCommands::kDeleteForward);
}
void KlxMapCommands::nextColumn() {
    run(KeyCommands::kNextColumn);
}
void KlxMapCommands::previousColumn() {
    run(KeyCommands::kPreviousColumn);
}
void KlxMapCommands::indent() {
    run(KeyCommands::kIndent);
}
void KlxMapCommands::outdent() {
    run(KeyCommands::kOutdent);
}
void KlxMapCommands::editSummaryTable(Node*) {
    run(KeyCommands::kEditSummaryTable);
}

void KlxMapCommands::cancelOperation() {
    if (MapViewController* controller = viewController()) controller->cancelOperation();
}

void KlxMapCommands::cancelEditing() {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    // Editing is cancelled on the document, not on the view's controller. The shared pointer keeps
    // the document object alive through the call.
    if (std::shared_ptr<DocumentObject> owner = document->GetDocument()) owner->CancelEditing();
}

bool KlxMapCommands::import(DropData const& drop, Node* parent, Node* elder) {
    MapViewController* controller = viewController();
    return controller != nullptr && controller->import(drop, parent, elder);
}

void KlxMapCommands::ignoreMouseDuringPopover() {
    if (MapViewController* controller = viewController()) controller->setIgnoreClicks(true);
}

bool KlxMapCommands::ignoreClicks() const {
    MapViewController const* controller = viewController();
    return controller != nullptr && controller->ignoreMouseDuringPopover();
}

Node* KlxMapCommands::dragging() const {
    MapViewController const* controller = viewController();
    return controller != nullptr ? controller->dragging() : nullptr;
}

void KlxMapCommands::setDragging(Node* note) {
    if (MapViewController* controller = viewController()) controller->setDragging(note);
}

void KlxMapCommands::displayHoverExpressionFor(LayoutInfo* record) {
    if (MapViewController* controller = viewController()) controller->displayHoverExpressionFor(record);
}

void KlxMapCommands::hideHoverExpressionFor(LayoutInfo* record) {
    if (MapViewController* controller = viewController()) controller->hideHoverExpressionFor(record);
}

void KlxMapCommands::didCreate(Node* note) {
    auto map = mapView();
    if (map == nullptr) return;
    // The layout must know the new note before the view can scroll to its place, so scrollTo comes
    // last.
    map->itemHasMoved();
    map->itemOrderHasChanged();
    map->redrawItems();
    map->select(note);
    map->scrollTo(note);
}

void KlxMapCommands::edited(Node* note) const {
    LayoutInfo* record = infoFor(note);
    // A note may have no record in this view, or one no longer valid; neither is told.
    if (record != nullptr && record->IsValid()) record->Edited();
}

bool KlxMapCommands::hasShadow() const {
    ViewState const* state = viewState();
    return state != nullptr && state->hasShadow();
}

bool KlxMapCommands::hasColumns() const {
    ViewState const* state = viewState();
    // In a map with the columns setting on this answers false, yet the setting is kept and counts
    // again once the view is an outline.
    return state != nullptr && state->showColumns() && state->isOutline();
}

void KlxMapCommands::toggleUseColumns() {
    ViewState* state = viewState();
    if (state == nullptr) return;
    // The stored setting is flipped whatever the view's type, then announced, since changing the
    // state alone tells nobody here.
    state->setShowColumns(!state->showColumns());
    updateColumns();
}

}  // namespace weft
