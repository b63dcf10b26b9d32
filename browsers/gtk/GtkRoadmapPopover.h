#pragma once

#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/popover.h>

#include "browsers/RoadmapController.h"

namespace weft {

// The roadmap pop-over: a note's name, its outbound and inbound links each under a heading
// with their count, and a check box for prototype links. Double-clicking a row moves the
// roadmap to the note at the link's other end. It frees itself once closed. Main thread only.
class GtkRoadmapPopover {
public:
    static GtkRoadmapPopover* Open(Node* note, Gtk::Widget& anchor);
    ~GtkRoadmapPopover();
    GtkRoadmapPopover(GtkRoadmapPopover const&) = delete;
    GtkRoadmapPopover& operator=(GtkRoadmapPopover const&) = delete;

    RoadmapController& controller() { return controller_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::Label& outboundHeading() { return outboundHeading_; }
    Gtk::ListBox& inboundTable() { return inbound_; }
    void reload();

private:
    GtkRoadmapPopover();
    void dispose();

    RoadmapController controller_;
    Gtk::Popover popover_;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Label name_;
    Gtk::CheckButton prototypes_{"Show prototype links"};
    Gtk::Label outboundHeading_;
    Gtk::ListBox outbound_;
    Gtk::Label inboundHeading_;
    Gtk::ListBox inbound_;
    bool reloading_ = false;
    bool disposing_ = false;
    sigc::connection anchorGoing_;
};

}  // namespace weft
