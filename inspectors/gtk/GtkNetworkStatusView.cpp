/*
 * Draws the indicator through a QuartzDC wrapped around the widget's cairo context, and turns its
 * redraw requests into queued draws.
 */
#include "inspectors/gtk/GtkNetworkStatusView.h"

#include "foundation/graphics/DC.h"

namespace weft {

GtkNetworkStatusView::GtkNetworkStatusView() {
    canvas_.set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
        QuartzDC dc(cr->cobj());
        indicator_.drawRect(&dc, SRect(0, 0, width, height));
    });
    indicator_.setNeedsDisplay([this] { canvas_.queue_draw(); });
}

}  // namespace weft
