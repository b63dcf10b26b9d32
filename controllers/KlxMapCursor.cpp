/*
 * Option outranks drag-scrolling: with both active, the cross-hair is chosen.
 */
#include "controllers/KlxMapCursor.h"

#include "views/map/KlxMap.h"

namespace weft {

std::string KlxMapCursor::chosenCursor(bool dragScrolling) const {
    if (modifierFlags_.option) return kCrossHair;
    return dragScrolling ? kClosedHand : kOpenHand;
}

std::string const& KlxMapCursor::chooseCursor(bool dragScrolling) {
    cursor_ = chosenCursor(dragScrolling);
    return cursor_;
}

void KlxMapCursor::flagsChanged(Modifiers const& held, KlxMap& view) {
    // Stored before the reset, so a cursor chosen during it already follows the new keys.
    modifierFlags_ = held;
    view.resetCursorRects();
}

}  // namespace weft
