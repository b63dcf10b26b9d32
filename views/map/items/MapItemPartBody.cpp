/*
 * Handles a press on a note's body from mouse down to release. The press is offered to the title,
 * the subtitle, the columns, the interior notes and last the body, and the first to take it ends
 * the search. A press leaves state behind that the drag and the release use: the event, the
 * offset, a pending title edit and the remembered adornments. MouseUp undoes what MouseDown set
 * up, animation included, so each press needs its release.
 */
#include "views/map/items/MapItemPartBody.h"

#include "actions/undo/UndoableMove.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"

// The press and the release of the body part in every view type; the drags of each view type
// are in the files beside this one.

namespace weft {

MapItemPartBody::MapItemPartBody(MapItemView& view) : MapItemPart(kBodyPart, view) {}

MapItemPartBody::~MapItemPartBody() = default;

bool MapItemPartBody::MouseDown(ItemMouseEvent const& event) {
    MapItemView* view = View();
    auto map = MapView();
    // The column, child and body steps below use view, map and record without testing them again;
    // they depend on this check.
    if (view == nullptr || map == nullptr || Info() == nullptr) return false;
    currentEvent_ = event;
    hasPostedUndo_ = false;
    SPoint const point = event.location;
    clickPos_ = point;
    // Animation stays off for the whole drag; MouseUp turns it on again.
    map->dontAnimate(true);
    SRect const body = view->bodyRect();
    // The offset is measured from the body's corner: with the body at (4, 4), a press at (30, 20)
    // gives (26, 16). A press outside the body gives zero.
    SetOffset(body.HitBy(point) ? SPoint(point.x - body.Left(), point.y - body.Top()) : SPoint());

    if (MouseDownOnTitle(point)) {
        ItemField* name = view->name();
        // A title already being edited takes the click itself. A double click without Command
        // starts editing at once. Otherwise the press may become an edit, a selection or a drag,
        // so the timer is armed, unless Shift is held, and the body handles the press as well.
        if (view->editingName()) {
            name->Begin();
            view->updateInsertionPointColor(name);
        } else if (event.clickCount == 2 && !event.modifiers.command) {
            // The first click of the pair may have armed the timer; left alone, it would start the
            // editor a second time.
            CancelTitleTimer();
            view->updateTitleForEditing();
            name->Begin();
        } else {
            if (!event.modifiers.shift) ArmTitleTimer();
            MouseDownOnBody(point, event);
        }
        return true;
    }
    // A hit has already begun the subtitle's editing inside the test. A double click goes no
    // further, so it does not zoom in as one on the body would.
    if (MouseDownOnSubtitle(point)) {
        if (view->editingSubtitle()) {
            view->subtitle()->Begin();
            view->updateInsertionPointColor(view->subtitle());
        } else if (event.clickCount != 2) {
            MouseDownOnBody(point, event);
        }
        return true;
    }
    // The order matters: a column or an interior note that takes the press keeps it from the body,
    // which would otherwise select the note and bring it to the front.
    return MouseDownOnColumn(point, event) || MouseDownOnChild(point) || MouseDownOnBody(point, event);
}

// The title edit waits on the map's clock; letting the pending edit go cancels it, so a part
// dropped meanwhile is never called.
void MapItemPartBody::ArmTitleTimer() {
    auto map = MapView();
    if (map == nullptr || !map->services().clock) return;
    // The clock's callback holds only a weak pointer, so timer_ is the sole owner. Assigning a new
    // pending edit therefore also cancels an earlier one.
    timer_ = std::make_shared<PendingEdit>(PendingEdit{this});
    map->services().clock->schedule(kTitleEditDelay, [pending = std::weak_ptr<PendingEdit>(timer_)] {
        if (auto edit = pending.lock()) edit->part->ActivateEditor();
    });
}

void MapItemPartBody::CancelTitleTimer() {
    timer_.reset();
}

void MapItemPartBody::ActivateEditor() {
    timer_.reset();
    MapItemView* view = View();
    if (view == nullptr || view->name() == nullptr) return;
    // The plain name has to be in the field before editing begins, since the displayed title may
    // differ from it.
    view->updateTitleForEditing();
    view->name()->Begin();
}

bool MapItemPartBody::MouseDownOnTitle(SPoint const& point) const {
    MapItemView* view = View();
    return view != nullptr && view->name() != nullptr && view->name()->Frame().HitBy(point);
}

// More than a test: a hit also begins editing. On an unselected note it answers false, so the
// first click goes on to the later steps and can select the note.
bool MapItemPartBody::MouseDownOnSubtitle(SPoint const& point) {
    MapItemView* view = View();
    ItemField* subtitle = view != nullptr ? view->subtitle() : nullptr;
    if (subtitle == nullptr || !subtitle->Shown() || !Info()->IsSelected() || !subtitle->Frame().HitBy(point))
        return false;
    subtitle->Begin();
    return true;
}

bool MapItemPartBody::MouseDownOnColumn(SPoint const& point, ItemMouseEvent const& event) {
    MapItemView* view = View();
    auto map = MapView();
    LayoutInfo* record = Info();
    ViewState* state = view->viewState();
    DrawingPolicy* policy = view->drawingPolicy();
    if (state == nullptr || policy == nullptr || !state->hasColumns()) return false;
    int column = 0;
    // Columns count from 1, so 0 can mean that none was hit; the loop stops at the first hit.
    for (int n = 1; n <= map->columnCount() && column == 0; ++n)
        if (policy->ColumnRect(record, view->bodyRect(), n).HitBy(point)) column = n;
    if (column == 0) return false;
    // The first click on an unselected note only selects it. A later one opens the cell, unless
    // columns are being edited and this one already has its view.
    if (!record->IsSelected()) {
        Select(event);
    } else if (!view->editingColumn() || record->GetColumnView(column) == nullptr) {
        view->editColumn(column);
    }
    // A cell being edited takes its own clicks.
    return true;
}

double MapItemPartBody::InteriorScaleOf(NodeFacade const& note) {
    double const scale = note.GetDouble("InteriorScale");
    // A scale of 0 counts as 1, because MouseDownOnChild divides by the result.
    return scale != 0 ? scale : 1;
}

bool MapItemPartBody::MouseDownOnChild(SPoint const& point) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (Code() != kBodyPart || record->IsTransparent("Color")) return false;
    // Turns the container's interior scroll into view distances: a scale of 2 with an interior
    // scale of 0.5 gives 4, so a scroll of 10 moves the point by 40. The title bar's height is
    // then taken off, as the interior starts below it.
    double const scale = record->Scale() / InteriorScaleOf(*record);
    SPoint const at(point.x + record->GetDouble("MapScrollX") * scale,
                    point.y + record->GetDouble("MapScrollY") * scale - View()->titleBarRect().Height());
    LayoutInfo* found = nullptr;
    record->AnyChild([&](Node* child) {
        LayoutInfo* interior = map->InfoFor(child);
        if (interior == nullptr || !interior->IsValid() || interior->IsAdornment() ||
            !interior->Frame().HitBy(at))
            return false;
        found = interior;
        return true;
    });
    // Set even when nothing was found, so a child from an earlier press does not linger.
    SetActiveChild(found);
    return found != nullptr;
}

