#pragma once

#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;

// Which notes of a map would be drawn wholly under opaque notes stacked above them. In a
// crowded map most notes in view are hidden so, and an item made for each of them costs its
// making and its drawing for nothing. The zone is cut into a grid of cells, each covered once
// the opaque body of a note stacked so far covers the whole cell.
class NoteCover {
public:
    // The view's margin is what a note's frame holds around its body; the scale is the view's
    // (32 at 100 %): records without an item don't know it.
    NoteCover(SRect const& zone, double margin, double scale);

    // Records go from the top of the stack down, each asked after before it is stacked: then
    // the cover is that of the notes above it, and a note under cells already covered adds
    // nothing to it, and is not asked how it looks.
    bool Hides(LayoutInfo const* record) const;
    void Stack(LayoutInfo const* record);

private:
    struct Cells {
        int left, top, right, bottom;
    };
    // Cells wholly inside the rect, or every cell the rect touches.
    Cells Inside(SRect const& rect) const;
    Cells Touched(SRect const& rect) const;
    bool Covered(Cells const& cells) const;

    SRect zone_;
    double margin_;
    double scaleFactor_;
    double side_;
    int columns_;
    int rows_;
    // One byte a cell, not zero once covered: a row is looked over, or filled, in one call.
    std::vector<unsigned char> covered_;
};

}  // namespace weft
