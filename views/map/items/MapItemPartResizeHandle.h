#pragma once

#include "views/map/items/MapItemPart.h"

namespace weft {

// One of the eight handles around a note (codes 1 to 8, from the top-left corner clockwise):
// its drags move the handle's edges in map units, one undoable "Resize" a press, and its
// release snaps the moved edges to the alignment guides.
class MapItemPartResizeHandle : public MapItemPart {
public:
    MapItemPartResizeHandle(KlxPartCode code, MapItemView& view) : MapItemPart(code, view) {}

    bool IsLeftEdge() const;
    bool IsTopEdge() const;
    bool IsRightEdge() const;
    bool IsBottomEdge() const;
    // Height over width at the press; 0 for a note without width.
    float Aspect() const { return aspect_; }
    bool HasPostedUndo() const { return hasPostedUndo_; }

    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

private:
    // The notes a resize moves: the note, and what a sticky adornment carries along.
    NodeVector Moved(LayoutInfo* record) const;
    // Takes the record's frame from its new size and tells the view about it.
    void Resized(LayoutInfo* record, KlxMap& map) const;

    bool hasPostedUndo_ = false;
    float aspect_ = 0;
};

}  // namespace weft
