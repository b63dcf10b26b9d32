/*
 * Works out the areas of one note's item and puts them to two uses: finding the part under a point
 * and listing the cursor areas. Part rectangles come from the drawing policy by way of rectFor,
 * which takes a pointer to the policy method to call. They are computed anew at each call, so they
 * follow changes of record and bounds; the cursor list is the one thing kept, and it goes stale
 * until resetCursorRects runs again. Drags pass through here from the pressed part to the policy.
 */
#include "views/map/items/MapItemGeometry.h"

#include "views/framework/DrawingPolicy.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

// The handle slack widens the rectangles resizeHandleRect gives, and with them the cursor areas;
// handle hits are decided by the policy without it. The expand slack counts only in partHitBy.
constexpr double kHandleSlack = 3;
constexpr double kExpandSlack = 3;

// The cursor theme's names.
constexpr char kArrow[] = "default";
constexpr char kResizeUp[] = "n-resize";
constexpr char kResizeDown[] = "s-resize";
constexpr char kResizeLeft[] = "w-resize";
constexpr char kResizeRight[] = "e-resize";
constexpr char kUpDown[] = "ns-resize";
constexpr char kCrosshair[] = "crosshair";

// A part the item lacks stays without area.
SRect Grown(SRect rect, double by) {
    // Inflating a rectangle of no size by 3 would make it 6 by 6, and a part the item lacks would
    // start to take clicks.
    if (!rect.IsEmpty()) rect.Inflate(by, by);
    return rect;
}

// An empty rectangle holds no point, not even its own corner.
bool Holds(SRect const& rect, SPoint const& point) {
    return !rect.IsEmpty() && rect.HitBy(point);
}

}  // namespace

SRect MapItemGeometry::bodyRect() const {
    SRect body = bounds();
    // Half the margin goes from each side: with a margin of 8, bounds of 100 by 50 leave a body of
    // 92 by 42.
    body.Inset(margin() / 2, margin() / 2);
    return body;
}

SRect MapItemGeometry::bodyFrame() const {
    SRect body = frame();
    body.Inset(margin() / 2, margin() / 2);
    return body;
}

// Calls the policy method it is given with the record and the body rectangle. Only the policy is
// tested here; the record is passed on as it is, null included.
SRect MapItemGeometry::rectFor(PolicyRect which) const {
    DrawingPolicy* policy = drawingPolicy();
    if (policy == nullptr) return SRect();
    return (policy->*which)(info(), bodyRect());
}

SRect MapItemGeometry::titleRect() const {
    return rectFor(&DrawingPolicy::TitleRect);
}
SRect MapItemGeometry::titleBarRect() const {
    return rectFor(&DrawingPolicy::TitleBarRect);
}
SRect MapItemGeometry::titleBarAdjustRect() const {
    return rectFor(&DrawingPolicy::TitleBarAdjustRect);
}
SRect MapItemGeometry::captionRect() const {
    return rectFor(&DrawingPolicy::CaptionRect);
}
SRect MapItemGeometry::linkWidgetRect() const {
    return rectFor(&DrawingPolicy::LinkWidgetRect);
}
SRect MapItemGeometry::expandWidgetRect() const {
    return rectFor(&DrawingPolicy::WidgetRect);
}
SRect MapItemGeometry::summaryTableWidgetRect() const {
    return rectFor(&DrawingPolicy::SummaryTableWidgetRect);
}
SRect MapItemGeometry::badgeRect() const {
    return rectFor(&DrawingPolicy::BadgeRect);
}
SRect MapItemGeometry::iconRect() const {
    return rectFor(&DrawingPolicy::IconRect);
}
SRect MapItemGeometry::checkboxRect() const {
    return rectFor(&DrawingPolicy::CheckboxRect);
}
SRect MapItemGeometry::leafWidgetRect() const {
    return rectFor(&DrawingPolicy::GetLeafWidgetRect);
}
SRect MapItemGeometry::leafShapeWidgetRect() const {
    return rectFor(&DrawingPolicy::GetLeafShapeWidgetRect);
}
SRect MapItemGeometry::leafDirectionWidgetRect() const {
    return rectFor(&DrawingPolicy::GetLeafDirectionWidgetRect);
}
SRect MapItemGeometry::prototypeTabRect() const {
    return rectFor(&DrawingPolicy::PrototypeRect);
}
SRect MapItemGeometry::lockWidgetRect() const {
    return rectFor(&DrawingPolicy::GetLockWidgetRect);
}
SRect MapItemGeometry::stickyWidgetRect() const {
    return rectFor(&DrawingPolicy::GetStickyWidgetRect);
}
SRect MapItemGeometry::gridWidgetRect() const {
    return rectFor(&DrawingPolicy::GetGridWidgetRect);
}

SRect MapItemGeometry::resizeHandleRect(KlxPartCode handle) const {
    DrawingPolicy* policy = drawingPolicy();
    if (policy == nullptr || info() == nullptr) return SRect();
    return Grown(policy->ResizeHandleRect(info(), handle), kHandleSlack);
}

KlxPartCode MapItemGeometry::resizeHandleHitBy(SPoint const& point) const {
    DrawingPolicy* policy = drawingPolicy();
    // 0 is the "no handle" answer, on which partHitBy goes on to the other parts.
    if (policy == nullptr || info() == nullptr) return 0;
    return policy->ResizeHandleHitBy(info(), point);
}

