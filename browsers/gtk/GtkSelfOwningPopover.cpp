/*
 * Frees a pop-over by itself: its closing, its anchor's destruction and the end of a hold all lead
 * to dispose(), which queues a single deletion for the idle loop.
 */
#include "browsers/gtk/GtkSelfOwningPopover.h"

#include <glibmm/main.h>

namespace weft {

GtkSelfOwningPopover::GtkSelfOwningPopover(Gtk::PositionType position) {
    popover_.set_position(position);
    closed_ = popover_.signal_closed().connect([this] { dispose(); });
}

GtkSelfOwningPopover::~GtkSelfOwningPopover() {
    // Leaving the anchor may close the pop-over: nothing is to be freed twice.
    closed_.disconnect();
    anchorGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

void GtkSelfOwningPopover::showBeside(Gtk::Widget& anchor) {
    popover_.set_parent(anchor);
    anchorGoing_ = anchor.signal_destroy().connect([this] {
        anchorGoing_.disconnect();
        popover_.unparent();
        dispose();
    });
    popover_.popup();
}

void GtkSelfOwningPopover::hold(bool held) {
    held_ = held;
    if (!held_ && !popover_.get_visible()) dispose();
}

void GtkSelfOwningPopover::dispose() {
    // A request made while held is dropped, so hold(false) asks again if the pop-over is no longer
    // visible; the flag keeps a second deletion from being queued.
    if (disposing_ || held_) return;
    disposing_ = true;
    Glib::signal_idle().connect_once([this] { delete this; });
}

}  // namespace weft
