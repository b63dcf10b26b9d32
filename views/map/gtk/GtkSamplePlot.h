#pragma once

#include <gtkmm/drawingarea.h>

#include "views/map/drawing/SamplePlot.h"

namespace weft {

// The widget of the inspector's plot sample: draws its SamplePlot and redraws when told.
class GtkSamplePlot : public Gtk::DrawingArea {
public:
    GtkSamplePlot();

    SamplePlot& sample() { return sample_; }

private:
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);

    SamplePlot sample_;
};

}  // namespace weft
