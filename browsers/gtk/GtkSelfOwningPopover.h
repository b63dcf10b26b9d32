#pragma once

#include <gtkmm/popover.h>

namespace weft {

// A pop-over that owns itself: shown beside a widget, it frees itself once it has closed or the
// widget has gone. The derived class fills the pop-over; its widgets go before the pop-over
// does, and the pop-over leaves its anchor only then. Main thread only.
class GtkSelfOwningPopover {
public:
    GtkSelfOwningPopover(GtkSelfOwningPopover const&) = delete;
    GtkSelfOwningPopover& operator=(GtkSelfOwningPopover const&) = delete;

    Gtk::Popover& popover() { return popover_; }

protected:
    explicit GtkSelfOwningPopover(Gtk::PositionType position);
    virtual ~GtkSelfOwningPopover();

    // Parents the pop-over on the widget and shows it.
    void showBeside(Gtk::Widget& anchor);
    // While held (a window torn off it still shows its content), closing does not free it;
    // letting go frees a closed one.
    void hold(bool held);

private:
    // Frees the pop-over once the signal that asked has returned.
    void dispose();

    Gtk::Popover popover_;
    bool disposing_ = false;
    bool held_ = false;
    sigc::connection closed_;
    sigc::connection anchorGoing_;
};

}  // namespace weft
