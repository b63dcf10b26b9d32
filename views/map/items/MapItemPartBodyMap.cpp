/*
 * Carries a map drag from its first move to the release. MouseDraggedMap pans, promotes a child or
 * posts moves for the note and alsoDragging_, and marks a possible container in the map's
 * highlighter. MouseUpMap reads that mark back to choose between DropOn and SnapToGuides, then has
 * Arrived report the result. Offset() is the grab point in view points, so it must be divided by
 * the record's scale to reach map units. The view's hasMoved flag tells the release whether a move
 * was posted.
 */
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "actions/bundles/BundleMoveAction.h"
#include "actions/undo/UndoableMove.h"
#include "model/changes/StChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/AnimationContext.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemPartBody.h"
#include "views/map/items/MapItemView.h"

// The body part's drags and release in a map: moving notes with what sticky notes carry,
// dropping into containers, snapping to the guides, panning a container's interior and
// dragging an interior note out.

namespace weft {

namespace {

// Each edge rounds by itself, so the size can change: edges at 10.4 and 20.6 become 10 and 21, a
// width of 11.
SRect RoundedToWholePoints(SRect const& frame) {
    return SRect(std::round(frame.Left()), std::round(frame.Top()), std::round(frame.Right()),
                 std::round(frame.Bottom()));
}

}  // namespace

void MapItemPartBody::MouseDraggedMap(ItemMouseEvent const& event) {
    MapItemView* view = View();
    auto map = MapView();
    LayoutInfo* record = Info();
    if (view == nullptr || map == nullptr || record == nullptr) return;
    SPoint const point = event.location;
    if (ActiveChild() != nullptr) {
        PromoteChild(ActiveChild(), MapPoint(event));
        return;
    }
    if (Code() == kBodyPart) {
        // Turns view points into interior units. With an interior scale of 4 and a record scale of
        // 2 the factor is 2, so dragging 10 points right lowers MapScrollX by 20. clickPos_ then
        // advances, so the next event adds just its own distance.
        double const perPoint = InteriorScaleOf(*record) / record->Scale();
        record->SetDouble("MapScrollX", record->GetDouble("MapScrollX") - (point.x - clickPos_.x) * perPoint);
        record->SetDouble("MapScrollY", record->GetDouble("MapScrollY") - (point.y - clickPos_.y) * perPoint);
        clickPos_ = point;
        return;
    }
    if (Code() != kTitleBarPart || record->IsLocked()) return;
    Node* note = record->GetNode();
    StChanges batch(note);
    SPoint const mapPoint = MapPoint(event);
    Node* container = map->geometry() != nullptr
                          ? map->geometry()->potentialContainerAt(mapPoint, NodeVector(note))
                          : nullptr;
    // MouseUpMap takes its drop target from this highlight; an adornment's drag sets none here.
    if (!record->IsAdornment()) map->highlighter()->highlight(container, kDropAfterPart);
    double const scale = record->Scale();
    // Keeps the grabbed spot under the pointer: an offset of 10 at scale 2 is 5 map units, so a
    // pointer at map x 50 puts the note at 45.
    SPoint const position(mapPoint.x - Offset().x / scale, mapPoint.y - Offset().y / scale);
    // Undo is registered before the first move is posted, while the notes still stand at their old
    // places.
    if (!hasPostedUndo_) PostMoveUndo(alsoDragging_);
    record->PostAction(std::make_unique<BundleMoveAction>(note, alsoDragging_, record->Father(),
                                                          record->ElderBrother(), position.x, position.y));
    view->setHasMoved(true);
    map->updateGuides(record);
}

void MapItemPartBody::FindOtherDraggedNotes() {
    alsoDragging_ = AddSticky(Info()->GetSelectedCells().Unlocked());
    // Arrived reads these back as OldAdornments once the notes have left, so they must be
    // remembered before the first move.
    for (Node* note : alsoDragging_) NodePosition(note).RememberOldAdornments();
}

// A worklist, not recursion: chains of sticky notes are as long as a map makes them, and a
// note already gathered is never looked at again, so cycles end.
NodeVector MapItemPartBody::AddSticky(NodeVector const& notes) const {
    auto map = MapView();
    NodeVector gathered;
    if (map == nullptr) return notes;
    std::unordered_set<Node const*> seen;
    std::vector<Node*> carriers;
    auto gather = [&](Node* note) {
        if (!seen.insert(note).second) return;
        gathered.Add(note);
        if (NodeFacade(note).IsSticky()) carriers.push_back(note);
    };
    for (Node* note : notes) gather(note);
    // Half the margin comes off each side of both frames, so notes that meet only in their margins
    // do not overlap. With a margin of 8, spans of 0 to 100 and 94 to 200 shrink to 4 to 96 and 98
    // to 196, and nothing is carried.
    double const half = Margin() / 2;
    while (!carriers.empty()) {
        Node* sticky = carriers.back();
        carriers.pop_back();
        LayoutInfo* record = map->InfoFor(sticky);
        if (record == nullptr || !record->IsValid()) continue;
        SRect catchRect = record->Frame();
        catchRect.Inset(half, half);
        int stickyOrder = -1;
        map->GetLayout().MakeNear(catchRect);
        // The frames first: most records lie elsewhere, and asking a note costs more.
        map->GetLayout().ApplyToAll([&](LayoutInfo* other) {
            if (other->Inside()) return;
            SRect frame = other->Frame();
            frame.Inset(half, half);
            if (!frame.Overlaps(catchRect) || !other->IsValid()) return;
            Node* note = other->GetNode();
            if (note == sticky || seen.count(note) != 0) return;
            if (other->IsAdornment()) {
                // Only adornments below the sticky note in sibling order ride on it.
                if (stickyOrder < 0) stickyOrder = NodePosition(sticky).SiblingOrder();
                // A refused adornment is not entered in seen, so another sticky note can still
                // take it. A sticky note at order 5 carries an adornment at 3 but not one at 7; an
                // overlapping sticky note at 9 can.
                if (NodePosition(note).SiblingOrder() >= stickyOrder) return;
            }
            gather(note);
        });
    }
    return gathered;
}

// True ends MouseUpMap before any drop or snap. Panning leaves hasMoved alone, so a pan by the
// body part ends here too, while the title bar part goes on.
bool MapItemPartBody::MouseUpOnChild() const {
    MapItemView* view = View();
    return view != nullptr && !view->hasMoved() && Code() != kTitleBarPart;
}

void MapItemPartBody::MouseUpMap(ItemMouseEvent const& event) {
    auto map = MapView();
    LayoutInfo* record = Info();
    if (map == nullptr || record == nullptr) return;
    SPoint const viewPoint = ViewPoint(event);
    if (MouseUpOnChild()) return;
    Node* target = map->highlighter()->note();
    NodeFacade const container(target);
    SPoint scroll;
    if (target != nullptr) {
        // The inverse of the pan factor, from interior units to view points: a MapScrollX of 20
        // with record scale 2 and interior scale 4 gives 10 points.
        double const scale = record->Scale() / InteriorScaleOf(container);
        scroll = SPoint(container.GetDouble("MapScrollX") * scale, container.GetDouble("MapScrollY") * scale);
    }
    bool const moved = View() != nullptr && View()->hasMoved();
    bool const into = target != nullptr && container.Valid() && container.CanReceiveChildren();
    // The move may give the item back, and with it the record, before it returns.
    Node* const dragged = record->GetNode();
    if (into)
        DropOn(target, SPoint(viewPoint.x + scroll.x, viewPoint.y + scroll.y));
    else
        SnapToGuides(viewPoint);
    map->highlighter()->remove();
    if (moved) Arrived(dragged, into);
}

// Once, where the notes came to rest: what they pass over on the way runs nothing.
void MapItemPartBody::Arrived(Node* dragged, bool newFather) {
    NodeVector moved = alsoDragging_;
    if (!moved.Has(dragged)) moved.Add(dragged);
    for (Node* note : moved) {
        NodePosition const position(note);
        position.JustMoved(newFather, position.OldAdornments());
    }
}

void MapItemPartBody::DropOn(Node* container, SPoint viewPoint) {
    auto map = MapView();
    LayoutInfo* record = Info();
    NodeFacade const receiver(container);
    double const interior = InteriorScaleOf(receiver);
    // The interior scale divided out here is multiplied back in by units below, so the offset ends
    // up divided by the record's scale alone. With interior scale 4 and record scale 2, an offset
    // of 12 becomes 3, then 6.
    viewPoint = SPoint(viewPoint.x - Offset().x / interior, viewPoint.y - Offset().y / interior);
    LayoutInfo* receiverRecord = map->InfoFor(container);
    SRect const frame = receiverRecord->Frame();
    // The earlier setting is put back at the end, so a suspension already in force outlasts the
    // drop.
    bool const suspended = map->suspendAnimation();
    map->setSuspendAnimation(true);
    map->select(container);
    double const scale = record->Scale();
    double const units = interior / scale;
    // Interior positions count from the container's middle. With its left edge at 100, Width 40,
    // record scale 2 and interior scale 4, a point at 160 lies 20 points right of the middle,
    // which is 40 interior units.
    double const x = (viewPoint.x - frame.Left() - scale * receiver.GetDouble("Width") * 0.5) * units;
    double const y = (viewPoint.y - frame.Top() - scale * receiver.GetDouble("Height") * 0.5) * units;
    NodePosition(record->GetNode()).MoveTo(container, x, y, false, false, alsoDragging_);
    record->SetHighlight(false);
    map->itemHasMoved();
    if (receiverRecord->IsValid()) receiverRecord->AdjustView();
    map->setSuspendAnimation(suspended);
}

// Snaps the notes this press moved; locked selected notes stay where they are.
void MapItemPartBody::SnapToGuides(SPoint viewPoint) {
    MapItemView* view = View();
    auto map = MapView();
    LayoutInfo* record = Info();
    if (view == nullptr || !view->hasMoved()) return;
    viewPoint = SPoint(viewPoint.x - Offset().x, viewPoint.y - Offset().y);
    double const half = Margin() / 2;
    SRect const frame = record->Frame();
    // Top wins over bottom and left over right; an axis without a guide keeps the release
    // position. With a margin of 8, a top guide at 200 gives y 204, and a bottom guide at 300
    // gives 254 for a frame 50 high.
    if (LayoutInfo* guide = map->topGuideFor(record))
        viewPoint.y = guide->Frame().Top() + half;
    else if (LayoutInfo* guide = map->bottomGuideFor(record))
        viewPoint.y = guide->Frame().Bottom() - frame.Height() + half;
    if (LayoutInfo* guide = map->leftGuideFor(record))
        viewPoint.x = guide->Frame().Left() + half;
    else if (LayoutInfo* guide = map->rightGuideFor(record))
        viewPoint.x = guide->Frame().Right() - frame.Width() + half;
    SPoint const mapPoint = map->geometry() != nullptr ? map->geometry()->mapPointFor(viewPoint) : viewPoint;
    StAnimationDuration immediate(0);
    record->PostAction(std::make_unique<BundleMoveAction>(record->GetNode(), alsoDragging_, record->Father(),
                                                          record->ElderBrother(), mapPoint.x, mapPoint.y));
}

void MapItemPartBody::PromoteChild(LayoutInfo* child, SPoint const& mapPoint) {
    auto map = MapView();
    MapItemView* view = View();
    LayoutInfo* record = Info();
    record->SetHighlight(false);
    record->BeContainer(true);
    child->SetHighlight(true);
    PostMoveUndo(NodeVector(child->GetNode()));
    // Cleared so that the next drag event does not promote the child again.
    SetActiveChild(nullptr);
    auto controller = PromoteChildNote(child, mapPoint);
    map->highlighter()->remove();
    if (controller == nullptr) return;
    // The rest of the press drags the child: its view takes the press as its own, and this
    // view hands it every later drag and the release.
    MapItemView* childView = controller->itemView();
    SRect const from = view->Frame();
    SRect const to = childView->Frame();
    ItemMouseEvent press = currentEvent_;
    // Event locations are relative to the view, so the press is restated for the child's view: x
    // 30 in a view at 100 becomes 40 in one at 90. The click count of 1 keeps a double click from
    // opening the title editor.
    press.location =
        SPoint(press.location.x + from.Left() - to.Left(), press.location.y + from.Top() - to.Top());
    press.clickCount = 1;
    childView->mouseDown(press);
    childView->didPromote();
    view->routePressTo(controller);
}

std::shared_ptr<MapItemController> MapItemPartBody::PromoteChildNote(LayoutInfo* child,
                                                                     SPoint const& mapPoint) {
    auto map = MapView();
    LayoutInfo* record = Info();
    Node* note = child->GetNode();
    NodePosition const position(note);
    // The child becomes a sibling of its old container, centred on the pointer: a width of 60 at
    // map x 200 starts at 170.
    position.MoveTo(record->Father(), mapPoint.x - position.GetWidth() * 0.5,
                    mapPoint.y - position.GetHeight() * 0.5, false, false, NodeVector());
    map->itemHasMoved();
    // The record is looked up again because the move can leave the child with a different one.
    LayoutInfo* moved = map->InfoFor(note);
    if (moved == nullptr || !moved->IsValid() || !map->InfoFor(record->GetNode())->IsValid()) return nullptr;
    auto controller = std::dynamic_pointer_cast<MapItemController>(moved->GetController());
    if (controller == nullptr) return nullptr;
    MapItemView* childView = controller->itemView();
    childView->SetFrame(RoundedToWholePoints(childView->Frame()));
    map->addMapItem(childView);
    return controller;
}

}  // namespace weft
