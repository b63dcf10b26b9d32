#pragma once

#include "views/map/items/MapItemPart.h"

namespace weft {

// The start (code 110) or end (code 111) handle of a note's bar in a timeline: its drags set
// the date through the layout policy, one undoable "Adjust Timeline" a press. Dates are not
// snapped to guides.
class MapItemPartTimelineHandle : public MapItemPart {
public:
    MapItemPartTimelineHandle(KlxPartCode code, MapItemView& view) : MapItemPart(code, view) {}

    bool IsLeftEdge() const { return Code() == kTimelineStartPart; }
    bool IsRightEdge() const { return Code() == kTimelineEndPart; }
    bool HasPostedUndo() const { return hasPostedUndo_; }

    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    bool hasPostedUndo_ = false;
};

}  // namespace weft
