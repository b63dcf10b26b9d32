#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

// Whether the two have the same size within 1/1024 point: a scrolled window gives a view as a
// place and a page, and a size worked out at one place comes a rounding away from the same size
// at another.
bool SameSize(SRect const& a, SRect const& b);

}  // namespace weft
