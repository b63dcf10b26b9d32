#pragma once

#include "views/map/items/MapItemPart.h"

namespace weft {

// The part of a note's body (code 11) and title bar (code 12).
class MapItemPartBody : public MapItemPart {
public:
    explicit MapItemPartBody(MapItemView& view) : MapItemPart(kBodyPart, view) {}
};

}  // namespace weft
