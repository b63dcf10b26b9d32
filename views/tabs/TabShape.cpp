/*
 * Builds the outline of a tab as a cairo path and uses it to fill, stroke, clip and test points.
 * All four go through Path, so the area that answers the pointer matches the shape that is drawn.
 * Path begins a new path and so discards whatever the context had under construction.
 */
#include "views/tabs/TabShape.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "foundation/graphics/DC.h"

namespace weft {
namespace {

constexpr double kRadius = 5;
constexpr double kLean = 0.2679;  // tan 15°

}  // namespace

void TabShape::Path(cairo_t* cg) const {
    double const bottom = rect_.Bottom() + 1;
    // The lean is taken over the height including the extra point: a height of 24 gives 0.2679 *
    // 25, about 6.7 points inward on each side.
    double const run = kLean * (rect_.Height() + 1);
    double const top = rect_.Top();
    double const left = rect_.Left();
    double const right = rect_.Right();
    // A unit step from a top corner down its side; each corner is turned between the points
    // one radius along the side and along the top edge.
    double const length = std::hypot(run, bottom - top);
    double const ux = run / length, uy = (bottom - top) / length;
    cairo_new_path(cg);
    cairo_move_to(cg, left, bottom);
    cairo_line_to(cg, left + run - kRadius * ux, top + kRadius * uy);
    // Both control points lie on the sharp corner, which pulls the curve towards it. The turn
    // begins about 1.3 across and 4.8 down from the corner.
    cairo_curve_to(cg, left + run, top, left + run, top, left + run + kRadius, top);
    cairo_line_to(cg, right - run - kRadius, top);
    cairo_curve_to(cg, right - run, top, right - run, top, right - run + kRadius * ux, top + kRadius * uy);
    cairo_line_to(cg, right, bottom);
    cairo_close_path(cg);
}

void TabShape::Fill(DC* dc) const {
    if (cairo_t* cg = dc->GetCG()) Path(cg);
    dc->FillPath();
}

void TabShape::Frame(DC* dc) const {
    if (cairo_t* cg = dc->GetCG()) Path(cg);
    dc->StrokePath();
}

void TabShape::Clip(DC* dc) const {
    if (cairo_t* cg = dc->GetCG()) Path(cg);
    dc->ClipPath();
}

bool TabShape::HitBy(SPoint const& point) const {
    // One pixel is enough, since cairo_in_fill works on the path alone and ignores the surface's
    // size and clip.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cg(cairo_create(surface.get()), cairo_destroy);
    Path(cg.get());
    return cairo_in_fill(cg.get(), point.x, point.y) != 0;
}

}  // namespace weft
