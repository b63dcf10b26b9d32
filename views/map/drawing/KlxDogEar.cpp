/*
 * Draws a folded corner as a filled square, two faint edges and a stronger diagonal, sized by
 * CornerSize from the record's scale. draw paints nothing unless hasDogEar accepts the record, its
 * Color is not transparent and the corner has a size.
 */
#include "views/map/drawing/KlxDogEar.h"

#include <algorithm>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/KlxIconScribe.h"

namespace weft {

double KlxDogEar::CornerSize(double scale) {
    double s = scale * 0.25;
    // A scale of 10 gives 2.5 and so 0, 60 gives 15, and 100 gives 25, cut to 24.
    return s < 3 ? 0 : std::min(s, 24.0);
}

bool KlxDogEar::hasDogEar(LayoutInfo const* record) const {
    return record != nullptr && dc_ != nullptr && !record->Invalid() && record->HasText() &&
           record->IsRectangular();
}

void KlxDogEar::draw(LayoutInfo const* record) const {
    if (!hasDogEar(record) || record->IsTransparent("Color")) return;
    double s = CornerSize(record->Scale());
    if (s == 0) return;
    SRect area = bounds_;
    area.Inset(2, 2);
    double opacity = std::clamp(record->Look().Opacity(), 0.0, 1.0);
    StDrawingState state(dc_);
    // With bounds ending at 100 across and a corner of 15, the square runs from 83 to 98.
    SRect square(area.Right() - s, area.Bottom() - s, area.Right(), area.Bottom());
    SRect inner = square;
    inner.Inset(1, 1);
    inner.Fill(dc_, KlxIconScribe::yellowed(record->GetNode()), opacity);
    frameColor_.Stroke(dc_, opacity / 3);
    SLine::Draw(dc_, square.BotLeft(), square.TopLeft());
    SLine::Draw(dc_, square.TopLeft(), square.TopRight());
    color_.Stroke(dc_, opacity);
    SLine::Draw(dc_, square.TopRight(), square.BotLeft());
}

}  // namespace weft
