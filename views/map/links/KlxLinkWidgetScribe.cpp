/*
 * Builds an arrow outline as a cairo path, then strokes it, with or without a gradient inside.
 * Both public methods use one path builder, which replaces the context's current path. Without a
 * cairo context nothing is filled or stroked.
 */
#include "views/map/links/KlxLinkWidgetScribe.h"

#include <cairo.h>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

SRect KlxLinkWidgetScribe::inner(SRect const& rect) {
    SRect r = rect;
    r.Inset(2, 2);
    return r;
}

bool KlxLinkWidgetScribe::outline(DC* dc, SRect const& rect) {
    cairo_t* cg = dc != nullptr ? dc->GetCG() : nullptr;
    if (cg == nullptr) return false;
    SRect const r = inner(rect);
    // The cast drops the fraction: an inner height of 25 gives 4.5, so b is 4 and the stem is 8
    // high.
    double const b = static_cast<int>(r.Height() / 10 + 2);
    SRect lower = r;
    lower.SetTop(r.Top() + 2 * b);
    cairo_new_path(cg);
    cairo_move_to(cg, lower.Left() + b, r.Top());
    cairo_line_to(cg, lower.Left() + b, lower.Top());
    cairo_line_to(cg, lower.Left(), lower.Top());
    cairo_line_to(cg, lower.MidBottom().x, lower.Bottom());
    cairo_line_to(cg, lower.Right(), lower.Top());
    cairo_line_to(cg, r.Right() - b, lower.Top());
    cairo_line_to(cg, r.Right() - b, r.Top());
    cairo_close_path(cg);
    return true;
}

void KlxLinkWidgetScribe::draw(DC* dc, SRect const& rect) const {
    StDrawingState state(dc);
    dc->SetStroke(PColor::Gray(8));
    dc->SetStrokeColor(PColor::Gray(8), 1.0);
    if (!outline(dc, rect)) return;
    dc->ClipPath();
    Gradient::ForControl(dc, inner(rect));
    // The path is made anew, so the stroke does not depend on what the clip and gradient left of
    // it.
    if (outline(dc, rect)) dc->StrokePath();
}

void KlxLinkWidgetScribe::sketch(DC* dc, SRect const& rect) const {
    if (outline(dc, rect)) dc->StrokePath();
}

}  // namespace weft
