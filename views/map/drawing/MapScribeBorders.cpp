// The edge of a note on a map: its border, the shine of raised rectangular notes and the
// highlight of a drag target.
#include <algorithm>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapScribe.h"
#include "views/map/drawing/Shape.h"

namespace weft {

namespace {

// A gradient band: clipped to the band, the colour goes from alpha `from` at p0 to `to` at p1.
void ShineBand(DC* dc, SRect const& band, int blendMode, PColor const& colour, double from, SPoint const& p0,
               double to, SPoint const& p1) {
    // With no cairo context nothing is painted.
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    StDrawingState state(dc);
    // cairo_paint covers everything inside the clip, so without this clip the gradient would
    // spread over the whole note.
    band.Clip(dc);
    dc->BlendMode(blendMode);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y);
    // Colour components run from 0 to 65535, while cairo wants 0 to 1, so 65535 becomes 1.
    double const r = colour.Red() / 65535.0, g = colour.Green() / 65535.0, b = colour.Blue() / 65535.0;
    cairo_pattern_add_color_stop_rgba(gradient, 0, r, g, b, from);
    cairo_pattern_add_color_stop_rgba(gradient, 1, r, g, b, to);
    cairo_set_source(cg, gradient);
    cairo_paint(cg);
    // The cairo context holds its own reference to the pattern, so this gives up the one taken at
    // creation and prevents a leak.
    cairo_pattern_destroy(gradient);
}

}  // namespace

// Chooses one of three edges: dividers are filled and framed as a rectangle, plain rectangular
// notes get BeveledBorder, and containers, agents and other shapes frame their own outline.
void MapScribe::DrawBorder() {
    if (record_->Invalid() || record_->IsTransparent("BorderColor")) return;
    // An automatic border disappears along with a transparent fill. A border colour that is not
    // automatic is still drawn around a transparent note.
    if (record_->IsAutomatic("BorderColor") && record_->IsTransparent("Color")) return;
    StDrawingState state(dc_);
    if (record_->Look().BevelType() == NodeLook::kNoBevel) return;
    PrepareToDrawBorder();
    if (record_->IsDivider()) {
        rect_.Fill(dc_);
        rect_.Frame(dc_);
    } else if (!record_->IsContainer() && !record_->IsAgent() && IsPlainShape()) {
        BeveledBorder();
    } else {
        std::unique_ptr<Shape> shape = CreateShape();
        // The radius has to be set before Frame, since container and agent outlines are built from
        // it.
        shape->SetRadius(Radius());
        shape->Frame(dc_);
    }
}

// Sets the stroke and the fill to the border colour, because DrawBorder fills dividers as well as
// framing them. The settings last until the caller's saved state ends.
void MapScribe::PrepareToDrawBorder() {
    PColor const colour = BorderColor();
    colour.Stroke(dc_);
    colour.Fill(dc_);
    BorderDash();
    dc_->Opacity(Opacity());
    dc_->PenSize(BorderWidth());
}

void MapScribe::BorderDash() {
    dc_->Dash(record_->GetDouble("BorderDash"));
}

PColor MapScribe::BorderColor() const {
    return record_->Look().GetBorderColor();
}

// The width is capped at half the height and half the width: a border of 6 on a note 100 wide and
// 8 high becomes 4. Dividers get at least 1. Inside a container the result is then divided by the
// interior scale, so 2 at a scale of 0.5 becomes 4.
double MapScribe::BorderWidth() const {
    double width = std::min({record_->ScaledBorder(), rect_.Height() / 2, rect_.Width() / 2});
    if (width < 1 && record_->IsDivider()) width = 1;
    if (record_->Inside()) width /= InteriorScale(record_);
    return width;
}

void MapScribe::BeveledBorder() {
    int const bevel = record_->Look().BevelType();
    double const width = BorderWidth();
    // Stopping at widths up to 1 also keeps the divisor width - 1 in the loop below above zero.
    if (bevel == NodeLook::kNoBevel || width <= 1) return;
    dc_->PenSize(width);
    if (bevel == NodeLook::kPlainBevel) {
        rect_.Frame(dc_);
        return;
    }
    if (bevel != NodeLook::kRaisedBevel) return;
    PColor const colour = BorderColor();
    SRect r = rect_;
    // Draws one ring per unit of width, each one unit further in, with a factor falling from 1 to
    // 0.5. A width of 3 gives 1, 0.75 and 0.5.
    for (int i = 0; i < width; ++i) {
        r.Bevel(dc_, colour, 1 - 0.5 * i / (width - 1));
        r.Inset(1, 1);
    }
}

void MapScribe::DrawShine() {
    if (!IsPlainShape() || record_->Inside() || !dc_->IsDrawingToScreen()) return;
    if (record_->Look().BevelType() != NodeLook::kRaisedBevel) return;
    // At full opacity the light bands start at alpha 0.3 and the dark ones, which take half of it,
    // reach 0.15.
    double const o = Opacity() * 0.3;
    PColor const colour = BorderColor();
    PColor const light = colour.Lighter(4);
    PColor const dark = colour.Darker(1);
    // The bands are a third of the height deep but at most 8: a height of 12 gives 4, a height of
    // 60 gives 8.
    double const e = std::min(rect_.Height() / 3, 8.0);
    SRect const& r = rect_;
    SRect const bottom(r.Left(), r.Bottom() - e, r.Right(), r.Bottom());
    SRect const right(r.Right() - e, r.Top(), r.Right(), r.Bottom());
    SRect const top(r.Left(), r.Top(), r.Right(), r.Top() + e);
    SRect const left(r.Left(), r.Top(), r.Left() + e, r.Bottom());
    // Each band has alpha 0 on its inner side, so it fades into the note without a visible step.
    ShineBand(dc_, bottom, 1, dark, 0, bottom.MidTop(), o * 0.5, bottom.MidBottom());
    ShineBand(dc_, right, 1, dark, 0, right.MidLeft(), o * 0.5, right.MidRight());
    ShineBand(dc_, top, 2, light, o, top.MidTop(), 0, top.MidBottom());
    ShineBand(dc_, left, 2, light, o, left.MidLeft(), 0, left.MidRight());
}

// Frames an outline 8 units larger than the given rectangle on every side, so the highlight
// surrounds the note. Agents and containers ignore their "Shape" value here.
void MapScribe::DrawDragHighlight(SRect const& rect) {
    if (!record_->DragHighlight()) return;
    std::string name = record_->GetString("Shape");
    if (record_->IsAgent())
        name.clear();
    else if (record_->IsContainer())
        name = "container";
    SRect grown = rect;
    grown.Inflate(8, 8);
    std::unique_ptr<Shape> shape = Shape::Create(name, record_->GetNode(), grown);
    StDrawingState state(dc_);
    record_->TrackingColor().Stroke(dc_);
    // The outline is framed twice, with a white and then a black shadow, so it gets both a light
    // and a dark edge.
    dc_->Shadow(-1, 1, 0.5, PColor::White(), 2);
    shape->Frame(dc_);
    dc_->Shadow(2, 2, 4, PColor::Black(), 1);
    shape->Frame(dc_);
}

}  // namespace weft