bool MapItemPartBody::MouseDownOnBody(SPoint const& point, ItemMouseEvent const& event) {
    MapItemView* view = View();
    LayoutInfo* record = Info();
    if (!view->bodyRect().HitBy(point)) return false;
    MapCommands* commands = view->commands();
    if (event.clickCount == 2) {
        // A double click on an adornment is the map's: declining it leaves the press there.
        if (record->IsAdornment()) {
            if (commands != nullptr) commands->setDragging(nullptr);
            return false;
        }
        view->zoomIn();
        return true;
    }
    if (commands != nullptr) commands->displayHoverExpressionFor(record);
    // Selecting comes before the lock test: a locked note can be selected, but the press is then
    // declined and no drag is prepared.
    Select(event);
    if (record->IsLocked()) return false;
    // Noted before the drag can move anything, since the arrival actions at the release compare
    // with it. MouseUp clears it.
    NodePosition(record->GetNode()).RememberOldAdornments();
    record->BringToFront();
    FindOtherDraggedNotes();
    return true;
}

bool MapItemPartBody::MouseDragged(ItemMouseEvent const& event) {
    currentEvent_ = event;
    // A press that turns into a drag is no longer a click on the title, so the pending edit must
    // not open in the middle of it.
    CancelTitleTimer();
    MapItemView* view = View();
    if (view == nullptr) return false;
    if (MapItemGeometry* geometry = view->geometry()) geometry->mouseDragged(event, *this);
    // Scrolling comes after the part has moved, and takes the pointer in the map view's
    // coordinates.
    if (auto map = MapView()) map->autoscroll(ViewPoint(event));
    return true;
}

bool MapItemPartBody::MouseUp(ItemMouseEvent const& event) {
    currentEvent_ = event;
    CancelTitleTimer();
    MapItemView* view = View();
    auto map = MapView();
    if (view == nullptr || map == nullptr) return false;
    map->dontAnimate(false);
    if (MapCommands* commands = view->commands()) commands->setDragging(nullptr);
    // The release's move may give the item back, and with it the record.
    LayoutInfo const* const pressed = Info();
    // The node is fetched before doMouseUp, because the record may not outlast that call.
    // Everything after it works from the node.
    Node* const dragged = pressed != nullptr ? pressed->GetNode() : nullptr;
    // The item view drops its dragged part itself once this returns.
    view->doMouseUp(event, this);
    // Only after the release's move and its arrival actions, which skip the adornments the
    // notes started on.
    if (dragged != nullptr) NodePosition(dragged).ClearOldAdornments();
    for (Node* note : alsoDragging_) NodePosition(note).ClearOldAdornments();
    alsoDragging_.clear();
    // Only a note with a record can have been shown as a container: looking, never making one,
    // spares a crowded map a record for every note at each click.
    NodeFacade(map->parent()).AnyChild([&map](Node* child) {
        LayoutInfo* record = map->GetLayout().Find(child);
        if (record == nullptr || !record->IsValid() || !record->BeContainer()) return false;
        // The callback answers false after this as well, so the walk goes on and resets the other
        // containers too.
        record->BeContainer(false);
        record->NeedsDisplay();
        return false;
    });
    // The record is looked up afresh, and only found, never made: the one from before the release
    // may be gone.
    if (LayoutInfo* record = dragged != nullptr ? map->GetLayout().Find(dragged) : nullptr)
        record->SetTracking(kNoPart);
    view->SetNeedsDisplay();
    map->resetGuides();
    map->endDrag();
    return true;
}

void MapItemPartBody::DidPromote() {
    LayoutInfo* record = Info();
    if (record == nullptr) return;
    double const scale = record->Scale();
    // The old offset belonged to the place inside the container. From now on the pointer holds the
    // note by its middle: a width of 10 at a scale of 20 is 200 across, so the offset is 100.
    SetOffset(SPoint(record->GetDouble("Width") * scale * 0.5, record->GetDouble("Height") * scale * 0.5));
    CancelTitleTimer();
}

void MapItemPartBody::PostMoveUndo(NodeVector const& notes) {
    // Marks this press as having posted its undo; the next MouseDown clears the mark.
    hasPostedUndo_ = true;
    UndoableMove::UndoFor(notes, UndoManager(), "Move");
}

}  // namespace weft