// The tests run from the most specific part to the least, and the first hit wins: a point on both
// the badge and the title bar gives 27, not 12. Moving a test changes which part takes the click
// wherever two rectangles overlap.
KlxPartCode MapItemGeometry::partHitBy(SPoint const& point) const {
    if (KlxPartCode handle = resizeHandleHitBy(point)) return handle;
    if (Holds(Grown(expandWidgetRect(), kExpandSlack), point)) return 14;
    if (Holds(badgeRect(), point)) return 27;
    if (Holds(iconRect(), point)) return 24;
    if (Holds(checkboxRect(), point)) return 39;
    // On an unselected note these widgets are passed over, so a click at their place can only fall
    // to the title bar or to none.
    if (info() != nullptr && info()->IsSelected()) {
        // The widgets a selected note shows, in the order they win over one another.
        static constexpr struct {
            SRect (MapItemGeometry::*rect)() const;
            KlxPartCode code;
        } kWidgets[] = {
            {&MapItemGeometry::linkWidgetRect, 19},
            {&MapItemGeometry::titleBarAdjustRect, 29},
            {&MapItemGeometry::prototypeTabRect, 30},
            {&MapItemGeometry::lockWidgetRect, 31},
            {&MapItemGeometry::stickyWidgetRect, 32},
            {&MapItemGeometry::gridWidgetRect, 33},
            {&MapItemGeometry::summaryTableWidgetRect, 38},
            {&MapItemGeometry::leafDirectionWidgetRect, 36},
            {&MapItemGeometry::leafWidgetRect, 34},
            {&MapItemGeometry::leafShapeWidgetRect, 35},
            {&MapItemGeometry::captionRect, 37},
        };
        // The place in the table decides, not the size of the code: where the direction widget
        // overlaps the leaf widget, 36 wins over 34. Each rectangle is computed only when its turn
        // comes.
        for (auto const& widget : kWidgets)
            if (Holds((this->*widget.rect)(), point)) return widget.code;
    }
    // Last, so that whatever lies on the title bar is found before the bar itself. A point on the
    // plain body gives 0, not the body's code 11.
    if (Holds(titleBarRect(), point)) return 12;
    return 0;
}

void MapItemGeometry::addCursorRect(SRect const& rect, std::string const& cursor) {
    cursorRects_.push_back({rect, cursor});
}

// Does nothing unless the policy is a map's, so resetCursorRects can call it for any view type.
void MapItemGeometry::addResizeHandlesForMap() {
    DrawingPolicy* policy = drawingPolicy();
    if (policy == nullptr || !policy->IsMap()) return;
    static constexpr struct {
        KlxPartCode handle;
        char const* cursor;
    } kHandles[] = {{1, "nw-resize"}, {2, kResizeUp},   {3, "ne-resize"}, {4, kResizeRight},
                    {5, "se-resize"}, {6, kResizeDown}, {7, "sw-resize"}, {8, kResizeLeft}};
    // Codes 1 to 8 run clockwise from the top left corner, so odd codes are corners and even codes
    // are sides.
    for (auto const& handle : kHandles) addCursorRect(resizeHandleRect(handle.handle), handle.cursor);
}

void MapItemGeometry::addResizeHandlesForTimeline() {
    DrawingPolicy* policy = drawingPolicy();
    if (policy == nullptr || !policy->IsTimeline()) return;
    // 110 and 111 are the codes of the timeline's start and end parts.
    addCursorRect(resizeHandleRect(110), kResizeLeft);
    addCursorRect(resizeHandleRect(111), kResizeRight);
}

// Starts from an empty list, so repeated calls do not pile up areas. The body's plain arrow goes
// in first because later areas lie over it. A record not in use gets no areas at all, and an
// unselected note gets the arrow alone.
void MapItemGeometry::resetCursorRects() {
    cursorRects_.clear();
    LayoutInfo* record = info();
    if (record == nullptr || !record->InUse()) return;
    addCursorRect(bodyRect(), kArrow);
    if (!record->IsSelected()) return;
    addResizeHandlesForMap();
    addResizeHandlesForTimeline();
    auto addUnlessEmpty = [this](SRect const& rect, char const* cursor) {
        if (!rect.IsEmpty()) addCursorRect(rect, cursor);
    };
    addUnlessEmpty(leafWidgetRect(), kUpDown);
    addUnlessEmpty(leafShapeWidgetRect(), kCrosshair);
    addUnlessEmpty(leafDirectionWidgetRect(), kArrow);
    addUnlessEmpty(linkWidgetRect(), kArrow);
    addUnlessEmpty(summaryTableWidgetRect(), kArrow);
    addUnlessEmpty(prototypeTabRect(), kArrow);
    // An agent's title bar lies at the bottom of the note.
    addUnlessEmpty(titleBarAdjustRect(), record->IsAgent() ? kResizeUp : kResizeDown);
}

void MapItemGeometry::mouseDragged(ItemMouseEvent const& event, MapItemPart& part) {
    // The policy picks which of the part's drag methods suits the view type. Without a policy the
    // drag is dropped.
    if (DrawingPolicy* policy = drawingPolicy()) policy->MouseDragged(event, part);
}

}  // namespace weft
