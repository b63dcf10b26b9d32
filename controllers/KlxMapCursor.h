#pragma once

#include <string>

#include "views/map/MapParts.h"

namespace weft {

class KlxMap;

// Chooses the cursor over a view's background from the modifier keys and drag-scrolling:
// Option shows the cross-hair of the selection marquee, otherwise the hand that scrolls.
// Cursors are named as the cursor theme names them. Main thread only.
class KlxMapCursor {
public:
    static constexpr char kCrossHair[] = "crosshair";
    static constexpr char kClosedHand[] = "grabbing";
    static constexpr char kOpenHand[] = "grab";

    std::string chosenCursor(bool dragScrolling) const;
    // Chooses the cursor and remembers it as the one set.
    std::string const& chooseCursor(bool dragScrolling);
    // Keeps the keys held and has the view collect its cursors anew, so the view asks again
    // at once.
    void flagsChanged(Modifiers const& held, KlxMap& view);

    std::string const& cursor() const { return cursor_; }
    Modifiers const& modifierFlags() const { return modifierFlags_; }

private:
    std::string cursor_;
    Modifiers modifierFlags_;
};

}  // namespace weft
