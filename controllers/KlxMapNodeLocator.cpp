/*
 * Brings a note into sight in a view whose containers may be collapsed. locate tries the note as
 * the view stands; if that fails, it opens the containers above the note and tries once more.
 * Scrolling, selecting and highlighting all happen in locateIfRevealed.
 */
#include "controllers/KlxMapNodeLocator.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

bool KlxMapNodeLocator::canLocate(Node const* note) {
    LayoutInfo const* record = infoFor(note);
    return record != nullptr && record->IsValid() && !record->Inside();
}

void KlxMapNodeLocator::locate(Node* note) {
    if (note == nullptr || locateIfRevealed(note)) return;
    // Checked before anything is expanded: for a note outside the parent, the climb would not meet
    // the parent and would open containers all the way up.
    if (!NodeFacade(note).IsDescendedFrom(parent())) return;
    expandAncestorsOf(note);
    locateIfRevealed(note);
}

bool KlxMapNodeLocator::locateIfRevealed(Node* note) {
    LayoutInfo const* record = infoFor(note);
    auto map = mapView();
    if (map == nullptr || record == nullptr || !record->Visible() || record->Inside()) return false;
    map->scrollTo(note);
    map->select(note);
    map->highlightText(findString_);
    return true;
}

void KlxMapNodeLocator::expandAncestorsOf(Node const* note) {
    Node const* top = parent();
    bool expanded = false;
    // The climb starts above the note and stops below the top, so it expands neither of them.
    for (Node* ancestor = NodeFacade(note).Father(); ancestor != nullptr && ancestor != top;
         ancestor = ancestor->Father()) {
        // Records are made for the ancestors the view has not laid out yet.
        LayoutInfo* record = InfoFor(ancestor, true);
        if (record == nullptr || record->Expanded()) continue;
        record->SetExpanded(true);
        expanded = true;
    }
    if (!expanded) return;
    if (auto map = mapView()) map->itemHasMoved();
}

}  // namespace weft
