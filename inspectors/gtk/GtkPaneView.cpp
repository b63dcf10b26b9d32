/*
 * Keeps a notebook's page and the controller's selected tab in step: page switches go to the
 * controller, and refresh brings the controller's choice back.
 */
#include "inspectors/gtk/GtkPaneView.h"

#include <gtkmm/label.h>

#include "inspectors/InspectorPaneController.h"
#include "inspectors/gtk/GtkPaneBindings.h"

namespace weft {

GtkPaneView::GtkPaneView(InspectorPaneController& pane) : pane_(pane) {
    signal_switch_page().connect([this](Gtk::Widget*, guint page) {
        if (!refreshing_) pane_.selectTab(static_cast<int>(page));
    });
}

void GtkPaneView::addTab(GtkPaneTab& tab, std::string const& title) {
    append_page(tab.grid(), title);
}

void GtkPaneView::refresh() {
    refreshing_ = true;
    // An index outside the pages, such as -1, leaves the current page alone.
    if (pane_.selectedTab() >= 0 && pane_.selectedTab() < get_n_pages()) set_current_page(pane_.selectedTab());
    refreshing_ = false;
}

}  // namespace weft
