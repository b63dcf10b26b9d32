/*
 * Chooses the strategy for a view type and supplies what the strategies share: the note-making
 * text, its placement and the arrows. For has to run before any drawing here, because the context
 * and the view are kept from that call rather than passed along.
 */
#include "views/hints/KlxHintStrategy.h"

#include <cmath>

#include "foundation/graphics/Arrow.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SBezier.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/hints/HintStrategies.h"
#include "views/hints/KlxHintView.h"

namespace weft {

std::unique_ptr<KlxHintStrategy> KlxHintStrategy::strategyFor(int viewType) {
    switch (viewType) {
        case 0:
            return std::make_unique<WeftwanderMapHint>();
        case 1:
            return std::make_unique<KlxOutlineHint>();
        case 2:
            return std::make_unique<KlxChartHint>();
        default:
            return nullptr;
    }
}

// The position is worked out once and given to both steps, so a subclass that overrides
// createHintPosition moves its text and its sample together.
void KlxHintStrategy::createHint() {
    StDrawingState const saved(dc_);
    SRect const rect = createHintPosition();
    drawCreateHint(rect);
    drawSampleNear(rect);
}

SRect KlxHintStrategy::CreateHintAt(SPoint const& offset) const {
    SPoint const corner = view().Bounds().Center() + offset;
    return SRect(corner.x, corner.y, corner.x + 200, corner.y + 100);
}

SRect KlxHintStrategy::createHintPosition() const {
    return CreateHintAt(SPoint(0, -50));
}

void KlxHintStrategy::drawCreateHint(SRect const& rect) {
    view().DrawText(dc_, "Double-click to make a note", rect, view().style(), 0);
}

void KlxHintStrategy::DrawCurvedPointer(SPoint const& from, SPoint const& to, double startSlope,
                                        double endSlope) {
    StDrawingState const saved(dc_);
    dc_->SetStrokeColor(PColor::Gray(8), 1);
    SBezier curve(from, to);
    curve.SetSlope(startSlope, endSlope);
    curve.PlaceControlPoints(0.5);
    curve.Path(dc_);
    dc_->StrokePath();
    // The head follows the last short piece of the curve, not the straight line between the ends,
    // so it lines up with the curve where it arrives. Without two points there is no direction to
    // take, and the curve stays headless.
    curve.ComputePoints(20);
    auto const& points = curve.GetPoints();
    int const count = curve.Points();
    if (count < 2) return;
    SPoint const p = points[static_cast<std::size_t>(count - 1)];
    SPoint const q = points[static_cast<std::size_t>(count - 2)];
    Arrow(std::atan2(p.y - q.y, p.x - q.x), to, 8).Sketch(dc_);
}

// A slope of 999 is about 89.9 degrees, as good as upright: this pointer sets off vertically and
// arrives level, while drawVerticalPointer does the reverse.
void KlxHintStrategy::drawPointer(SPoint const& from, SPoint const& to) {
    DrawCurvedPointer(from, to, -999, 0);
}

void KlxHintStrategy::drawVerticalPointer(SPoint const& from, SPoint const& to) {
    DrawCurvedPointer(from, to, 0, 999);
}

// Sets no stroke colour, unlike the curved pointers, so the line takes the one current on the
// context.
void KlxHintStrategy::drawLine(SPoint const& from, SPoint const& to) {
    StDrawingState const saved(dc_);
    if (cairo_t* cg = dc_->GetCG()) {
        cairo_new_path(cg);
        cairo_move_to(cg, from.x, from.y);
        cairo_line_to(cg, to.x, to.y);
    }
    dc_->StrokePath();
    Arrow(std::atan2(to.y - from.y, to.x - from.x), to, 8).Sketch(dc_);
}

}  // namespace weft
