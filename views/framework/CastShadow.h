#pragma once

#include <functional>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"

typedef struct _cairo cairo_t;

namespace weft {

class DC;

// Builds a path on a Cairo context.
using PathMaker = std::function<void(cairo_t*)>;

// Casts the shadow of a shape: its coverage, blurred and moved by the offset (y upward, as
// shadow offsets are given), in the colour. The shape itself is not drawn.
void CastShadow(DC* dc, PathMaker const& path, SPoint offset, double blur, PColor const& colour,
                double alpha);

}  // namespace weft
