#pragma once

#include <memory>
#include <optional>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/map/drawing/Shape.h"

namespace weft {

class DrawingPolicy;
class LayoutInfo;

// The drop shadow a note's item casts: the note's shadow colour, offset and blur scaled with
// the map, at half opacity, in the outline of the note's shape. Opacity 0 casts none.
struct ItemShadow {
    PColor colour;
    SPoint offset;
    double opacity = 0;
    double radius = 0;
    // The outline the shadow follows; none for a plain rectangle over `rect`.
    std::unique_ptr<Shape> outline;
    SRect rect;
};

// The item view's shadow helper: what shadow the item casts, and whether the title's
// background is blurred for a note whose bevel is "blur". The widget shell casts the shadow.
class MapItemShadow {
public:
    // None when the view draws no shadows or there is no record: the shadow stays as it is.
    std::optional<ItemShadow> withShadow(DrawingPolicy const& policy, LayoutInfo const* record,
                                         SRect const& bodyRect) const;
    // The blur radius to give the title's background (0 takes the blur away), or none when
    // nothing changes. A selected note is never blurred.
    std::optional<double> updateFilters(LayoutInfo const* record, bool selected);

    bool blurred() const { return blurred_; }
    void setBlurred(bool flag) { blurred_ = flag; }

private:
    bool blurred_ = false;
};

}  // namespace weft
