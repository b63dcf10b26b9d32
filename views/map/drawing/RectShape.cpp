/*
 * Draws a rectangular note: border, body, pattern, and then whatever DrawFill adds. Draw gathers
 * colours, pattern and border width from the layout record and passes them to BevelRect, which
 * frames and fills a shrinking copy of the rectangle and ends with DoFillWithGradient for the
 * pattern.
 */
#include <cairo.h>

#include <algorithm>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/Plot.h"
#include "views/map/drawing/Shape.h"

namespace weft {

ShapePath RectShape::CreatePath(DC* dc) {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return nullptr;
    cairo_new_path(cg);
    cairo_rectangle(cg, rect.Left(), rect.Top(), rect.Width(), rect.Height());
    // The copy is in user-space coordinates, so it fits the transform in force now; the rectangle
    // also stays as the context's current path.
    return ShapePath(cairo_copy_path(cg));
}

void RectShape::Frame(DC* dc) {
    rect.Frame(dc);
}

void RectShape::Draw(DC* dc, LayoutInfo const* info, double opacity, Fills* fills) {
    StDrawingState const saved(dc);
    dc->Opacity(opacity);
    std::string pattern = info->GetString("Pattern");
    // An emptied pattern makes DoFillWithGradient return at once, leaving the plain body.
    if (KlxPlot(pattern).IsPlot() && noHistogram) pattern.clear();
    int const width = ScaledBorder(info);
    PColor const border = GetBorderColor(info->GetNode());
    PColor const colour = info->GetColor("Color");
    PColor const colour2 = info->GetColor("Color2");
    int const bevelType = NodeLook(info->GetNode()).BevelType();
    BevelRect(dc, info, rect, border, colour, colour2, pattern, width, bevelType, opacity, info->Inside());
    DrawFill(dc, info, fills, opacity);
}

void RectShape::BevelRect(DC* dc, LayoutInfo const* info, SRect const& outer, PColor const& border,
                          PColor const& colour, PColor const&, std::string const& pattern, int borderWidth,
                          int bevelType, double opacity, bool) const {
    StDrawingState const saved(dc);
    SRect r = outer;
    border.Stroke(dc);
    dc->Opacity(opacity);
    if (bevelType != NodeLook::kNoBevel) {
        int w = std::clamp(borderWidth, 0, 20);
        // The border takes at most a quarter of each side: 8 asked for on a rectangle 12 wide and
        // 40 high becomes 3. half is then 1, and the two insets move the body in by 2.
        if (w > r.Width() / 4) w = static_cast<int>(r.Width() / 4);
        if (w > r.Height() / 4) w = static_cast<int>(r.Height() / 4);
        w = std::max(w, 0);
        if (bevelType == NodeLook::kPlainBevel) {
            int const half = (w - 1) / 2;
            r.Inset(half, half);
            dc->Dash(info->GetDouble("BorderDash"));
            dc->PenSize(w);
            r.Frame(dc);
            dc->Dash(0);
            r.Inset(half, half);
        }
        // A picture takes the place of the body.
        if (!info->GetPicture().empty()) return;
    }
    r.Fill(dc, colour, opacity);
    // Comes after the body, so a shadow set on the DC can fall from the body but not from the
    // pattern.
    dc->NoShadow();
    dc->PenSize(1);
    DoFillWithGradient(dc, info, r, pattern);
}

void RectShape::DoFillWithGradient(DC* dc, LayoutInfo const* info, SRect const& r,
                                   std::string const& pattern) const {
    Node const* note = info->GetNode();
    if (note == nullptr || pattern.empty()) return;
    PColor const colour = info->GetColor("Color");
    PColor const colour2 = info->GetColor("Color2");
    KlxPlot plot(pattern);
    if (plot.IsBar()) {
        BarRect(dc, note, plot, colour, colour2);
    } else if (plot.IsPie()) {
        plot.CreatePlot(info, r)->Draw(dc);
    } else if (!r.GradientFill(dc, pattern, colour, colour2)) {
        // The plain colour is the fallback when GradientFill returns false.
        r.Fill(dc, colour);
    }
}

}  // namespace weft
