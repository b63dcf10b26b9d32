#pragma once

#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>

#include "browsers/RoadmapController.h"
#include "browsers/gtk/GtkSelfOwningPopover.h"

namespace weft {

// The roadmap pop-over: a note's name, its outbound and inbound links each under a heading
// with their count, and a check box for prototype links. Double-clicking a row moves the
// roadmap to the note at the link's other end. It frees itself once closed. Main thread only.
class GtkRoadmapPopover : public GtkSelfOwningPopover {
public:
    static GtkRoadmapPopover* Open(Node* note, Gtk::Widget& anchor);

    RoadmapController& controller() { return controller_; }
    Gtk::Label& outboundHeading() { return outboundHeading_; }
    Gtk::ListBox& inboundTable() { return inbound_; }
    void reload();

private:
    GtkRoadmapPopover();

    RoadmapController controller_;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Label name_;
    Gtk::CheckButton prototypes_{"Show prototype links"};
    Gtk::Label outboundHeading_;
    Gtk::ListBox outbound_;
    Gtk::Label inboundHeading_;
    Gtk::ListBox inbound_;
    bool reloading_ = false;
};

}  // namespace weft
