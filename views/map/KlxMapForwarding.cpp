/*
 * Turns requests made to the view into calls on the part that owns the state: the selector, the
 * text tabs or the view controller. No selection is kept here; it is read anew from the selector,
 * and updateTextPane fills the pane from that answer. A selection change is framed by
 * willChangeSelection before and didChangeSelection after. Controller calls are skipped while
 * there is no controller, but apart from selectedNotes the methods need their selector or text
 * tabs to exist.
 */
#include "model/document/HypertextFacade.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

// The selection, text pane and controller commands the map view hands to their owners.

namespace weft {

Node* KlxMap::selectedNote() const {
    return selectedNotes().First();
}

NodeVector KlxMap::selectedNotes() const {
    return parts_.selector != nullptr ? parts_.selector->selectedNotes() : NodeVector();
}

void KlxMap::select(Node* note) {
    std::vector<Node const*> changed;
    // Gathered before the selector acts, since afterwards the notes that lost the selection could
    // not be found and their items would keep the selected look. If A was selected and only B is
    // afterwards, the list holds A and B.
    for (Node* before : selectedNotes()) changed.push_back(before);
    parts_.selector->select(note);
    for (Node* after : selectedNotes()) changed.push_back(after);
    parts_.valet->redrawItemsOf(changed);
}

void KlxMap::select(Node* note, bool extend) {
    parts_.selector->select(note, extend);
}

void KlxMap::selectNodes(NodeVector const& notes, bool extend) {
    parts_.selector->selectNodes(notes, extend);
}

void KlxMap::setSelection(NodeVector const& notes) {
    parts_.selector->setSelection(notes);
}

void KlxMap::clearSelection() {
    parts_.selector->clearSelection();
}

void KlxMap::rangeSelect(Node* note) {
    parts_.selector->rangeSelect(note);
}

void KlxMap::willChangeSelection() {
    parts_.textTabs->willChangeSelection();
    parts_.selector->willChangeSelection();
}

void KlxMap::didChangeSelection() {
    // Comes before the selector's notice, so that a pass that notice sets off already counts the
    // newly selected notes as neither hidden nor hiding others.
    if (parts_.itemManager != nullptr) parts_.itemManager->selectionMayHaveChanged();
    parts_.selector->didChangeSelection();
}

void KlxMap::willActivateTextPane() {
    parts_.selector->willChangeSelection();
}

void KlxMap::updateTextPane() {
    parts_.textTabs->updateFor(selectedNotes());
}

void KlxMap::highlightText(std::string const& text) {
    parts_.textTabs->highlightText(text);
}

void KlxMap::selectTextTab(std::int64_t index) {
    parts_.textTabs->selectTextTab(index);
}

void KlxMap::willSetTextTabPane(std::int64_t index) {
    // Stored first, so that the policies and the pane find the new tab if they read the view
    // state.
    if (viewState_ != nullptr) viewState_->setTextTab(index);
    updatePolicies();
    updateTextPane();
}

double KlxMap::textPaneWidth() const {
    return textTabView_ != nullptr ? textTabView_->width() : 0;
}

std::shared_ptr<ErrorButton> KlxMap::errorButton() const {
    return parts_.textTabs->errorButton();
}

bool KlxMap::rulerIsVisible() const {
    return parts_.textTabs->rulerIsVisible();
}

void KlxMap::showRuler() {
    // The text tabs offer only a toggle; without the check a second call would hide the ruler
    // again.
    if (!rulerIsVisible()) parts_.textTabs->toggleRuler();
}

void KlxMap::showErrors() {
    if (viewController_ != nullptr) viewController_->showErrors();
}

void KlxMap::editBackground() {
    if (viewController_ != nullptr) viewController_->editBackground();
}

void KlxMap::editBackground(CorvelTab&) {
    editBackground();
}

void KlxMap::moveUp() {
    if (viewController_ != nullptr) viewController_->moveUp();
}

void KlxMap::moveDown() {
    if (viewController_ != nullptr) viewController_->moveDown();
}

void KlxMap::renamed(Node* note) {
    // Runs with or without a controller, here before the controller hears of the note and in
    // resized after it.
    documentHasChanged();
    if (viewController_ != nullptr) viewController_->renamed(note);
}

void KlxMap::resized(Node* note) {
    if (viewController_ != nullptr) viewController_->resized(note);
    documentHasChanged();
}

bool KlxMap::ignoreMouseDuringPopover() const {
    return viewController_ != nullptr && viewController_->ignoreMouseDuringPopover();
}

void KlxMap::addParkingSpace(KlxParkingSpaceView* space) {
    if (viewController_ != nullptr) viewController_->addParkingSpace(space);
}

platform::WorkQueue* KlxMap::workQueue() const {
    return HypertextFacade(document_).AgentQueue();
}

}  // namespace weft
