/*
 * Changes a note's start or end date by dragging one end of its timeline bar. The press records
 * how far the pointer is from that end, and each drag passes the pointer and this offset to the
 * map, which does the date tracking. Undo is registered once, before the first change, and the
 * release clears the drag state and the guides.
 */
#include "views/map/items/MapItemPartTimelineHandle.h"

#include "actions/undo/UndoableMove.h"
#include "actions/undo/UndoableTimeline.h"
#include "model/changes/ChangeBits.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

bool MapItemPartTimelineHandle::MouseDown(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    hasPostedUndo_ = false;
    record->SetTracking(Code());
    if (MapCommands* commands = map->commands()) commands->setDragging(record->GetNode());
    View()->SetNeedsDisplay();
    // The offset keeps the dragged date where the press was: the pointer plus it is the start's
    // x, the pointer less it the end's, so a drag that comes back writes back the dates it read.
    double const pressed = ViewPoint(event).x;
    double const start = record->TimelineX();
    // With the start at 100, a press at 103 stores -3, and 103 + (-3) gives 100 again. For an end
    // at 100 + 50 = 150, a press at 148 stores -2, and 148 - (-2) gives 150.
    SetOffset(SPoint(IsLeftEdge() ? start - pressed : pressed - (start + record->TimelineSpanWidth()), 0));
    return true;
}

bool MapItemPartTimelineHandle::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        NodeVector const notes(record->GetNode());
        // The kind of undo follows the map's layout: a timeline registers the start and end
        // attributes by name, any other layout a move.
        if (map->isTimeline())
            UndoableTimeline::UndoFor(notes, UndoManager(), TimelineStartAttribute(), TimelineEndAttribute(),
                                      "Adjust Timeline");
        else
            UndoableMove::UndoFor(notes, UndoManager(), "Resize");
    }
    SPoint const local = ViewPoint(event);
    if (IsLeftEdge())
        map->trackStartDate(record, local, Offset());
    else
        map->trackEndDate(record, local, Offset());
    // Reported after the date is tracked, and before the guides are worked out from the record.
    record->Changed(ChangedShape);
    map->updateGuides(record);
    return true;
}

bool MapItemPartTimelineHandle::MouseUp(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    hasPostedUndo_ = false;
    record->SetTracking(kNoPart);
    if (MapCommands* commands = map->commands()) commands->setDragging(nullptr);
    View()->SetNeedsDisplay();
    map->resetGuides();
    return true;
}

}  // namespace weft
