/*
 * Resizes a note by writing its position and size in map units while a handle is dragged, then
 * lines the moved edges up with guides on release. The press stores the proportions and clears the
 * undo flag; the first drag registers undo before it changes anything, so a press without a drag
 * adds no undo step. Each drag writes the attributes, derives the frame from them and then updates
 * the guides that the release reads. The release must read those guides before it resets them.
 */
#include "views/map/items/MapItemPartResizeHandle.h"

#include <algorithm>
#include <cmath>

#include "actions/undo/UndoableMove.h"
#include "model/nodes/Adornment.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

// Notes other than adornments never get narrower or lower than this, in points.
constexpr double kMinimumSize = 24;

}  // namespace

// Codes run clockwise from the top-left corner, so the corners 1, 3, 5 and 7 each belong to two
// edges and the even codes to one. Code 1 moves left and top together; code 8 moves the left edge
// alone.
bool MapItemPartResizeHandle::IsLeftEdge() const {
    return Code() == 1 || Code() == 7 || Code() == 8;
}

bool MapItemPartResizeHandle::IsTopEdge() const {
    return Code() == 1 || Code() == 2 || Code() == 3;
}

bool MapItemPartResizeHandle::IsRightEdge() const {
    return Code() == 3 || Code() == 4 || Code() == 5;
}

bool MapItemPartResizeHandle::IsBottomEdge() const {
    return Code() == 5 || Code() == 6 || Code() == 7;
}

bool MapItemPartResizeHandle::MouseDown(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    hasPostedUndo_ = false;
    record->SetTracking(Code());
    if (MapCommands* commands = map->commands()) commands->setDragging(record->GetNode());
    double const width = record->GetDouble("Width");
    // A note 80 wide and 40 high gives 0.5. The 0 for a note without width avoids a division by
    // zero and switches off the Shift constraint in the drag.
    aspect_ = width > 0 ? static_cast<float>(record->GetDouble("Height") / width) : 0;
    View()->SetNeedsDisplay();
    return true;
}

// The note itself is always in the list, and is the only entry unless it is a sticky adornment.
NodeVector MapItemPartResizeHandle::Moved(LayoutInfo* record) const {
    NodeVector notes(record->GetNode());
    // A sticky adornment moves the notes on it as it changes size; undo puts them back too.
    if (auto* adornment = dynamic_cast<Adornment*>(record->GetNode());
        adornment != nullptr && adornment->IsSticky())
        adornment->NodesOnAdornment().Apply([&notes](Node* note) { notes.push_back(note); });
    return notes;
}

bool MapItemPartResizeHandle::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableMove::UndoFor(Moved(record), UndoManager(), "Resize");
    }
    SPoint const pointer = MapPoint(event);
    SPoint const position = record->GetPosition();
    // Measured from the position before it is overwritten below; reading it after the write to
    // Xpos would make the left edge's change zero.
    SPoint const d(pointer.x - position.x, pointer.y - position.y);
    record->WillResize();
    double width = record->GetDouble("Width");
    double height = record->GetDouble("Height");
    // Moving the left edge keeps the right one in place: with Xpos 10, width 50 and the pointer at
    // 4, Xpos becomes 4 and the width 50 + 6 = 56, so the right edge stays at 60. The top edge
    // works the same way.
    if (IsLeftEdge()) {
        record->SetDouble("Xpos", pointer.x);
        width -= d.x;
    }
    if (IsTopEdge()) {
        record->SetDouble("Ypos", pointer.y);
        height -= d.y;
    }
    // The opposite edge is the note's position, so the distance from it is the new size itself and
    // not a change to add.
    if (IsRightEdge()) width = d.x;
    if (IsBottomEdge()) height = d.y;
    double const scale = record->Scale();
    // The limit is in points, so it shrinks in map units as the map is enlarged: at scale 2 it is
    // 12. Adornments, and a scale of 0 that cannot be divided by, get a limit of 0, which still
    // rules out negative sizes.
    double const minimum = record->IsAdornment() || scale == 0 ? 0 : kMinimumSize / scale;
    width = std::max(width, minimum);
    height = std::max(height, minimum);
    // With Shift the height follows the width, replacing the dragged height: at a proportion of
    // 0.5, a width of 60 gives 30.
    if (event.modifiers.shift && aspect_ != 0) height = width * aspect_;
    record->SetDouble("Width", width);
    record->SetDouble("Height", height);
    // Must follow the writes above, because the frame is calculated from the stored size.
    Resized(record, *map);
    record->DidResize();
    map->updateGuides(record);
    map->resized(record->GetNode());
    return true;
}

void MapItemPartResizeHandle::Resized(LayoutInfo* record, KlxMap& map) const {
    SRect frame = map.calculateSize(record);
    frame.Offset(map.offset());
    record->SetFrame(frame);
    // The view takes whole points, rounded outward so that it covers the note: edges at 10.4 and
    // 50.2 become 10 and 51. The record keeps the exact frame.
    SRect const whole(std::floor(frame.Left()), std::floor(frame.Top()), std::ceil(frame.Right()),
                      std::ceil(frame.Bottom()));
    View()->SetFrame(whole);
    record->ResetTitleCache();
    View()->updateValues();
}

bool MapItemPartResizeHandle::MouseUp(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    hasPostedUndo_ = false;
    record->SetTracking(kNoPart);
    if (MapCommands* commands = map->commands()) commands->setDragging(nullptr);
    // A copy, so the guides are all measured against the frame as the last drag left it.
    SRect const frame = record->Frame();
    // The size changes are single precision, as stored documents expect.
    double const scale = record->Scale();
    auto const scaled = [scale](double length) {
        return scale == 0 ? 0.0f : static_cast<float>(length / scale);
    };
    double const halfMargin = View()->margin() * 0.5;
    MapGeometry* geometry = map->geometry();
    if (LayoutInfo* guide = IsLeftEdge() ? map->leftGuideFor(record) : nullptr) {
        SPoint const edge(guide->Frame().Left() + halfMargin, 0);
        record->SetDouble("Xpos", geometry != nullptr ? geometry->mapPointFor(edge).x : edge.x);
        // The width takes up the gap the left edge jumps: from 100 to a guide at 96, at scale 2,
        // it grows by 4 / 2 = 2 map units.
        record->SetDouble("Width", record->GetDouble("Width") + scaled(frame.Left() - guide->Frame().Left()));
    }
    // The position stays and only the width changes: a right edge at 200 with a guide at 206, at
    // scale 2, subtracts -3 and so adds 3.
    if (LayoutInfo* guide = IsRightEdge() ? map->rightGuideFor(record) : nullptr)
        record->SetDouble("Width",
                          record->GetDouble("Width") - scaled(frame.Right() - guide->Frame().Right()));
    if (LayoutInfo* guide = IsTopEdge() ? map->topGuideFor(record) : nullptr) {
        SPoint const edge(0, guide->Frame().Top() + halfMargin);
        record->SetDouble("Ypos", geometry != nullptr ? geometry->mapPointFor(edge).y : edge.y);
        record->SetDouble("Height", record->GetDouble("Height") + scaled(frame.Top() - guide->Frame().Top()));
    }
    if (LayoutInfo* guide = IsBottomEdge() ? map->bottomGuideFor(record) : nullptr)
        record->SetDouble("Height",
                          record->GetDouble("Height") - scaled(frame.Bottom() - guide->Frame().Bottom()));
    View()->SetNeedsDisplay();
    map->resetGuides();
    map->resized(record->GetNode());
    return true;
}

}  // namespace weft
