/*
 * Moves the selection in answer to the arrow and page keys. Each command first asks which kind of
 * view it serves, then either walks the note hierarchy or steps through layout records in outline
 * order, bounded by the shown container, and selects the note of the record it reaches. Plain
 * moves and Shift moves share two values kept in the view's selector, the anchor and the direction
 * of the run, so they outlast a single command. Plain moves end by setting the direction to 0,
 * while extend() reads both values before it writes them.
 */
#include "controllers/commands/KlxMapViewControllerSelectActions.h"

#include <cmath>

#include "actions/undo/UndoableSelection.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"

namespace weft {

// The shared steps.

MapSelector* KlxMapViewControllerSelectActions::mapSelector() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->selector() : nullptr;
}

bool KlxMapViewControllerSelectActions::inMap() const {
    KlxMap* map = mapView();
    return map != nullptr && map->isMap();
}

// Callers take First() and Last() of the result as the top and bottom of the selection, which
// holds only because of the sort.
NodeVector KlxMapViewControllerSelectActions::sortedSelection() const {
    NodeVector notes = selectedNotes();
    notes.SortByOutlineOrder();
    return notes;
}

Node* KlxMapViewControllerSelectActions::anchor() const {
    MapSelector* selector = mapSelector();
    return selector != nullptr ? selector->anchor() : nullptr;
}

void KlxMapViewControllerSelectActions::setAnchor(Node* note) const {
    if (MapSelector* selector = mapSelector()) selector->setAnchor(note);
}

// Without a selector the answer is 0, the same as when no run is under way.
int KlxMapViewControllerSelectActions::selectionDirection() const {
    MapSelector* selector = mapSelector();
    return selector != nullptr ? selector->selectionDirection() : 0;
}

void KlxMapViewControllerSelectActions::setSelectionDirection(int direction) const {
    if (MapSelector* selector = mapSelector()) selector->setSelectionDirection(direction);
}

void KlxMapViewControllerSelectActions::select(Node* note) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    // Recorded before the map changes, because selectedNotes() must still give the old selection
    // here.
    UndoableSelection::UndoFor(selectedNotes(), note != nullptr ? NodeVector(note) : NodeVector(),
                               undoManager(), "Select");
    map->select(note);
}

void KlxMapViewControllerSelectActions::select(Node* note, bool extend) {
    KlxMap* map = mapView();
    if (!extend || map == nullptr) return select(note);
    NodeVector const before = selectedNotes();
    NodeVector after = before;
    after.Append(NodeVector(note));
    UndoableSelection::UndoFor(before, after, undoManager(), "Select");
    map->select(note, true);
}

// True means the key press is used up, and the caller must stop. That is also the answer when the
// container offers no child with a valid record, so nothing was selected.
bool KlxMapViewControllerSelectActions::selectFirstIfNoneSelected() {
    if (hasSelection()) return false;
    Node* first = NodeFacade(parent()).Son();
    if (first != nullptr && InfoFor(first)->IsValid()) {
        select(first, false);
        setAnchor(first);
    }
    return true;
}

void KlxMapViewControllerSelectActions::moveUpBy(CommandSender const*, std::int32_t count) {
    if (selectFirstIfNoneSelected()) return;
    LayoutMap& layout = GetLayout();
    Node const* container = parent();
    // This first step is taken whatever the count, and the loop adds count - 1 more. With a count
    // of 3 it runs for steps 1 and 2, three rows in all; a count of 0 still moves one row.
    LayoutInfo* current = layout.PreviousInOutline(InfoFor(sortedSelection().First()), container);
    for (std::int32_t step = 1; step < count; ++step) {
        LayoutInfo* previous = layout.PreviousInOutline(current, container);
        // Running out of rows keeps the last valid record, which is how a count of 9999 ends on
        // the first row.
        if (previous == nullptr || !previous->IsValid()) break;
        current = previous;
    }
    if (current != nullptr && current->IsValid()) select(current->GetNode());
    // Ends any Shift run: with 0 the next extend() neither shrinks nor steps past a single
    // selected note.
    setSelectionDirection(0);
}

void KlxMapViewControllerSelectActions::moveDownBy(CommandSender const*, std::int32_t count) {
    if (selectFirstIfNoneSelected()) return;
    LayoutInfo* last = InfoFor(sortedSelection().Last());
    // In a map the count plays no part: down, page down and move to end all zoom into the last
    // selected note, provided its controller is a map item.
    if (inMap()) {
        if (auto item = std::dynamic_pointer_cast<MapItemController>(last->GetController())) item->zoomIn();
        return;
    }
    LayoutMap& layout = GetLayout();
    Node const* container = parent();
    LayoutInfo* current = layout.NextInOutline(last, container);
    for (std::int32_t step = 1; step < count && current != nullptr && current->IsValid(); ++step) {
        LayoutInfo* next = layout.NextInOutline(current, container);
        if (next == nullptr || !next->IsValid()) break;
        current = next;
    }
    if (current != nullptr && current->IsValid()) select(current->GetNode());
    setSelectionDirection(0);
}

