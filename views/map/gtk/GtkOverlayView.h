#pragma once

#include <gtkmm/drawingarea.h>

#include "views/map/drawing/KlxOverlayView.h"

namespace weft {

// The overlay's widget: drawn by its core, never the target of a click, so the pointer always
// reaches what lies below. Goes in GtkMapShell::overlay().
class GtkOverlayView : public Gtk::DrawingArea {
public:
    GtkOverlayView();

    KlxOverlayView& core() { return core_; }
    // Logs when the overlay is not the frontmost child of its parent, or has none.
    void validate();

private:
    KlxOverlayView core_;
};

}  // namespace weft
