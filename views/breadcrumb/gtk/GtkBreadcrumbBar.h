#pragma once

#include <gtkmm/drawingarea.h>

#include <memory>

namespace weft {

class BreadcrumbView;

// The widget of the crumb bar: it draws the bar, asks for the height the bar sets and hands
// presses and releases of the primary button to the bar, which decides what they open.
class GtkBreadcrumbBar {
public:
    GtkBreadcrumbBar();
    ~GtkBreadcrumbBar();
    GtkBreadcrumbBar(GtkBreadcrumbBar const&) = delete;
    GtkBreadcrumbBar& operator=(GtkBreadcrumbBar const&) = delete;

    // The bar this widget shows; whoever made it keeps it.
    void attach(std::shared_ptr<BreadcrumbView> bar);
    Gtk::DrawingArea& widget() { return canvas_; }

private:
    void changed();
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);

    Gtk::DrawingArea canvas_;
    std::weak_ptr<BreadcrumbView> bar_;
};

}  // namespace weft
