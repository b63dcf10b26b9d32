#pragma once

#include <cstdint>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;

// What the cover asks of a note's own attributes. Reading them by name for each of the
// thousands of notes near the view was most of a scroll step's pass over a crowded map, so a
// pass reads it once and keeps it until the notes may have changed. What the view itself
// decides (whether it draws the note, as a container, in the neighbourhood) is asked anew.
struct NoteLook {
    static NoteLook Of(LayoutInfo const* record);
    // As Of, whatever the note's selection: what a pass keeps from one selection to the next.
    static NoteLook Unselected(LayoutInfo const* record);

    // Valid, not selected, no adornment: a note that may lie hidden.
    bool hideable = false;
    // The body hides what lies under it, as far as the note's attributes tell.
    bool opaque = false;
    bool caption = false;
    // At the map's default scale.
    double shadowDistance = 0;
    double shadowBlur = 0;
    double border = 0;
};

// Which notes of a map would be drawn wholly under opaque notes stacked above them. In a
// crowded map most notes in view are hidden so, and an item made for each of them costs its
// making and its drawing for nothing. The zone is cut into a grid of cells, each covered once
// the opaque body of a note stacked so far covers the whole cell.
class NoteCover {
public:
    // The view's margin is what a note's frame holds around its body; the scale is the view's
    // (32 at 100 %): records without an item don't know it.
    NoteCover(SRect const& zone, double margin, double scale);
    // Cut into cells of the side given, on the grid a zone of that side lies on: a part of a
    // larger zone cut as the whole is finds the notes there hidden as the whole does.
    NoteCover(SRect const& zone, double margin, double scale, double side);
    // The side of the cells a zone is cut into.
    static double CellSide(SRect const& zone);

    // Records go from the top of the stack down, each asked after before it is stacked: then
    // the cover is that of the notes above it. Only a note whose body reaches cells not yet
    // covered may add to it; one under cells already covered is not asked how it looks.
    bool Hides(LayoutInfo const* record, NoteLook const& look) const;
    bool MayAdd(LayoutInfo const* record) const;
    // A record that may add.
    void Stack(LayoutInfo const* record, NoteLook const& look);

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
    int words_;
    // One bit a cell, set once covered, each row in whole words: a row is looked over, or
    // filled, a word of cells at a time.
    std::vector<std::uint64_t> covered_;
};

}  // namespace weft
