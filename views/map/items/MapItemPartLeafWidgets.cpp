/*
 * Turns presses, drags and releases on a leaf note's widgets, and on the summary table widget,
 * into attribute changes or an editor call. The shared base marks the pressed widget through the
 * tracking code in the layout record, which a press sets and a release clears. The direction and
 * summary table widgets act on a release over their rectangle, while the other two write
 * attributes during the drag and register undo before their first write. Without a layout record
 * the handlers change nothing.
 */
#include "views/map/items/MapItemPartLeafWidgets.h"

#include <algorithm>

#include "actions/undo/UndoableAttributeBundle.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

// The leaf's base and tip move one unit for this many points of drag.
constexpr double kLeafShapeSpan = 20;
// Base is 0 this many points in from the body's left edge, and 1 a further kLeafShapeSpan points
// along, at 30.
constexpr double kLeafShapeInset = 10;

}  // namespace

bool MapItemPartButton::MouseDown(ItemMouseEvent const&) {
    if (LayoutInfo* record = Info()) {
        record->SetTracking(Code());
        View()->SetNeedsDisplay();
    }
    return true;
}

// Compares the wanted state with the tracking code first, so a redraw is asked for when the
// pointer crosses the widget's edge and not on each move.
void MapItemPartButton::TrackInside(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return;
    bool const inside = Inside(event);
    if (inside == (record->Tracking() != kNoPart)) return;
    record->SetTracking(inside ? Code() : kNoPart);
    View()->SetNeedsDisplay();
}

void MapItemPartButton::Release() {
    if (LayoutInfo* record = Info()) {
        record->SetTracking(kNoPart);
        View()->SetNeedsDisplay();
    }
}

// The drags here use only the height: a frame 88 high with a margin of 8 gives a body 80 high.
SRect MapItemPartButton::Body() const {
    SRect body = View()->Frame();
    double const half = Margin() * 0.5;
    body.Inset(half, half);
    return body;
}

SRect MapItemPartLeafDirectionWidget::ActiveRect() const {
    return Geometry() != nullptr ? Geometry()->leafDirectionWidgetRect() : SRect();
}

bool MapItemPartLeafDirectionWidget::MouseDragged(ItemMouseEvent const& event) {
    TrackInside(event);
    return true;
}

bool MapItemPartLeafDirectionWidget::MouseUp(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return false;
    if (Inside(event)) {
        // Registered before the toggle, while the attribute still holds the value to return to. A
        // release elsewhere skips both but still clears the pressed look.
        UndoableAttribute::UndoFor(NodeVector(record->GetNode()), UndoManager(), attribute_,
                                   "Change Direction");
        record->ToggleBoolean(attribute_);
    }
    Release();
    return false;
}

SRect MapItemPartLeafShapeWidget::ActiveRect() const {
    return Geometry() != nullptr ? Geometry()->leafShapeWidgetRect() : SRect();
}

bool MapItemPartLeafShapeWidget::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableLeafShape::UndoFor(NodeVector(record->GetNode()), UndoManager(), "Reshape");
    }
    double const half = Margin() * 0.5;
    SPoint const p = event.location;
    // With a margin of 8, x = 24 gives (24 - 14) / 20 = 0.5. Tip counts down from the body's lower
    // edge: for a body 80 high, y = 94 gives (94 - 84) / 20 = 0.5. Beyond either end the clamp
    // holds 0 or 1.
    float const base = static_cast<float>((p.x - (kLeafShapeInset + half)) / kLeafShapeSpan);
    float const tip = static_cast<float>((p.y - (Body().Height() + half)) / kLeafShapeSpan);
    record->SetDouble("Base", std::clamp(base, 0.0f, 1.0f));
    record->SetDouble("Tip", std::clamp(tip, 0.0f, 1.0f));
    View()->SetNeedsDisplay();
    return true;
}

bool MapItemPartLeafShapeWidget::MouseUp(ItemMouseEvent const&) {
    Release();
    return false;
}

SRect MapItemPartLeafWidget::ActiveRect() const {
    return Geometry() != nullptr ? Geometry()->leafWidgetRect() : SRect();
}

bool MapItemPartLeafWidget::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableAttribute::UndoFor(NodeVector(record->GetNode()), UndoManager(), attribute_, "Reshape");
    }
    double const height = Body().Height();
    // A body without height has no middle to bend from.
    if (height > 0) {
        // For a body 80 high and a margin of 8, y = 4 gives -1, y = 44 gives 0 and y = 64 gives
        // 0.5. A pointer beyond the body is clamped to the nearer end.
        float const bend = static_cast<float>((event.location.y - Margin() * 0.5) * 2 / height - 1);
        record->SetDouble(attribute_, std::clamp(bend, -1.0f, 1.0f));
    }
    View()->SetNeedsDisplay();
    return true;
}

bool MapItemPartLeafWidget::MouseUp(ItemMouseEvent const&) {
    Release();
    return false;
}

SRect MapItemPartSummaryTableWidget::ActiveRect() const {
    return Geometry() != nullptr ? Geometry()->summaryTableWidgetRect() : SRect();
}

bool MapItemPartSummaryTableWidget::MouseDragged(ItemMouseEvent const& event) {
    TrackInside(event);
    return true;
}

bool MapItemPartSummaryTableWidget::MouseUp(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    // Cleared before the editor is asked for, so the widget no longer counts as pressed by then.
    // Inside reads the geometry and the event, not the tracking code, so the test below still
    // holds.
    Release();
    if (Inside(event) && map->commands() != nullptr) map->commands()->editSummaryTable(record->GetNode());
    return true;
}

}  // namespace weft
