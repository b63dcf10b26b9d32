/*
 * Passes the controller's calls on to the map view, the coordinator, the drag policy and other
 * helpers, and gives a neutral answer such as null, false or 0 when the one needed is absent.
 * Questions about the document start at the weakly held view: the view yields the shown note, and
 * the hypertext, the backdrop calls and the expand rules work from that note. The shown note
 * changes through setParent(), or through focusOn() when the change must be undoable.
 */
#include "controllers/KlxMapViewController.h"
#include "controllers/MapCoordinator.h"
#include "controllers/commands/KeyCommands.h"
#include "formats/settings/NodeSettings.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace weft {

// Forwarding to the view, the coordinator and the helpers.

KlxMap* KlxMapViewController::mapView() const {
    // The shared pointer from lock() ends with this statement, so the result does not keep the
    // view alive. Test it for null and use it within the call; never store it.
    return mapView_.lock().get();
}

ViewState* KlxMapViewController::viewState() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->viewState() : nullptr;
}

Hypertext* KlxMapViewController::hypertext() const {
    Node* shown = parent();
    // With no view or no shown note NoHypertext() answers, so no facade is built on a null note.
    return shown != nullptr ? NodeFacade(shown).GetHypertext() : HypertextFacade::NoHypertext();
}

Node* KlxMapViewController::parent() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->parent() : nullptr;
}

void KlxMapViewController::setParent(Node* note) {
    if (KlxMap* map = mapView()) map->setParentSafely(note);
}

LayoutInfo* KlxMapViewController::infoFor(Node const* note) const {
    KlxMap* map = mapView();
    return map != nullptr ? map->InfoFor(note) : nullptr;
}

std::shared_ptr<platform::UndoManager> KlxMapViewController::undoManager() const {
    KlxMap* map = mapView();
    // The view's own manager wins whenever it has one. It is asked for anew at each call, so a
    // view that gains a manager later takes over from the fallback.
    if (map != nullptr && map->undoManager() != nullptr) return map->undoManager();
    // Made at first need and kept, so that successive calls register their steps with the same
    // manager.
    if (undoManagerForTesting_ == nullptr) undoManagerForTesting_ = platform::UndoManager::Make();
    return undoManagerForTesting_;
}

void KlxMapViewController::focusOn(Node* note) {
    if (auto undo = undoManager()) {
        // Registered before setParent(), while parent() still gives the old note. The step holds
        // the controller weakly and does nothing once it is gone or if the handle is empty.
        // Running it calls focusOn() again, which registers the opposite step: after a move from A
        // to B, undo shows A and registers a return to B.
        undo->Register([alive = std::weak_ptr(alive_), former = NoteHandle(parent())] {
            auto self = alive.lock();
            if (self != nullptr && former) (*self)->focusOn(former.Get());
        });
    }
    setParent(note);
}

MapPanels* KlxMapViewController::panels() const {
    // A panels_ set on the controller takes precedence over the supply's; with neither the answer
    // is null.
    if (panels_ != nullptr || supply_ == nullptr) return panels_;
    return supply_->panels();
}

ExportingDocument* KlxMapViewController::exportingDocument() const {
    return supply_ != nullptr ? supply_->exportingDocument() : nullptr;
}

SPoint KlxMapViewController::openTextWindow(Node* note, SPoint const& cascadeFrom) {
    // Without a supply no window opens, and the unchanged cascadeFrom leaves the caller's cascade
    // where it was.
    return supply_ != nullptr ? supply_->openTextWindow(note, cascadeFrom) : cascadeFrom;
}

std::unique_ptr<TemplateMaker> KlxMapViewController::builtInTemplates() const {
    return supply_ != nullptr ? supply_->builtInTemplates() : nullptr;
}

double KlxMapViewController::margin() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->margin() : 0;
}

void KlxMapViewController::viewStateHasChanged(ViewState* state) {
    if (coordinator_ != nullptr) coordinator_->viewStateHasChanged(state);
    // The hints are refreshed even without a coordinator, and after it has been told of the
    // change.
    updateHints();
}

void KlxMapViewController::needsBackdrop(bool flag) {
    if (coordinator_ != nullptr) coordinator_->needsBackdrop(flag);
}

void KlxMapViewController::updateBackdrop() {
    // The note passed on is null when the view is gone or shows nothing.
    if (coordinator_ != nullptr) coordinator_->updateBackdrop(parent());
}

void KlxMapViewController::updateBackdrop(bool flag) {
    if (coordinator_ != nullptr) coordinator_->updateBackdrop(parent(), flag);
}

void KlxMapViewController::useAttributeBrowser(bool flag) {
    if (coordinator_ != nullptr) coordinator_->useAttributeBrowser(flag);
}

Node* KlxMapViewController::dragging() const {
    return dragPolicy_ != nullptr ? dragPolicy_->dragging() : nullptr;
}

void KlxMapViewController::setDragging(Node* note) {
    if (dragPolicy_ != nullptr) dragPolicy_->setDragging(note);
}

bool KlxMapViewController::dragScrolling() const {
    return dragPolicy_ != nullptr && dragPolicy_->dragScrolling();
}

// Without a policy the flag is kept nowhere: dragScrolling() goes on answering false, and
// mouseUp() then neither clears the selection nor redraws.
void KlxMapViewController::setDragScrolling(bool flag) {
    if (dragPolicy_ != nullptr) dragPolicy_->setDragScrolling(flag);
}

void KlxMapViewController::drawMarquee(DC& dc) {
    if (marquee_ != nullptr) marquee_->draw(dc);
}

void KlxMapViewController::willSetParent() {
    if (coordinator_ != nullptr) coordinator_->removeHoverView();
}

