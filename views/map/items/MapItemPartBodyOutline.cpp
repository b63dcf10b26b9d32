/*
 * Moves rows and timeline bars under the pointer. In outlines a drag shifts just the view and
 * marks a drop part on the row beneath, kept in highlightedNode_; the release reads that mark and
 * makes the actual move. In timelines each drag event changes the note through the map at once, so
 * no drop step follows here. Both register undo once, before their first change.
 */
#include <cmath>

#include "actions/undo/UndoableTimeline.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/NodePosition.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemPartBody.h"
#include "views/map/items/MapItemView.h"

// The body part's drags in outlines and charts, which move rows before, after or into other
// rows, and in timelines, which move a note's bar.

namespace weft {

namespace {

// How far right of a row's title the pointer must be to drop into the row.
constexpr double kIntoSlack = 32;

// Grows to whole points, so that the result covers the given frame: 10.4 to 20.6 becomes 10 to 21.
SRect RoundedOutward(SRect const& frame) {
    return SRect(std::floor(frame.Left()), std::floor(frame.Top()), std::ceil(frame.Right()),
                 std::ceil(frame.Bottom()));
}

}  // namespace

void MapItemPartBody::MouseDraggedOutline(ItemMouseEvent const& event) {
    MapItemView* view = View();
    auto map = MapView();
    if (view == nullptr || map == nullptr) return;
    SPoint const point = event.location;
    SPoint const viewPoint = ViewPoint(event);
    NodeVector const selected = map->selectedNotes();
    if (!hasPostedUndo_) PostMoveUndo(selected);

    SRect frame = view->Frame();
    // The location is relative to the view, which itself moves, so each event adds just the
    // distance the pointer has strayed from the grab point.
    frame.Offset(point.x - Offset().x, point.y - Offset().y);
    frame.SetWidth(frame.Width() - 1);
    frame.SetHeight(frame.Height() - 1);
    view->SetFrame(RoundedOutward(frame));

    Node* under = map->geometry() != nullptr ? map->geometry()->nodeAtScreen(viewPoint, selected) : nullptr;
    LayoutInfo* row = map->InfoFor(under);
    // The map's null record stands for no row; it is never marked.
    if (row != nullptr && !row->IsValid()) row = nullptr;
    KlxPartCode const part = PartFor(viewPoint, row);
    // Nothing is redrawn while the pointer stays on the same part of the same row, or stays off
    // the rows.
    if (row == highlightedNode_ && (row == nullptr || part == row->HighlightedPart())) return;
    if (highlightedNode_ != nullptr) {
        highlightedNode_->SetHighlightedPart(kNoPart);
        highlightedNode_->NeedsDisplay();
    }
    highlightedNode_ = row;
    if (row != nullptr) {
        row->SetHighlightedPart(part);
        row->NeedsDisplay();
    }
}

KlxPartCode MapItemPartBody::PartFor(SPoint const& viewPoint, LayoutInfo* row) const {
    if (row == nullptr || !row->IsValid() || !NodeFacade(row->Father()).CanReceiveChildren()) return kNoPart;
    SRect const frame = row->Frame();
    // Tested before the upper and lower halves, so the right side of a receiving row means into at
    // any height. With the frame at 40 and the text at 20, x must exceed 92. Elsewhere the exact
    // middle counts as after.
    if (row->CanReceiveChildren() && viewPoint.x > frame.Left() + row->TextRect().Left() + kIntoSlack)
        return kDropIntoPart;
    return frame.Center().y > viewPoint.y ? kDropBeforePart : kDropAfterPart;
}

void MapItemPartBody::MouseUpOutline(ItemMouseEvent const&) {
    MapItemView* view = View();
    auto map = MapView();
    LayoutInfo* row = highlightedNode_;
    if (row == nullptr || map == nullptr || Info() == nullptr) return;
    row->NeedsDisplay();
    NodeVector const selected = map->selectedNotes();
    NodePosition const position(Info()->GetNode());
    switch (row->HighlightedPart()) {
        case kDropBeforePart:
            // MoveTo places notes behind a given brother, so before B in A, B, C means behind A.
            // Without an elder brother, null puts them first under the father.
            if (Node* elder = row->ElderBrother())
                position.MoveTo(NodeFacade(elder).Father(), elder, false, false, selected);
            else
                position.MoveTo(row->Father(), nullptr, false, false, selected);
            break;
        case kDropAfterPart:
            position.MoveTo(row->Father(), row->GetNode(), false, false, selected);
            break;
        case kDropIntoPart:
            if (!row->CanReceiveChildren()) break;
            // Expanded first, so the rows dropped into it can show.
            row->SetExpanded(true);
            position.MoveTo(row->GetNode(), nullptr, false, false, selected);
            map->itemHasMoved();
            if (view != nullptr) view->SetNeedsDisplay();
            break;
        default:
            break;
    }
    highlightedNode_ = nullptr;
    // The mark is cleared after the switch, which reads it to choose the move.
    row->SetHighlightedPart(kNoPart);
    map->itemHasMoved();
}

void MapItemPartBody::MouseDraggedTimeline(ItemMouseEvent const& event) {
    auto map = MapView();
    LayoutInfo* record = Info();
    if (map == nullptr || record == nullptr) return;
    if (!hasPostedUndo_) {
        // This path registers a timeline change instead of calling PostMoveUndo, so it sets the
        // flag itself.
        hasPostedUndo_ = true;
        UndoableTimeline::UndoFor(alsoDragging_, UndoManager(), TimelineStartAttribute(),
                                  TimelineEndAttribute(), "Timeline change");
    }
    record->SetTracking(kBodyPart);
    map->trackDrag(record, ViewPoint(event), Offset(), event.modifiers.shift);
    record->Changed(ChangedShape);
    map->updateGuides(record);
}

}  // namespace weft
