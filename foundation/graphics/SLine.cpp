/*
 * Keeps a list of points and strokes them as an open line. The drawing calls end in Draw(dc),
 * which has the virtual Path build the outline, so a subclass that overrides Path is stroked along
 * its own shape.
 */
#include "foundation/graphics/SLine.h"

#include <algorithm>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

SLine::SLine(SPoint const& a, SPoint const& b) : count_(2), points_{a, b} {}

SLine::SLine(double x1, double y1, double x2, double y2) : SLine(SPoint(x1, y1), SPoint(x2, y2)) {}

void SLine::SetPoints(int n) {
    count_ = n;
    // The size is at least 2 even for a zero or negative n, while the count takes n as it is.
    points_.resize(static_cast<size_t>(std::max(n, 2)));
}

SPoint SLine::GetPoint(int i) const {
    if (i < 0 || i >= static_cast<int>(points_.size())) return {};
    return points_[static_cast<size_t>(i)];
}

void SLine::SetPoint(int i, SPoint const& p) {
    if (i < 0 || i >= static_cast<int>(points_.size())) return;
    points_[static_cast<size_t>(i)] = p;
}

SPoint SLine::StartPoint() const {
    return points_.empty() ? SPoint() : points_.front();
}

SPoint SLine::EndPoint() const {
    return points_.empty() ? SPoint() : points_.back();
}

SPoint SLine::MidPoint() const {
    return (StartPoint() + EndPoint()) / 2;
}

SRect SLine::Bounds() const {
    if (points_.empty()) return {};
    SRect bounds(points_[0], points_[0]);
    // Union rounds outward: (0.5, 0.5) and (3.2, 2) give 0, 0, 4, 2.
    for (int i = 1; i < count_; ++i) bounds = bounds.Union(GetPoint(i));
    return bounds;
}

void SLine::Offset(SPoint const& d) {
    for (int i = 0; i < count_; ++i) SetPoint(i, GetPoint(i) + d);
    // The hook runs after the points have moved, so that a subclass can work from their new
    // places.
    AdjustControlPoints();
}

void SLine::Path(DC* dc) {
    cairo_t* cg = dc ? dc->GetCG() : nullptr;
    // A count of two or more comes with a list at least as long, so points_[0] exists below.
    if (!cg || count_ < 2) return;
    cairo_new_path(cg);
    cairo_move_to(cg, points_[0].x, points_[0].y);
    for (int i = 1; i < count_; ++i) cairo_line_to(cg, GetPoint(i).x, GetPoint(i).y);
}

void SLine::Draw(DC* dc) {
    if (!dc || !dc->GetCG()) return;
    StDrawingState state(dc);
    Path(dc);
    dc->StrokePath();
}

void SLine::Draw(DC* dc, PColor const& colour, double width) {
    if (!dc || !dc->GetCG()) return;
    StDrawingState state(dc);
    dc->PenSize(width);
    colour.Stroke(dc);
    Draw(dc);
}

void SLine::Draw(DC* dc, double x1, double y1, double x2, double y2) {
    SLine(x1, y1, x2, y2).Draw(dc);
}

void SLine::Draw(DC* dc, SPoint const& a, SPoint const& b) {
    SLine(a, b).Draw(dc);
}

}  // namespace weft
