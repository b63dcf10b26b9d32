/*
 * Draws the small controls beside a selected leaf note and the summary-table widget. forRecord
 * supplies the record and context for the pass, and the draw methods then work from that shared
 * state, so it has to be called first. Each draw method returns early on an empty rectangle, then
 * brackets its work in a StDrawingState so that colours and clips don't leak into the next
 * control. Tracked decides whether a control takes the record's tracking colour in place of its
 * resting look.
 */
#include "views/map/drawing/KlxLeafWidgets.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/SShape.h"

namespace weft {

namespace {

// Fills the triangle grey, then with the control gradient when it is the current direction,
// and outlines it.
void DrawTriangle(DC* dc, SShape const& triangle, bool current) {
    {
        StDrawingState state(dc);
        PColor::Gray(6).Fill(dc);
        triangle.Fill(dc);
    }
    if (current) {
        // The clip belongs to this inner state only. It has to be gone before Frame runs, or the
        // outer half of the outline would be cut away.
        StDrawingState state(dc);
        triangle.Clip(dc);
        Gradient::ForControl(dc, triangle.rect);
    }
    triangle.Frame(dc);
}

}  // namespace

// Keeps plain pointers to the record and the context, so both must outlive the drawing pass.
void KlxLeafWidgets::forRecord(LayoutInfo const* record, SRect const& bounds, DC* dc) {
    info_ = record;
    bounds_ = bounds;
    dc_ = dc;
}

// A null record counts as nothing tracked. The callers rely on this when they use info_ without a
// check of their own after a true result.
bool KlxLeafWidgets::Tracked(int part) const {
    return info_ != nullptr && info_->Tracking() == part;
}

void KlxLeafWidgets::drawLeafWidget(SRect const& rect) const {
    if (rect.IsEmpty()) return;
    StDrawingState state(dc_);
    // Untracked, the oval is painted with whatever fill the context already has.
    if (Tracked(kLeafPart)) info_->TrackingColor().Fill(dc_);
    rect.PaintOval(dc_);
}

void KlxLeafWidgets::drawLeafShapeWidget(SRect const& rect) const {
    if (rect.IsEmpty()) return;
    StDrawingState state(dc_);
    (Tracked(kLeafShapePart) ? info_->TrackingColor() : PColor::Gray(8)).Stroke(dc_);
    {
        // The oval clip holds the gradient inside the shape and ends with this block, so the
        // outline below is drawn at full width.
        StDrawingState clip(dc_);
        rect.ClipOval(dc_);
        Gradient::RadialForControl(dc_, rect);
    }
    rect.FrameOval(dc_);
}

void KlxLeafWidgets::drawLeafDirectionWidget(SRect const& rect) const {
    if (rect.IsEmpty()) return;
    if (info_ != nullptr && info_->GetString("Shape") == "vertical tag") {
        drawVerticalDirectionWidget(rect);
        return;
    }
    StDrawingState state(dc_);
    (Tracked(kLeafDirectionPart) ? info_->TrackingColor() : PColor::Gray(8)).Stroke(dc_);
    bool const right = info_ != nullptr && info_->GetBoolean("Direction");
    // Leaves a gap of 4 between the triangles for the dividing line. A width of 16 gives w = 6,
    // boxes at 0 to 6 and 10 to 16, and the line at 8.
    double const w = rect.Width() / 2 - 2;
    SRect leftBox(rect.Left(), rect.Top(), rect.Left() + w, rect.Bottom());
    SRect rightBox(rect.Right() - w, rect.Top(), rect.Right(), rect.Bottom());
    DrawTriangle(dc_, STriangleShape(leftBox, false), !right);
    DrawTriangle(dc_, STriangleShape(rightBox, true), right);
    dc_->NoShadow();
    SLine::Draw(dc_, rightBox.Left() - 2, rightBox.Top(), rightBox.Left() - 2, rightBox.Bottom());
}

void KlxLeafWidgets::drawVerticalDirectionWidget(SRect const& rect) const {
    if (rect.IsEmpty()) return;
    StDrawingState state(dc_);
    (Tracked(kLeafDirectionPart) ? info_->TrackingColor() : PColor::Gray(8)).Stroke(dc_);
    bool const up = info_ != nullptr && info_->GetBoolean("Direction");
    // The same split turned on its side: a height of 12 gives h = 4, boxes at 0 to 4 and 8 to 12,
    // and the line at 6.
    double const h = rect.Height() / 2 - 2;
    SRect upper(rect.Left() + 1, rect.Top(), rect.Right() - 1, rect.Top() + h);
    SRect lower(rect.Left() + 1, rect.Bottom() - h, rect.Right() - 1, rect.Bottom());
    DrawTriangle(dc_, SVerticalTriangleShape(upper, true), up);
    DrawTriangle(dc_, SVerticalTriangleShape(lower, false), !up);
    dc_->NoShadow();
    SLine::Draw(dc_, rect.Left(), lower.Top() - 2, rect.Right(), lower.Top() - 2);
}

void KlxLeafWidgets::drawSummaryTableWidget(SRect const& rect) const {
    if (rect.IsEmpty()) return;
    StDrawingState state(dc_);
    Gradient::ForControl(dc_, rect);
    PColor::Gray(6).Stroke(dc_);
    // The offsets are fixed, not scaled: they make four equal rows only in a widget 16 high.
    for (double dy : {4.0, 8.0, 12.0}) SLine::Draw(dc_, rect.Left(), rect.Top() + dy, rect.Right(), rect.Top() + dy);
    SLine::Draw(dc_, rect.Center().x, rect.Top(), rect.Center().x, rect.Bottom());
    (Tracked(kSummaryTablePart) ? info_->TrackingColor() : PColor::Gray(8)).Stroke(dc_);
    rect.Frame(dc_);
}

}  // namespace weft
