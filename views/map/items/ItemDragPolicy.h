#pragma once

#include "foundation/graphics/SPoint.h"
#include "views/map/MapParts.h"

namespace weft {

// A drag over an item: what it brings and where the pointer is, in the map view's
// coordinates.
struct DragInfo {
    DropData data;
    SPoint location;
};

// Reads the dragging information of drops onto one item.
class ItemDragPolicy {
public:
    virtual ~ItemDragPolicy() = default;
    virtual void dragging(DragInfo const& info) = 0;
    virtual DragInfo const& info() const = 0;
    // In the map view's coordinates.
    virtual SPoint locationInView() const = 0;
};

}  // namespace weft