void KlxMapViewController::didSetParent() {
    // parent() is read at the time of this call, so it must come after the view has taken the new
    // note; any earlier and the coordinator would be given the old one.
    if (coordinator_ != nullptr) coordinator_->didSetParent(parent());
}

void KlxMapViewController::updateCurrentThumbnail() {
    if (coordinator_ != nullptr) coordinator_->updateCurrentThumbnail();
}

void KlxMapViewController::didSelectTextTabAtIndex(std::int64_t index) {
    if (coordinator_ != nullptr) coordinator_->didSelectTextTabAtIndex(index);
}

void KlxMapViewController::willRestoreViewState(ViewState& state) {
    // The editing session closes before the view type can change. The browser is then switched on
    // or off to suit the incoming state, so a state of any other type turns it off, and the
    // coordinator sees the state last.
    closeEditingSession();
    useAttributeBrowser(state.viewType() == ViewState::kAttributeBrowser);
    if (coordinator_ != nullptr) coordinator_->willRestoreViewState(state);
}

double KlxMapViewController::splitViewRatio() const {
    return coordinator_ != nullptr ? coordinator_->splitViewRatio() : 0;
}

void KlxMapViewController::splitViewDidResize() {
    if (coordinator_ != nullptr) coordinator_->splitViewDidResize();
}

void KlxMapViewController::attributesHaveChanged() {
    if (textPane_ != nullptr) textPane_->attributesHaveChanged();
}

int KlxMapViewController::draggingEntered(DropData const& drop) {
    return dragPolicy_ != nullptr ? dragPolicy_->draggingEntered(drop) : 0;
}

bool KlxMapViewController::performDragOperation(DropData const& drop) {
    return dragPolicy_ != nullptr && dragPolicy_->performDragOperation(drop);
}

void KlxMapViewController::concludeDragOperation(DropData const& drop) {
    if (dragPolicy_ != nullptr) dragPolicy_->concludeDragOperation(drop);
}

void KlxMapViewController::draggingExited() {
    if (dragPolicy_ != nullptr) dragPolicy_->draggingExited();
}

void KlxMapViewController::dontTrackLink() {
    if (coordinator_ != nullptr) coordinator_->dontTrackLink();
    // Cleared even without a coordinator or a view, and before the redraw, so that drawing which
    // consults the flag finds the tracking ended.
    isTrackingLink_ = false;
    if (KlxMap* map = mapView(); map != nullptr && map->isTreemap()) map->redraw();
}

void KlxMapViewController::showErrors() {
    if (coordinator_ != nullptr) coordinator_->showErrors();
}

// This and the two moves below pass perform() no sender, unlike the extending and paging keys,
// which pass the controller's own.
void KlxMapViewController::editBackground() {
    perform(KeyCommands::kEditBackground);
}

void KlxMapViewController::moveUp() {
    perform(KeyCommands::kMoveUp);
}

void KlxMapViewController::moveDown() {
    perform(KeyCommands::kMoveDown);
}

void KlxMapViewController::renamed(Node* note) {
    KlxMap* map = mapView();
    if (map == nullptr || parent() == nullptr) return;
    LayoutInfo* record = map->InfoFor(note);
    // The mode belongs to the shown container, not to the renamed note. Mode 3, for instance,
    // expands the note's record vertically, and a mode outside 2 to 5 leaves the layout alone.
    switch (NodeSettings(parent()).ExpandMode()) {
        case 2:
            map->expandHorizontally(record);
            break;
        case 3:
            map->expandVertically(record);
            break;
        case 4:
            map->expandProportionately(record);
            break;
        case 5:
            map->doShrinkToFit(record);
            break;
        default:
            break;
    }
}

void KlxMapViewController::resized(Node* note) {
    KlxMap* map = mapView();
    if (map == nullptr || parent() == nullptr) return;
    // Of the modes that renamed() handles only 5 acts on a resize; under 2, 3 and 4 the new size
    // stands.
    if (NodeSettings(parent()).ExpandMode() == 5) map->doShrinkToFit(map->InfoFor(note));
}

void KlxMapViewController::willDelete(Node const* note) {
    if (coordinator_ != nullptr) coordinator_->willDelete(note);
}

std::string KlxMapViewController::chosenCursor() const {
    return mapCursor_ != nullptr ? mapCursor_->chosenCursor(dragScrolling()) : std::string("default");
}

void KlxMapViewController::addParkingSpace(KlxParkingSpaceView* space) {
    if (coordinator_ != nullptr) coordinator_->addParkingSpace(space);
}

Node* KlxMapViewController::attributeBrowserNodeAt(SPoint const& point) const {
    return coordinator_ != nullptr ? coordinator_->attributeBrowserNodeAt(point) : nullptr;
}

Node* KlxMapViewController::treemapNodeAt(SPoint const& point) const {
    KlxMap* map = mapView();
    // The point goes to itemAt() unconverted, as event.point does in treemapMouseDown(), so it
    // must be in view coordinates and not those mapPointFor() returns.
    LayoutInfo* record = map != nullptr ? map->itemAt(point) : nullptr;
    return record != nullptr ? record->GetNode() : nullptr;
}

Node* KlxMapViewController::menuClickNote() const {
    KlxMap* map = mapView();
    LayoutInfo* record = map != nullptr ? map->itemAt(menuLocal_) : nullptr;
    // Unlike treemapNodeAt(), this also wants the record to be valid before giving out its note.
    // The stored point is looked up afresh, so the answer follows the present layout.
    return record != nullptr && record->IsValid() ? record->GetNode() : nullptr;
}

}  // namespace weft
