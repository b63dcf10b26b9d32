/*
 * Draws the sample across the widget's whole current size.
 */
#include "views/map/gtk/GtkSamplePlot.h"

#include "foundation/graphics/DC.h"

namespace weft {

GtkSamplePlot::GtkSamplePlot() {
    set_draw_func(sigc::mem_fun(*this, &GtkSamplePlot::draw));
    // Only schedules a paint, so several changes before a frame share one drawing.
    sample_.setNeedsDisplay([this] { queue_draw(); });
}

void GtkSamplePlot::draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
    QuartzDC dc(cr->cobj());
    sample_.drawRect(&dc, SRect(0, 0, width, height));
}

}  // namespace weft
