/*
 * Paints a backdrop view in a drawing area, keeping the view's bounds equal to the widget's size.
 */
#include "views/map/gtk/GtkBackdropView.h"

namespace weft {

GtkBackdropView::GtkBackdropView() {
    set_can_target(false);
    set_draw_func(sigc::mem_fun(*this, &GtkBackdropView::draw));
    signal_resize().connect([this](int width, int height) { view_.resized(SRect(0, 0, width, height)); });
}

void GtkBackdropView::draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
    // A first drawing may come before the size is reported.
    if (view_.bounds().Width() != width || view_.bounds().Height() != height)
        view_.resized(SRect(0, 0, width, height));
    QuartzDC dc(cr->cobj());
    double left = 0, top = 0, right = width, bottom = height;
    // The view is handed the clip's bounding box, so it can leave out what lies outside the part
    // being redrawn.
    cr->get_clip_extents(left, top, right, bottom);
    view_.drawRect(dc, SRect(left, top, right, bottom));
}

}  // namespace weft
