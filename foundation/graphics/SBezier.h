#pragma once

#include "foundation/graphics/SLine.h"

namespace weft {

// A cubic curve between the first and last points of a line, whose inner control points
// follow from two slope flags and a placement; it can sample itself into its point list.
class SBezier : public SLine {
public:
    SBezier() = default;
    SBezier(SPoint const& a, SPoint const& b);
    // The line's count, points, first three control points and loop flag; slopes and placement 0.
    explicit SBezier(SLine const& line);

    // Zero: the curve meets that end horizontally; any other value: vertically.
    void SetSlope(double start, double end);
    void PlaceControlPoints(double placement) { placement_ = placement; }

    SPoint MidPoint() const override;
    void Path(DC* dc) override;
    void ComputePoints(int threshold) override;
    void AdjustControlPoints() override;

    // 16 when the ends lie far enough apart for a sampled curve, otherwise 2.
    int BezierPoints(SPoint const& a, SPoint const& b, int threshold) const;
    // Samples the curve into n points, both ends included.
    void CalculateCurve(int n);

private:
    double startSlope_ = 0;
    double endSlope_ = 0;
    double placement_ = 0;
};

}  // namespace weft
