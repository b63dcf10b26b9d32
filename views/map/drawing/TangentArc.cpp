/*
 * Rounds a corner on a cairo path by finding the circle that touches both lines at the corner,
 * then adding a line to the first touching point and the arc to the second.
 */
#include "views/map/drawing/TangentArc.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace weft {

void AddArcToPoint(cairo_t* cg, double cornerX, double cornerY, double endX, double endY, double radius) {
    // Without a current point the start is the corner itself, which ends in the plain line below.
    double startX = cornerX;
    double startY = cornerY;
    if (cairo_has_current_point(cg)) cairo_get_current_point(cg, &startX, &startY);
    double ax = startX - cornerX;
    double ay = startY - cornerY;
    double bx = endX - cornerX;
    double by = endY - cornerY;
    double const lengthA = std::hypot(ax, ay);
    double const lengthB = std::hypot(bx, by);
    double const cross = ax * by - ay * bx;
    // The tolerance grows with both lengths, so the test for parallel lines depends on the angle
    // and not on the scale.
    if (radius == 0 || lengthA == 0 || lengthB == 0 || std::fabs(cross) < 1e-12 * lengthA * lengthB) {
        cairo_line_to(cg, cornerX, cornerY);
        return;
    }
    ax /= lengthA;
    ay /= lengthA;
    bx /= lengthB;
    by /= lengthB;
    // Half the angle at the corner. For a right angle and radius 10 the arc starts 10 from the
    // corner and its centre lies 14.14 away on the bisector. The clamp keeps rounding from leaving
    // acos's range.
    double const half = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0)) / 2;
    double const along = radius / std::tan(half);
    double const toCentre = radius / std::sin(half);
    double mx = ax + bx;
    double my = ay + by;
    double const lengthM = std::hypot(mx, my);
    mx /= lengthM;
    my /= lengthM;
    double const centreX = cornerX + mx * toCentre;
    double const centreY = cornerY + my * toCentre;
    double const fromX = cornerX + ax * along;
    double const fromY = cornerY + ay * along;
    double const toX = cornerX + bx * along;
    double const toY = cornerY + by * along;
    double const first = std::atan2(fromY - centreY, fromX - centreX);
    double const last = std::atan2(toY - centreY, toX - centreX);
    cairo_line_to(cg, fromX, fromY);
    // Turning from the incoming line onto the outgoing one decides which way the arc runs.
    if (cross < 0)
        cairo_arc(cg, centreX, centreY, radius, first, last);
    else
        cairo_arc_negative(cg, centreX, centreY, radius, first, last);
}

}  // namespace weft
