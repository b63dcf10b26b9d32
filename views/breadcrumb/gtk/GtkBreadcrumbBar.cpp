/*
 * Ties a GTK drawing area to a crumb bar that it holds only weakly. Resizes and primary-button
 * events go from the canvas to the bar; the bar's requests to redraw come back through changed(),
 * which takes over the bar's height before it queues a draw. Once the bar is gone, these callbacks
 * do nothing.
 */
#include "views/breadcrumb/gtk/GtkBreadcrumbBar.h"

#include <gtkmm/gestureclick.h>

#include "foundation/graphics/DC.h"
#include "views/breadcrumb/BreadcrumbView.h"

namespace weft {

GtkBreadcrumbBar::GtkBreadcrumbBar() {
    canvas_.set_content_height(0);
    canvas_.set_draw_func(sigc::mem_fun(*this, &GtkBreadcrumbBar::draw));
    canvas_.signal_resize().connect([this](int width, int height) {
        if (auto bar = bar_.lock()) bar->SetBounds(SRect(0, 0, width, height));
    });

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_pressed().connect([this](int, double x, double y) {
        if (auto bar = bar_.lock()) bar->MouseDown(SPoint(x, y));
    });
    click->signal_released().connect([this](int, double x, double y) {
        if (auto bar = bar_.lock()) bar->MouseUp(SPoint(x, y));
    });
    canvas_.add_controller(click);
}

// The handler set in attach() captures this, so a bar that outlives the widget must lose it here
// or it would call a destroyed object.
GtkBreadcrumbBar::~GtkBreadcrumbBar() {
    if (auto bar = bar_.lock()) bar->SetNeedsDisplayHandler({});
}

void GtkBreadcrumbBar::attach(std::shared_ptr<BreadcrumbView> bar) {
    bar_ = bar;
    // A resize that came before the bar was attached did not reach it, so it gets the present size
    // now.
    bar->SetBounds(SRect(0, 0, canvas_.get_width(), canvas_.get_height()));
    bar->SetNeedsDisplayHandler([this] { changed(); });
    changed();
}

void GtkBreadcrumbBar::changed() {
    auto bar = bar_.lock();
    if (bar == nullptr) return;
    canvas_.set_content_height(static_cast<int>(bar->heightConstant()));
    canvas_.queue_draw();
}

void GtkBreadcrumbBar::draw(Cairo::RefPtr<Cairo::Context> const& cr, int, int) {
    auto bar = bar_.lock();
    if (bar == nullptr) return;
    QuartzDC dc(cr->cobj());
    bar->Draw(&dc);
}

}  // namespace weft
