#pragma once

#include <cstdint>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;

// Which notes of a map would be drawn wholly under opaque notes stacked above them. In a
// crowded map most notes in view are hidden so, and an item made for each of them costs its
// making and its drawing for nothing. The zone is cut into a grid whose cells keep the highest
// place in the stack of a note whose opaque body covers the whole cell.
class NoteCover {
public:
    // The view's margin is what a note's frame holds around its body; the scale is the view's
    // (32 at 100 %): records without an item don't know it.
    NoteCover(SRect const& zone, double margin, double scale);

    // Records in stacking order, the lowest first, each with its place in that order; every
    // record is stacked before any is asked after.
    void Stack(LayoutInfo const* record, std::uint32_t place);
    bool Hides(LayoutInfo const* record, std::uint32_t place) const;

private:
    struct Cells {
        int left, top, right, bottom;
    };
    // Cells wholly inside the rect, or every cell the rect touches.
    Cells Inside(SRect const& rect) const;
    Cells Touched(SRect const& rect) const;

    SRect zone_;
    double margin_;
    double scaleFactor_;
    double side_;
    int columns_;
    int rows_;
    // The highest place plus one of a note covering the cell; 0 where none does.
    std::vector<std::uint32_t> top_;
};

}  // namespace weft
