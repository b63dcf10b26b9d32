/*
 * Serves the find tools by passing their requests to a map, a node locator and the document's
 * stored searches. The map is held weakly and locked at each use, so once it is gone parent() is
 * null, the recent searches are empty and focusing does nothing.
 */
#include "textpane/MapLocatable.h"

#include <libintl.h>

#include "model/document/HypertextSearch.h"
#include "model/nodes/Node.h"
#include "views/map/KlxMap.h"
#include "views/undo/UndoableViewState.h"

namespace weft {

MapLocatable::MapLocatable(std::weak_ptr<KlxMap> map, TextWindowOpener openTextWindow)
    : map_(std::move(map)), openTextWindow_(std::move(openTextWindow)) {
    // Passes the member, since the parameter of nearly the same name has already been moved from.
    locator_.initForMap(map_);
}

Node* MapLocatable::parent() const {
    auto map = map_.lock();
    return map ? map->parent() : nullptr;
}

void MapLocatable::focusOnParentOf(Node* note) {
    auto map = map_.lock();
    if (!map || note == nullptr) return;
    // The undo step captures the view state before the parent changes, so undoing returns to the
    // old container.
    UndoableViewState::UndoFor(map, map->undoManager(), gettext("Focus View"));
    map->setParentSafely(note->Father());
}

void MapLocatable::openTextWindow(Node* note) {
    if (openTextWindow_ && note != nullptr) openTextWindow_(note);
}

std::vector<std::string> MapLocatable::recentSearches() const {
    Node* container = parent();
    return container ? HypertextSearch(container).RecentSearches() : std::vector<std::string>{};
}

void MapLocatable::setRecentSearches(std::vector<std::string> searches) {
    if (Node* container = parent()) HypertextSearch(container).RecentSearches(std::move(searches));
}

}  // namespace weft
