#pragma once

#include "foundation/graphics/SRect.h"
#include "views/map/items/MapItemHelper.h"

namespace weft {

// Places the item's fields over the drawn title, subtitle and caption, and sets the order in
// which Tab moves between them.
class MapItemAdjuster : public MapItemHelper {
public:
    using MapItemHelper::MapItemHelper;

    void adjust();
    void adjustTitlePosition();
    bool isVerticallyCentered() const;
    static SRect center(SRect const& rect, SRect const& outer);
    void adjustIfSeparator(double titleHeight);
    void adjustSubtitlePosition();
    void adjustCaptionPosition();
    void adjustTabSequence();
    void adjustColumns();
};

}  // namespace weft
