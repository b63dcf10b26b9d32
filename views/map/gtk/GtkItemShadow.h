#pragma once

#include <gtkmm/snapshot.h>

#include "foundation/graphics/SPoint.h"

namespace weft {

struct ItemShadow;

// A widget of the item layer whose shadow reaches beyond its allocation.
class ShadowCaster {
public:
    virtual ~ShadowCaster() = default;
    virtual ItemShadow const& shadow() const = 0;
};

// Where an item drawn by Cairo lies on the screen: its scale, and how far past whole pixels
// the item's origin lies, in the item's units.
struct ShadowPicture {
    int scale = 1;
    SPoint phase;
    bool operator==(ShadowPicture const&) const = default;
};

// Casts the item's shadow into the snapshot, under the item's own drawing, which is appended
// after: outside a plain rectangle, or around the outline filled under a shadow node, which
// the drawing covers. Cairo works a rectangle's blurred shadow out again at every frame, with
// a dozen masked paints: given where the item lies on the screen, the shadow is a picture
// made once and kept for every item that casts the same shadow as far past whole pixels.
void AppendItemShadow(Gtk::Snapshot& snapshot, ItemShadow const& shadow, ShadowPicture const* picture);

}  // namespace weft
