/*
 * Holds the line of a link being dragged and draws it as a curve with an arrowhead at the pointer.
 * Each move replaces the stored line, and nothing is drawn once tracking stops. Very short lines
 * are drawn straight. The drawing and the arrow's angle each build the curve from the same slopes,
 * so both must be changed together or the head will no longer follow the line.
 */
#include "controllers/linking/RubberBandLine.h"

#include <cairo.h>

#include <cmath>

#include "foundation/graphics/Arrow.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SBezier.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {

constexpr double kPen = 2;
constexpr double kMiterLimit = 20;

}  // namespace

void RubberBandLine::trackLinkFrom(Node* source, SLine const& line) {
    linkSource_ = source;
    line_ = line;
    tracking_ = true;
}

void RubberBandLine::dontTrack() {
    linkSource_ = nullptr;
    tracking_ = false;
}

double RubberBandLine::endSlope() const {
    SPoint const d = line_[1] - line_[0];
    // When the ends are nearly above one another a level finish has no room, so the curve arrives
    // steeply instead, its sign set by whether the line runs towards larger or smaller y.
    if (std::fabs(d.x) > kStraightBelow) return 0;
    return d.y > 0 ? -kVerticalSlope : kVerticalSlope;
}

bool RubberBandLine::isStraight() const {
    return line_[0].DistanceTo(line_[1]) < kStraightBelow;
}

float RubberBandLine::arrowAngle() const {
    SPoint const d = line_[1] - line_[0];
    if (isStraight()) return std::atan2(static_cast<float>(d.y), static_cast<float>(d.x));
    SBezier curve(line_);
    curve.SetSlope(startSlope(), endSlope());
    curve.PlaceControlPoints(0);
    curve.ComputePoints(1);
    int const n = curve.Points();
    // The angle is taken over the last stretch of the curve rather than its final step, which may
    // be too short to be steady. With 41 points it runs from point 36 to point 40; below 21 points
    // it uses the last two, so 20 points give 18 to 19. The curve needs at least two points.
    int const k = n < 21 ? n - 2 : static_cast<int>(0.9 * n);
    SPoint const from = curve[k];
    SPoint const to = curve[n - 1];
    return std::atan2(static_cast<float>(to.y - from.y), static_cast<float>(to.x - from.x));
}

void RubberBandLine::draw(DC* dc, SPoint const& offset) {
    // The saved state undoes the translation when this call returns.
    StDrawingState state(dc);
    dc->Translate(offset);
    draw(dc);
}

void RubberBandLine::draw(DC* dc) {
    if (!tracking_) return;
    StDrawingState state(dc);
    dc->SetStrokeColor(PColor::GuideColor(), 1.0);
    dc->SetFillColor(PColor::GuideColor(), 1.0);
    dc->PenSize(kPen);
    if (isStraight()) {
        SLine::Draw(dc, line_[0], line_[1]);
    } else {
        SBezier curve(line_);
        curve.SetSlope(startSlope(), endSlope());
        curve.PlaceControlPoints(0);
        curve.Draw(dc);
    }
    // Cairo cuts off a mitred corner that exceeds the limit; raising it from the default of 10
    // leaves sharper corners pointed.
    if (cairo_t* cg = dc->GetCG()) cairo_set_miter_limit(cg, kMiterLimit);
    Arrow(arrowAngle(), line_[1], kArrowSize).Draw(dc);
}

}  // namespace weft
