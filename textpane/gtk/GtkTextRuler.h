#pragma once

#include <gtkmm/drawingarea.h>

#include <memory>
#include <utility>

#include "textpane/TextRuler.h"

namespace weft {

// The ruler's widget: draws the core with Cairo and hands it the pointer's presses and drags.
// The note text view keeps it in its top gutter, so it stays above the text as that scrolls.
class GtkTextRuler : public Gtk::DrawingArea {
public:
    explicit GtkTextRuler(std::shared_ptr<KlxTextView> view);
    TextRuler& core() { return core_; }

private:
    TextRuler core_;
    std::pair<double, double> start_;
};

}  // namespace weft
