#pragma once

#include <gtkmm/snapshot.h>

namespace weft {

struct ItemShadow;

// Casts the item's shadow into the snapshot: the outline filled under a shadow node, so the
// item's own drawing, appended after, covers the outline and leaves the shadow around it.
void AppendItemShadow(Gtk::Snapshot& snapshot, ItemShadow const& shadow);

}  // namespace weft
