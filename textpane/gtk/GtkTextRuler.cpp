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
    Gtk::GestureDrag* gesture = drag.get();
    drag->signal_drag_begin().connect([this](double x, double y) {
        core_.mouseDown(x, y);
        queue_draw();
    });
    drag->signal_drag_update().connect([this, gesture](double dx, double dy) {
        double x = 0;
        double y = 0;
        gesture->get_start_point(x, y);
        core_.mouseDragged(x + dx, y + dy);
        queue_draw();
    });
    drag->signal_drag_end().connect([this, gesture](double dx, double dy) {
        double x = 0;
        double y = 0;
        gesture->get_start_point(x, y);
        core_.mouseDragged(x + dx, y + dy);
        core_.mouseUp();
        queue_draw();
    });
    add_controller(drag);
}

}  // namespace weft
