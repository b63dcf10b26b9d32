#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;

// The shape of the link widget, the small downward arrow from which a new link is dragged:
// a stem over a triangle pointing down, in coordinates with y growing downward.
class KlxLinkWidgetScribe {
public:
    // The widget as items show it: the control gradient inside a grey outline.
    void draw(DC* dc, SRect const& rect) const;
    // Outlines the widget in the rectangle with the context's current stroke, unfilled.
    void sketch(DC* dc, SRect const& rect) const;

private:
    // Makes the outline the context's current path; false without a context.
    static bool outline(DC* dc, SRect const& rect);
    // The rectangle the outline fills.
    static SRect inner(SRect const& rect);
};

}  // namespace weft
