/*
 * Traces the arrow as one closed cairo path of seven points, then has the DC stroke it.
 */
#include "views/hints/KlxLinkWidgetScribe.h"

#include <cairo.h>

#include "foundation/graphics/DC.h"

namespace weft {

void KlxLinkWidgetScribe::sketch(DC* dc, SRect const& rect) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    SRect r = rect;
    r.Inset(2, 2);
    // Serves as the stem's side inset and half its height, cut to a whole number: an inset height
    // of 35 gives 5, so the head starts 10 below the top.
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
    dc->StrokePath();
}

}  // namespace weft
