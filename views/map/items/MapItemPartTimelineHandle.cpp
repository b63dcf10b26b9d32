#include "views/map/items/MapItemPartTimelineHandle.h"

#include "actions/undo/UndoableMove.h"
#include "actions/undo/UndoableTimeline.h"
#include "model/changes/ChangeBits.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

double MapItemPartTimelineHandle::Margin() const {
    auto map = MapView();
    return map != nullptr ? map->layoutMargin() : 0;
}

bool MapItemPartTimelineHandle::MouseDown(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    hasPostedUndo_ = false;
    record->SetTracking(Code());
    if (MapCommands* commands = map->commands()) commands->setDragging(record->GetNode());
    View()->SetNeedsDisplay();
    double const half = Margin() * 0.5;
    double const edge = IsLeftEdge() ? half : View()->Bounds().Right() - half;
    SetOffset(SPoint(event.location.x - edge, 0));
    return true;
}

bool MapItemPartTimelineHandle::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        NodeVector const notes(record->GetNode());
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
