#pragma once

#include "views/map/items/MapItemHelper.h"

namespace weft {

// Puts the note's caption, with its colour, font and alignment, into the caption field.
class MapItemCaptionFormatter : public MapItemHelper {
public:
    using MapItemHelper::MapItemHelper;

    void update();
    void clear();
};

}  // namespace weft
