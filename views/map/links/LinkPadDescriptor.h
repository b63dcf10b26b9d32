#pragma once

#include "foundation/graphics/SPoint.h"

namespace weft {

// One end of a link on the boundary of a note's body: the middle of one side, with the
// direction the curve takes there.
struct LinkPadDescriptor {
    enum Side : int { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };
    static constexpr double kVertical = 1000.0;

    // -kVertical on the top side, +kVertical on the bottom side, 0 on the left or right.
    double slope = 0.0;
    SPoint point;
    int side = kLeft;

    // The unit vector pointing out of the note through this side (y grows downward).
    SPoint ArrowBase() const;
};

}  // namespace weft
