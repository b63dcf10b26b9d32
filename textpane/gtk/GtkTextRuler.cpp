/*
 * Hosts the ruler core in a drawing area and feeds it one drag gesture as mouse down, dragged and
 * up. GTK reports a drag as offsets, so the stored press point is added back: a press at x 40 and
 * an offset of 15 reach the core as 55.
 */
#include "textpane/gtk/GtkTextRuler.h"

#include <gtkmm/gesturedrag.h>

#include <cmath>

#include "foundation/graphics/DC.h"

namespace weft {

GtkTextRuler::GtkTextRuler(std::shared_ptr<KlxTextView> view) : core_(std::move(view)) {
    set_content_height(static_cast<int>(std::ceil(TextRuler::kHeight)));
    set_hexpand(true);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int width, int) {
        core_.setWidth(width);
        QuartzDC dc(cr->cobj());
        core_.draw(dc);
    });
    signal_resize().connect([this](int width, int) { core_.setWidth(width); });
    auto drag = Gtk::GestureDrag::create();
    // The drag's offsets count from where it began.
    drag->signal_drag_begin().connect([this](double x, double y) {
        start_ = {x, y};
        core_.mouseDown(x, y);
        queue_draw();
    });
    drag->signal_drag_update().connect([this](double dx, double dy) {
        core_.mouseDragged(start_.first + dx, start_.second + dy);
        queue_draw();
    });
    drag->signal_drag_end().connect([this](double dx, double dy) {
        // The release point goes in as a last move, because mouseUp takes no position.
        core_.mouseDragged(start_.first + dx, start_.second + dy);
        core_.mouseUp();
        queue_draw();
    });
    add_controller(drag);
}

}  // namespace weft
