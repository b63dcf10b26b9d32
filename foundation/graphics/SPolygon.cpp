/*
 * Collects points and hands them to a drawing context as one closed outline. Paint, Frame and Clip
 * share Path and differ in what the context then does with it.
 */
#include "foundation/graphics/SPolygon.h"

#include <cairo.h>

#include <algorithm>

#include "foundation/graphics/DC.h"

namespace weft {

SPolygon::SPolygon() = default;

SPolygon::~SPolygon() = default;

void SPolygon::Add(double x, double y) {
    points_.emplace_back(x, y);
}

void SPolygon::Add(const SPoint& point) {
    points_.push_back(point);
}

void SPolygon::clear() {
    points_.clear();
}

void SPolygon::SetPoints(int n) {
    // Taking the maximum first keeps a negative n from turning into a huge unsigned size.
    points_.resize(std::max(n, 2));
}

int SPolygon::Points() const {
    return static_cast<int>(points_.size());
}

void SPolygon::Path(DC* dc) const {
    cairo_t* cg = dc ? dc->GetCG() : nullptr;
    if (!cg || Points() < 2) return;
    cairo_new_path(cg);
    cairo_move_to(cg, points_[0].x, points_[0].y);
    for (size_t i = 1; i < points_.size(); ++i) cairo_line_to(cg, points_[i].x, points_[i].y);
    // Closing adds the edge from the last point to the first, which Frame strokes too.
    cairo_close_path(cg);
}

void SPolygon::Paint(DC* dc) const {
    Path(dc);
    if (dc) dc->FillPath();
}

void SPolygon::Frame(DC* dc) const {
    Path(dc);
    if (dc) dc->StrokePath();
}

void SPolygon::Clip(DC* dc) const {
    Path(dc);
    if (dc) dc->ClipPath();
}

}  // namespace weft
