/*
 * Parses the expression once in show, then builds a new layout record from the kept note at each
 * drawing.
 */
#include "views/map/drawing/SamplePlot.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Plot.h"

namespace weft {

void SamplePlot::show(std::string const& expression, Node const* note) {
    // Later drawings read this pointer, so the note must outlive them or be replaced; null leaves
    // just the frame.
    node_ = note;
    plot_ = KlxPlot(expression);
    if (needsDisplay_) needsDisplay_();
}

void SamplePlot::drawRect(DC* dc, SRect const& bounds) const {
    {
        // Scoped so the black stroke ends before the plot draws.
        StDrawingState const saved(dc);
        PColor::Black().Stroke(dc);
        bounds.Frame(dc);
    }
    if (node_ == nullptr) return;
    LayoutInfo const record(node_);
    Plot::Create(&record, plot_, bounds)->Draw(dc);
}

}  // namespace weft
