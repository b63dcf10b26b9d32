/*
 * Paints the core through a drawing context marked as the screen's, and feeds its stacking check
 * the sibling order read from GTK.
 */
#include "views/map/gtk/GtkOverlayView.h"

#include <glib.h>

#include <string>
#include <vector>

#include "foundation/graphics/DC.h"

namespace weft {

GtkOverlayView::GtkOverlayView() {
    set_can_target(false);
    set_can_focus(false);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int, int) {
        QuartzDC dc(cr->cobj());
        dc.SetDrawingToScreen(true);
        core_.drawRect(dc);
    });
}

void GtkOverlayView::validate() {
    std::vector<std::string> frontToBack;
    // Stays -1, with an empty list, when the widget has no parent.
    int index = -1;
    if (Gtk::Widget* parent = get_parent()) {
        // GTK draws later siblings on top, so walking back from the last child lists them front to
        // back: the last one gets index 0.
        for (Gtk::Widget* child = parent->get_last_child(); child != nullptr;
             child = child->get_prev_sibling()) {
            if (child == this) index = static_cast<int>(frontToBack.size());
            frontToBack.push_back(G_OBJECT_TYPE_NAME(child->gobj()));
        }
    }
    for (std::string const& message : KlxOverlayView::validate(frontToBack, index))
        g_message("%s", message.c_str());
}

}  // namespace weft
