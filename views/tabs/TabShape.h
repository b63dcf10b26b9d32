#pragma once

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

typedef struct _cairo cairo_t;

namespace weft {

class DC;

// The outline of a tab in a rectangle: from one point below the bottom corners, sides leaning
// inward at 15 degrees up to the top edge, whose corners are turned with radius 5.
class TabShape {
public:
    explicit TabShape(SRect const& rect) : rect_(rect) {}

    void Path(cairo_t* cg) const;
    void Fill(DC* dc) const;
    void Frame(DC* dc) const;
    void Clip(DC* dc) const;
    bool HitBy(SPoint const& point) const;

private:
    SRect rect_;
};

}  // namespace weft
