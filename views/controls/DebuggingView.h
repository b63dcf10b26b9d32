#pragma once

#include <cairo.h>

#include "foundation/graphics/SRect.h"

namespace weft {

// A diagnostic view for interface layouts: one line in the debug colour from the top-left to
// the bottom-right corner of its bounds (flipped: y grows downwards). Nothing makes one; a
// layout under construction may.
class DebuggingView {
public:
    static void Draw(cairo_t* cr, SRect const& bounds);
};

}  // namespace weft
