#pragma once

#include "foundation/graphics/SPoint.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/MapParts.h"

namespace weft {

class MapItemView;

// A press, drag or release on an item, in the item view's coordinates.
struct ItemMouseEvent {
    SPoint location;
    Modifiers modifiers;
    int clickCount = 1;
};

// The object that handles a press on one part of an item, its drags and its release. This
// base handles nothing: each kind of part does its own.
class MapItemPart {
public:
    MapItemPart(KlxPartCode code, MapItemView& view) : code_(code), view_(view) {}
    virtual ~MapItemPart() = default;
    MapItemPart(MapItemPart const&) = delete;
    MapItemPart& operator=(MapItemPart const&) = delete;

    KlxPartCode Code() const { return code_; }
    MapItemView& View() const { return view_; }
    // True when the press was handled.
    virtual bool MouseDown(ItemMouseEvent const&) { return false; }
    virtual void MouseDragged(ItemMouseEvent const&) {}
    virtual void MouseUp(ItemMouseEvent const&) {}
    virtual void DidPromote() {}

private:
    KlxPartCode code_;
    MapItemView& view_;
};

}  // namespace weft
