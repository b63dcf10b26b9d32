/*
 * Shapes a line as a cubic curve between its end points. ComputePoints samples the curve into the
 * point list, while Path hands the control points to cairo directly. Both derive the control
 * points afresh from the current ends first.
 */
#include "foundation/graphics/SBezier.h"

#include "foundation/graphics/DC.h"

namespace weft {
namespace {

SPoint Between(SPoint const& a, SPoint const& b, double t) {
    return a + (b - a) * t;
}

// The point at t of the cubic curve, by repeated linear interpolation.
SPoint CurvePoint(std::array<SPoint, 4> const& c, double t) {
    SPoint ab = Between(c[0], c[1], t);
    SPoint bc = Between(c[1], c[2], t);
    SPoint cd = Between(c[2], c[3], t);
    SPoint abc = Between(ab, bc, t);
    SPoint bcd = Between(bc, cd, t);
    return Between(abc, bcd, t);
}

}  // namespace

SBezier::SBezier(SPoint const& a, SPoint const& b) : SLine(a, b) {}

SBezier::SBezier(SLine const& line) {
    count_ = line.Points();
    points_ = line.GetPoints();
    auto const& control = line.GetControlPoints();
    // The fourth control point is not copied; AdjustControlPoints sets all four before they are
    // used.
    std::copy(control.begin(), control.begin() + 3, control_.begin());
    loop_ = line.IsLoop();
}

void SBezier::SetSlope(double start, double end) {
    startSlope_ = start;
    endSlope_ = end;
}

SPoint SBezier::MidPoint() const {
    return GetPoint(count_ / 2);
}

void SBezier::AdjustControlPoints() {
    SPoint s = StartPoint();
    SPoint e = EndPoint();
    control_[0] = s;
    control_[3] = e;
    // A loop bulges by twice the distance between its ends: from (0, 0) to (3, 4) the inner
    // control points are (0, 10) and (13, 4).
    if (loop_) {
        double d = s.DistanceTo(e);
        control_[1] = SPoint(s.x, s.y + 2 * d);
        control_[2] = SPoint(e.x + 2 * d, e.y);
        return;
    }
    double weight = 2 * placement_ + 4;
    // With placement_ 0 the weights are 4 and 8, so from (0, 0) to (90, 30) w is (60, 20). A zero
    // start slope then gives (60, 0), leaving horizontally; any other gives (0, 20), leaving
    // vertically.
    SPoint w = (s * weight + e * 8) / (weight + 8);
    control_[1] = startSlope_ != 0 ? SPoint(s.x, w.y) : SPoint(w.x, s.y);
    control_[2] = endSlope_ != 0 ? SPoint(e.x, w.y) : SPoint(w.x, e.y);
}

void SBezier::ComputePoints(int threshold) {
    SetPoints(2);
    int n = BezierPoints(StartPoint(), EndPoint(), threshold);
    AdjustControlPoints();
    if (n > 2) CalculateCurve(n);
}

int SBezier::BezierPoints(SPoint const& a, SPoint const& b, int threshold) const {
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    // Ends less than 1 apart on either axis, or closer together than the threshold, stay a
    // straight line of two points.
    if (dx * dx < 1 || dy * dy < 1 || threshold > a.DistanceTo(b)) return 2;
    return 16;
}

void SBezier::CalculateCurve(int n) {
    SetPoints(n);
    SetPoint(0, control_[0]);
    double step = 1.0 / n;
    // With 16 points t runs from 1/16 to 14/16, and the last point is set to the exact end.
    for (int i = 1; i * step < 1 && i < n - 1; ++i) SetPoint(i, CurvePoint(control_, i * step));
    SetPoint(count_ - 1, control_[3]);
}

void SBezier::Path(DC* dc) {
    cairo_t* cg = dc ? dc->GetCG() : nullptr;
    if (!cg || points_.empty()) return;
    AdjustControlPoints();
    cairo_new_path(cg);
    cairo_move_to(cg, points_[0].x, points_[0].y);
    cairo_curve_to(cg, control_[1].x, control_[1].y, control_[2].x, control_[2].y, control_[3].x,
                   control_[3].y);
}

}  // namespace weft
