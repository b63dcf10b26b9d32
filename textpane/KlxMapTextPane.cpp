/*
 * Forwards a text pane's requests to the map, which is held weakly. Each forwarded call locks the
 * pointer first, so the map stays alive until the call returns, and a map that is gone yields an
 * empty selection, false or no action. Focusing the map and parking a link go to the window's
 * hooks instead and do not depend on the map still existing.
 */
#include "textpane/KlxMapTextPane.h"

#include "views/map/KlxMap.h"

namespace weft {

KlxMapTextPane::KlxMapTextPane(std::weak_ptr<KlxMap> map, WindowHooks hooks)
    : map_(std::move(map)), hooks_(std::move(hooks)) {}

NodeVector KlxMapTextPane::selectedNotes() const {
    auto map = map_.lock();
    return map ? map->selectedNotes() : NodeVector();
}

bool KlxMapTextPane::windowIsKey() const {
    auto map = map_.lock();
    return map && map->windowIsKey();
}

void KlxMapTextPane::willDeleteLinks() {
    if (auto map = map_.lock()) map->willDeleteLinks();
}

void KlxMapTextPane::didDeleteLinks() {
    if (auto map = map_.lock()) map->didDeleteLinks();
}

void KlxMapTextPane::willActivateTextPane() {
    if (auto map = map_.lock()) map->willActivateTextPane();
}

void KlxMapTextPane::willSetTextTabPane(std::int64_t index) {
    if (auto map = map_.lock()) map->willSetTextTabPane(index);
}

void KlxMapTextPane::addParkingSpace(KlxParkingSpaceView* space) {
    auto map = map_.lock();
    // A null space is dropped here, so the map is handed only real ones.
    if (map && space != nullptr) map->addParkingSpace(space);
}

void KlxMapTextPane::focusMap() {
    // An empty std::function throws when called, so each hook is tested first.
    if (hooks_.focusMap) hooks_.focusMap();
}

void KlxMapTextPane::followLink(Node* destination) {
    if (auto map = map_.lock()) map->followLink(destination);
}

void KlxMapTextPane::navigate(Link const* link) {
    if (auto map = map_.lock()) map->navigate(link);
}

void KlxMapTextPane::visit(Node* note) {
    if (auto map = map_.lock()) map->visit(note);
}

void KlxMapTextPane::moveUp() {
    if (auto map = map_.lock()) map->moveUp();
}

void KlxMapTextPane::moveDown() {
    if (auto map = map_.lock()) map->moveDown();
}

void KlxMapTextPane::showErrors() {
    if (auto map = map_.lock()) map->showErrors();
}

void KlxMapTextPane::ignoreMouseDuringPopover() {
    auto map = map_.lock();
    if (map && map->commands() != nullptr) map->commands()->ignoreMouseDuringPopover();
}

void KlxMapTextPane::park(LinkRecord const& record) {
    if (hooks_.park) hooks_.park(record);
}

void KlxMapTextPane::edited(Node* note) {
    // The map hears of any edit as a rename; no detail of what changed is passed on.
    if (auto map = map_.lock()) map->renamed(note);
}

void KlxMapTextPane::perform(std::string_view selector) {
    auto map = map_.lock();
    if (map && map->viewController() != nullptr) map->viewController()->runCommand(selector);
}

}  // namespace weft
