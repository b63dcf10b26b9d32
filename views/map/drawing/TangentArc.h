#pragma once

typedef struct _cairo cairo_t;

namespace weft {

// Cairo has no tangent arc: from the current point, a line towards the corner and an arc of
// the radius that turns onto the line from the corner to the end point, as Quartz's
// arc-to-point adds. Where the two lines are one, or the radius is 0, a line to the corner.
void AddArcToPoint(cairo_t* cg, double cornerX, double cornerY, double endX, double endY, double radius);

}  // namespace weft
