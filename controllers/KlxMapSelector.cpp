/*
 * Carries out changes of the selection and keeps the view in step with them. A change that is
 * announced runs between willChangeSelection, which ends editing and saves the old selection in
 * oldSelection_, and didChangeSelection, which records the new one in the view state and redraws
 * old and new items. Keyboard focus follows through makeFirstResponder, or its variant that does
 * not scroll. rangeSelect works through the layout records instead, walking the outline between
 * two notes.
 */
#include "controllers/KlxMapSelector.h"

#include <absl/container/flat_hash_set.h>

#include "model/changes/StChanges.h"
#include "model/collections/NodeFinder.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

bool KlxMapSelector::documentIsValid() const {
    return hypertext() != nullptr && selection().Valid();
}

// 0 clears both flags, 1 means up and 2 down. Another value is kept in selectionDirection_ but
// leaves the selection's flags as they were.
void KlxMapSelector::setSelectionDirection(int direction) {
    selectionDirection_ = direction;
    if (direction < 0 || direction > 2) return;
    selection().IsSelectingUp(direction == 1);
    selection().IsSelectingDown(direction == 2);
}

void KlxMapSelector::select(Node* note) {
    setSelectionDirection(0);
    select(note, false);
}

void KlxMapSelector::select(Node* note, bool extend) {
    willChangeSelection();
    if (note != nullptr) {
        bool const wasSelected = NodeSelection(note).IsSelected();
        NodeSelection(note).Select(extend);
        if (extend || !wasSelected) didChangeSelection();
    } else if (!selection().empty()) {
        selection().Clear();
        didChangeSelection();
    }
    if (note != nullptr && !extend) makeFirstResponder(note);
    if (!extend) setSelectionDirection(0);
}

void KlxMapSelector::selectNodes(NodeVector const& notes, bool extend) {
    StChanges const batch(hypertext());
    setSelectionDirection(0);
    willChangeSelection();
    // An empty list clears the selection even when extending.
    if (notes.empty()) {
        if (!selection().empty()) selection().Clear();
    } else if (extend) {
        for (Node* note : notes) NodeSelection(note).Select(true);
    } else {
        // Selecting each note without extending would leave only the last one selected.
        selection().Select(notes);
    }
    didChangeSelection();
    if (!extend && !notes.empty()) makeFirstResponderButDontScroll(notes.First());
}

void KlxMapSelector::setSelection(NodeVector const& notes) {
    setSelectionDirection(0);
    willChangeSelection();
    if (documentIsValid()) selection().Select(notes);
    didChangeSelection();
    if (!notes.empty()) makeFirstResponder(notes.First());
}

void KlxMapSelector::clearSelection() {
    if (!documentIsValid()) return;
    // Comes before the clearing, because it saves the selected notes. Afterwards the current
    // selection is empty, and the saved notes are all that didChangeSelection has to redraw.
    willChangeSelection();
    clearSelectionWithoutRedrawing();
    didChangeSelection();
}

void KlxMapSelector::clearSelectionWithoutRedrawing() {
    setSelectionDirection(0);
    selection().Clear();
}

void KlxMapSelector::validateAndSelect(NodeVector const& notes) {
    NodeVector const kept = notes.Collect([this](Node* note) { return validateNode(note); });
    clearSelectionWithoutRedrawing();
    // The selection is empty by now, so extending it yields just the kept notes, and selectNodes
    // leaves the focus where it is.
    selectNodes(kept, true);
}

bool KlxMapSelector::validateNode(Node const* note) const {
    Hypertext* document = hypertext();
    return document != nullptr && note != nullptr && NodeFinder(document).HasNode(note);
}

void KlxMapSelector::rangeSelect(Node* note) {
    LayoutInfo* record = infoFor(note);
    LayoutInfo* anchor = infoFor(selectedNote());
    if (selectedNote() == nullptr || !anchor->IsValid()) {
        record->Select(false);
        return;
    }
    auto map = mapView();
    if (map != nullptr && map->isMap()) {
        record->Select(true);
        return;
    }
    // The walk only goes forward, so it starts at the lower of the two orders: with the anchor at
    // 7 and the note at 3, it runs from the note to the anchor. If the note is the anchor, it ends
    // after one record.
    bool const recordFirst = record->GetLong("OutlineOrder") < anchor->GetLong("OutlineOrder");
    LayoutInfo* current = recordFirst ? record : anchor;
    LayoutInfo const* last = recordFirst ? anchor : record;
    StChanges const batch(current->GetNode());
    while (current != nullptr && current->IsValid()) {
        if (!current->IsSelected()) current->Select(true);
        if (current == last) break;
        current = nextInOutline(current);
    }
}

// An invalid record comes back as it is, and ends the loop in rangeSelect. Otherwise the first
// child comes before the next sibling, and with neither, Sentinel() says where to go on.
LayoutInfo* KlxMapSelector::nextInOutline(LayoutInfo* record) const {
    if (record == nullptr || !record->IsValid()) return record;
    if (LayoutInfo* child = nextChildNotAdornment(record); child != nullptr && child->IsValid()) return child;
    if (Node* sibling = record->NextSiblingNotAdornment()) return infoFor(sibling);
    return infoFor(record->Sentinel());
}

LayoutInfo* KlxMapSelector::nextChildNotAdornment(LayoutInfo* record) const {
    // A collapsed record gives no child, so a range passes over the notes within it.
    if (record == nullptr || !record->IsValid() || !record->Expanded()) return nullptr;
    Node* next = record->Next();
    if (next != nullptr && NodeFacade(next).IsAdornment()) next = NodeFacade(next).NextSiblingNotAdornment();
    return next != nullptr ? infoFor(next) : nullptr;
}

void KlxMapSelector::willChangeSelection() {
    if (MapCommands* helper = commands()) helper->cancelEditing();
    oldSelection_ = selectedNotes();
    for (Node* note : oldSelection_) infoFor(note)->CancelEditing();
    if (MapViewController* controller = viewController()) controller->willChangeSelection();
}

void KlxMapSelector::didChangeSelection() {
    // Declaring this const would break the braced list below, whose two addresses must have the
    // same type.
    NodeVector current = selectedNotes();
    if (ViewState* state = viewState()) state->select(current);
    viewStateHasChanged();
    // Both the newly selected and the no longer selected items redraw, each once.
    absl::flat_hash_set<Node const*> redrawn;
    // insert reports false for a note seen already: with A and B selected before and B and C now,
    // A, B and C are each redrawn once.
    for (NodeVector const* notes : {&oldSelection_, &current})
        for (Node* note : *notes)
            if (redrawn.insert(note).second) infoFor(note)->NeedsDisplay();
    if (MapViewController* controller = viewController()) controller->didChangeSelection();
}

void KlxMapSelector::makeFirstResponderButDontScroll(Node* note) {
    // The view itself taking the keys is the shell's business: without a note nothing here.
    if (note == nullptr) return;
    LayoutInfo* record = infoFor(note);
    if (!record->IsValid() || !record->Visible() || record->Inside()) return;
    // A note away from the visible part may have no view, so one is installed on demand. If there
    // is still none, the cast below gives null and the focus stays put.
    if (record->View() == nullptr)
        if (auto map = mapView()) map->installView(record);
    if (auto* item = dynamic_cast<MapItemView*>(record->View())) item->makeFirstResponder();
}

void KlxMapSelector::makeFirstResponder(Node* note) {
    makeFirstResponderButDontScroll(note);
    if (auto map = mapView(); map != nullptr && note != nullptr) map->scrollToInfo(infoFor(note));
}

}  // namespace weft
