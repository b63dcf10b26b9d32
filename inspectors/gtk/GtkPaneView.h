#pragma once

#include <gtkmm/notebook.h>

#include <string>
#include <vector>

namespace weft {

class GtkPaneTab;
class InspectorPaneController;

// The view of a pane: its tabs in a notebook whose page follows the pane's selected tab.
class GtkPaneView : public Gtk::Notebook {
public:
    explicit GtkPaneView(InspectorPaneController& pane);

    // Shows the pane's controls as they stand.
    virtual void refresh();

protected:
    void addTab(GtkPaneTab& tab, std::string const& title);

private:
    InspectorPaneController& pane_;
    bool refreshing_ = false;
};

}  // namespace weft
