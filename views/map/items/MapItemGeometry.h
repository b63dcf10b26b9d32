#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/MapParts.h"
#include "views/map/items/MapItemHelper.h"

namespace weft {

struct ItemMouseEvent;
class MapItemPart;

// Where the parts of an item lie, which part a point falls on, the item's cursors, and part
// drags handed to the drawing policy. The rectangles are the drawing policy's for the record
// and the body rectangle; without a policy every one is empty.
class MapItemGeometry : public MapItemHelper {
public:
    using MapItemHelper::MapItemHelper;

    SRect bodyRect() const;
    // In the map view's coordinates.
    SRect bodyFrame() const;
    SRect titleRect() const;
    SRect titleBarRect() const;
    SRect titleBarAdjustRect() const;
    SRect captionRect() const;
    SRect linkWidgetRect() const;
    SRect expandWidgetRect() const;
    SRect summaryTableWidgetRect() const;
    SRect badgeRect() const;
    SRect iconRect() const;
    SRect checkboxRect() const;
    SRect leafWidgetRect() const;
    SRect leafShapeWidgetRect() const;
    SRect leafDirectionWidgetRect() const;
    SRect prototypeTabRect() const;
    SRect lockWidgetRect() const;
    SRect stickyWidgetRect() const;
    SRect gridWidgetRect() const;
    // Grown by 3 on every side.
    SRect resizeHandleRect(KlxPartCode handle) const;
    KlxPartCode resizeHandleHitBy(SPoint const& point) const;
    // The code of the part under a point of the view; 0 names no region.
    KlxPartCode partHitBy(SPoint const& point) const;

    // The item's cursor rectangles, rebuilt; later ones lie over earlier ones.
    void resetCursorRects();
    std::vector<CursorRect> const& cursorRects() const { return cursorRects_; }
    void addCursorRect(SRect const& rect, std::string const& cursor);
    void addResizeHandlesForMap();
    void addResizeHandlesForTimeline();

    void mouseDragged(ItemMouseEvent const& event, MapItemPart& part);

private:
    using PolicyRect = SRect (DrawingPolicy::*)(LayoutInfo const*, SRect const&) const;
    SRect rectFor(PolicyRect which) const;

    std::vector<CursorRect> cursorRects_;
};

}  // namespace weft
