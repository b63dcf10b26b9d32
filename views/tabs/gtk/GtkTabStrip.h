#pragma once

#include <gtkmm/drawingarea.h>
#include <gtkmm/popovermenu.h>

#include <memory>

#include "foundation/graphics/SPoint.h"
#include "views/tabs/gtk/GdkTextClipboard.h"

namespace weft {

class CorvelTab;
class CorvelView;

// The widget of a window's tab strip: draws the strip with its tabs, and turns presses, drags
// and releases, the pointer's comings and goings and right clicks into calls on the strip and
// its tabs, in the strip's coordinates, which are the widget's own. Its height follows the
// strip's. Main thread only.
class GtkTabStrip : public Gtk::DrawingArea {
public:
    GtkTabStrip();
    ~GtkTabStrip() override;
    GtkTabStrip(GtkTabStrip const&) = delete;
    GtkTabStrip& operator=(GtkTabStrip const&) = delete;

    // The strip made for this widget; the window keeps it.
    void attach(std::shared_ptr<CorvelView> const& strip);
    std::shared_ptr<CorvelView> strip() const { return strip_.lock(); }
    // The "Tab" menu of the last tab right-clicked.
    Gtk::PopoverMenu& menu() { return menu_; }

private:
    void needsDisplay();
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);
    std::shared_ptr<CorvelTab> TabAt(SPoint const& point) const;
    void pressed(double x, double y);
    void dragged(double dx, double dy);
    void released(double dx, double dy);
    void hovered(double x, double y);
    void entered(double x, double y);
    void left();
    void showMenu(double x, double y);

    std::weak_ptr<CorvelView> strip_;
    std::weak_ptr<CorvelTab> pressed_;
    std::weak_ptr<CorvelTab> hovered_;
    SPoint pressedAt_;
    Gtk::PopoverMenu menu_;
    GdkTextClipboard clipboard_{*this};
};

}  // namespace weft
