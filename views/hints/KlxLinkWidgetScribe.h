#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;

// The shape of the link widget, the small downward arrow from which a new link is dragged:
// a stem over a triangle pointing down, in coordinates with y growing downward.
class KlxLinkWidgetScribe {
public:
    // Outlines the widget in the rectangle with the context's current stroke, unfilled.
    void sketch(DC* dc, SRect const& rect) const;
};

}  // namespace weft
