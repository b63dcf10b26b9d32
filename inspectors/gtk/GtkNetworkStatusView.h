#pragma once

#include <gtkmm/drawingarea.h>

#include "exchange/web/KlxNetworkStatusView.h"

namespace weft {

// The widget of the note synchronisation indicator: it draws the indicator at its size and
// redraws whenever the indicator asks.
class GtkNetworkStatusView {
public:
    GtkNetworkStatusView();
    GtkNetworkStatusView(GtkNetworkStatusView const&) = delete;
    GtkNetworkStatusView& operator=(GtkNetworkStatusView const&) = delete;

    // What the pane tells: the status to show and the document shown.
    KlxNetworkStatusView& indicator() { return indicator_; }
    Gtk::DrawingArea& widget() { return canvas_; }

private:
    KlxNetworkStatusView indicator_;
    Gtk::DrawingArea canvas_;
};

}  // namespace weft
