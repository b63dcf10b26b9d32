#pragma once

#include <gtkmm/snapshot.h>

namespace weft {

struct ItemShadow;

// A widget of the item layer whose shadow reaches beyond its allocation.
class ShadowCaster {
public:
    virtual ~ShadowCaster() = default;
    virtual ItemShadow const& shadow() const = 0;
};

// Casts the item's shadow into the snapshot, under the item's own drawing, which is appended
// after: outside a plain rectangle, or around the outline filled under a shadow node, which
// the drawing covers.
void AppendItemShadow(Gtk::Snapshot& snapshot, ItemShadow const& shadow);

}  // namespace weft
