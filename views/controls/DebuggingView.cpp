/*
 * Strokes a diagonal one unit wide, restoring the caller's colour and line width afterwards.
 */
#include "views/controls/DebuggingView.h"

#include "foundation/graphics/PColor.h"

namespace weft {

void DebuggingView::Draw(cairo_t* cr, SRect const& bounds) {
    PColor const colour = PColor::DebugColor();
    cairo_save(cr);
    // PColor's channels run up to 65535, cairo's up to 1.0.
    cairo_set_source_rgb(cr, colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, bounds.Left(), bounds.Top());
    cairo_line_to(cr, bounds.Right(), bounds.Bottom());
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace weft
