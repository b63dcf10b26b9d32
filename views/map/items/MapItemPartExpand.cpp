/*
 * Runs the expand widget's press and the expansions it starts. The record's highlight is the armed
 * state: MouseDown sets it, MouseDragged updates it by whether the pointer is on the widget, and
 * MouseUp acts only while it is set. The modifier variants gather notes and hand them to DoExpand
 * with one target state, the opposite of the clicked note's.
 */
#include "views/map/items/MapItemPartExpand.h"

#include "model/collections/NodeCollections.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemEditing.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"
#include "views/undo/UndoableExpand.h"

namespace weft {

SRect MapItemPartExpand::ActiveRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry != nullptr ? geometry->expandWidgetRect() : SRect();
}

bool MapItemPartExpand::MouseDown(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    if (!record->Highlight()) {
        if (MapItemEditing* editing = View()->editing()) editing->closeEditor();
        record->SetTracking(kCode);
        record->SetHighlight(true);
        View()->SetNeedsDisplay();
    }
    return true;
}

bool MapItemPartExpand::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    // Leaving the widget disarms it and coming back arms it again, so a release outside changes no
    // expansion.
    record->SetHighlight(ActiveRect().HitBy(event.location));
    View()->SetNeedsDisplay();
    return true;
}

bool MapItemPartExpand::MouseUp(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    if (record->Highlight()) {
        Modifiers const& held = event.modifiers;
        // Both keys are tested first; otherwise the Command branch would take this case.
        if (held.option && held.command) {
            ExpandAll();
        } else if (held.command) {
            ExpandSiblings();
        } else if (held.option) {
            ExpandDescendants();
        } else {
            // Undo is registered before the flag flips, as in DoExpand.
            UndoableExpand::UndoFor(NodeVector(record->GetNode()), map, UndoManager(), "Expand");
            record->SetExpanded(!record->Expanded());
        }
    }
    record->SetTracking(kNoPart);
    View()->valuesHaveChanged();
    if (MapViewController* controller = map->viewController()) controller->updateExpansionState();
    map->itemHasMoved();
    record->SetHighlight(false);
    return true;
}

void MapItemPartExpand::ExpandSiblings() {
    // The siblings are set, not toggled one by one: if the clicked note is collapsed, the whole
    // group ends up expanded, whatever state each was in.
    if (LayoutInfo* record = Info())
        DoExpand(NodeCollections(record->GetNode()).ThisAndYoungerSiblings(), !record->Expanded());
}

void MapItemPartExpand::ExpandDescendants() {
    LayoutInfo* record = Info();
    if (record == nullptr) return;
    NodeVector notes = Expandable(record->GetNode());
    // Added by hand because Expandable gathers the note's descendants, and the clicked note must
    // change with them.
    notes.push_back(record->GetNode());
    DoExpand(notes, !record->Expanded());
}

void MapItemPartExpand::ExpandAll() {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return;
    DoExpand(Expandable(map->parent()), !record->Expanded());
}

NodeVector MapItemPartExpand::Expandable(Node* note) const {
    auto map = MapView();
    if (map == nullptr) return {};
    return NodeFacade(note).Collect([&map](Node const* descendant) {
        LayoutInfo* record = map->InfoFor(descendant);
        // The lookup is judged by IsValid, not by a null test, since a note without a record gets
        // the map's null record.
        return record->IsValid() && record->InUse() && record->Son() != nullptr;
    });
}

// Only the notes whose flag changes are recorded: undo toggles what it recorded, so a note
// already in the state must stay out of the step, and so must a note without children, which
// undo would take for its container.
void MapItemPartExpand::DoExpand(NodeVector const& notes, bool state) {
    auto map = MapView();
    if (map == nullptr) return;
    NodeVector changing;
    notes.Apply([&](Node* note) {
        LayoutInfo* record = map->InfoFor(note);
        // When expanding A, already expanded, B, collapsed, and a childless C, only B is recorded
        // and changed. If no note is left, no undo step is made.
        if (record->IsValid() && record->Son() != nullptr && record->Expanded() != state)
            changing.push_back(note);
    });
    if (changing.empty()) return;
    UndoableExpand::UndoFor(changing, map, UndoManager(), "Expand");
    changing.Apply([&](Node* note) { map->InfoFor(note)->SetExpanded(state); });
}

}  // namespace weft