std::int32_t KlxMapViewControllerSelectActions::pageRows() {
    KlxMap* map = mapView();
    double const height = map != nullptr ? map->portRect().Height() : 0;
    // The scale is read as the record keeps it, in single precision.
    float const scale = InfoFor(selectedNote())->Scale();
    // Rows that fit, less one. A height of 650 at scale 32 gives 20.3 - 1, floored to 19. A height
    // of 40 gives 0, which the move methods still treat as one row.
    return static_cast<std::int32_t>(std::floor(height / scale - 1));
}

void KlxMapViewControllerSelectActions::pageUp(CommandSender const* sender) {
    moveUpBy(sender, pageRows());
}

void KlxMapViewControllerSelectActions::pageDown(CommandSender const* sender) {
    moveDownBy(sender, pageRows());
}

void KlxMapViewControllerSelectActions::extend(bool up) {
    // Directions as the selection records them: 1 a run growing upward, 2 downward.
    int const growing = up ? 1 : 2;
    // The anchor of an earlier step is continued if there is one; otherwise the run starts from
    // the edge of the selection that faces the direction of travel.
    Node* end = anchor();
    if (end == nullptr) {
        NodeVector const sorted = sortedSelection();
        end = up ? sorted.First() : sorted.Last();
        if (end == nullptr) return;
        setAnchor(end);
    }
    LayoutInfo* record = InfoFor(end);
    if (!record->IsValid() || GetLayout().Get(end)->IsInvalid()) return;
    LayoutMap& layout = GetLayout();
    Node const* container = parent();
    auto const step = [&](LayoutInfo* from) {
        return up ? layout.PreviousInOutline(from, container) : layout.NextInOutline(from, container);
    };
    LayoutInfo* neighbour = step(record);
    int const direction = selectionDirection();
    // As the directions are 1 and 2, 3 - growing is the opposite one.
    if (direction == 3 - growing) {
        // The run was growing the other way with this note at its end: it shrinks.
        select(end, true);
        // The anchor stays on the note just toggled off. Take A, B, C selected downward with the
        // anchor on C: one step up drops C, the next goes from C to its neighbour B and drops
        // that. Stepping down right after C was dropped toggles C on again.
        setAnchor(end);
    } else {
        // A single selected note is the origin of the run: the step goes past it.
        if (direction == growing && selectedNotes().size() == 1) neighbour = step(neighbour);
        // At the edge of the outline there is no valid neighbour, so selection and anchor stay as
        // they are.
        if (neighbour->IsValid()) {
            select(neighbour->GetNode(), true);
            setAnchor(neighbour->GetNode());
        }
    }
    setSelectionDirection(growing);
}

// The commands.

void KlxMapViewControllerMoveUpAction::doCommand(CommandSender const* sender) {
    // Outside a map this is a plain step of one row; in a map the shown container gives way to its
    // father.
    if (!inMap()) return moveUpBy(sender, 1);
    Node* shown = parent();
    Node* above = NodeFacade(shown).Father();
    // At the root there is no level above.
    if (shown == nullptr || above == nullptr) return;
    mapView()->setParentSafely(above, shown);
}

bool KlxMapViewControllerMoveLeftAction::validateMenuItem(MenuItem&) {
    KlxMap* map = mapView();
    Node* note = selectedNote();
    return map != nullptr && !map->usingAttributeBrowser() && note != nullptr && !note->IsHidden() &&
           NodeFacade(note).HasChildren();
}

void KlxMapViewControllerMoveLeftAction::doCommand(CommandSender const* sender) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    Node* note = selectedNote();
    if (map->isMap()) {
        if (note != nullptr) select(NodeFacade(note).ElderBrother());
    } else if (map->isOutline()) {
        // The climb stops at the shown container, since its father lies outside what the outline
        // shows.
        if (note != nullptr && note != parent()) select(NodeFacade(note).Father());
    } else {
        moveUpBy(sender, 1);
    }
}

bool KlxMapViewControllerMoveRightAction::validateMenuItem(MenuItem&) {
    KlxMap* map = mapView();
    Node* note = selectedNote();
    return map != nullptr && !map->usingAttributeBrowser() && note != nullptr && !note->IsHidden() &&
           NodeFacade(note).HasChildren();
}

void KlxMapViewControllerMoveRightAction::doCommand(CommandSender const* sender) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    Node* note = selectedNote();
    if (map->isMap()) {
        if (note != nullptr) select(NodeFacade(note).Brother());
        return;
    }
    // A collapsed note is opened before the step down, so that its first child has a row for the
    // step to land on.
    if (note != nullptr && !InfoFor(note)->Expanded()) map->toggleExpand(selectedNotes());
    moveDownBy(sender, 1);
}

void KlxMapViewControllerPageUpAction::doCommand(CommandSender const* sender) {
    // In a map page up does nothing, whereas page down goes on to moveDownBy() and zooms in.
    if (!inMap()) pageUp(sender);
}

void KlxMapViewControllerSelectExtendUp::doCommand(CommandSender const*) {
    // inMap() is true only when there is a view, so mapView() needs no second test.
    if (inMap())
        mapView()->moveUp();
    else
        extend(true);
}

void KlxMapViewControllerSelectExtendDown::doCommand(CommandSender const*) {
    if (inMap())
        mapView()->moveDown();
    else
        extend(false);
}

}  // namespace weft
