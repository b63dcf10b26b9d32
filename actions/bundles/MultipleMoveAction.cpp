/*
 * Gives moving edits their shared parts: the list with the dragged note in it, the selection and
 * hiding of a group, and the placing of many notes at once. DoMove works in two passes because the
 * notes may be one another's elders.
 */
#include "actions/bundles/MultipleMoveAction.h"

#include <algorithm>

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

namespace {

// The list is taken by value, so the caller's stays as it was. A missing dragged note goes to the
// end, and a null one is not added.
NodeVector WithDragged(Node* dragged, NodeVector notes) {
    if (dragged != nullptr && std::find(notes.begin(), notes.end(), dragged) == notes.end())
        notes.push_back(dragged);
    return notes;
}

}  // namespace

MultipleMoveAction::MultipleMoveAction(Node* dragged, NodeVector const& notes, bool done)
    : NodeBundleAction(WithDragged(dragged, notes), done, Aliases::kKeep), dragged_(dragged) {}

NodeVector MultipleMoveAction::Moving() const {
    NodeVector moving;
    for (auto const& handle : Notes())
        if (Node* note = handle.Get()) moving.push_back(note);
    return moving;
}

void MultipleMoveAction::Select(NodeVector const& notes) {
    bool extend = false;
    for (Node* note : notes) {
        // Only the first call replaces the selection; extending from the start would keep whatever
        // was selected before.
        NodeSelection(note).Select(extend);
        extend = true;
    }
}

void MultipleMoveAction::Hide(NodeVector const& notes, bool hiding) {
    for (Node* note : notes) note->Hide(hiding);
}

void MultipleMoveAction::DoMove(NodeVector const& notes, std::vector<Place> const& places, bool show) {
    auto placed = [&](Node const* note) {
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    };
    // Places are read by index, so there must be at least as many as notes.
    for (int i = 0; i < notes.size(); ++i) {
        Node* note = notes[i];
        Place const& place = places[i];
        Node* parent = place.parent.Get();
        if (note == nullptr || parent == nullptr) continue;
        Node* elder = place.elder.Get();
        // An elder that is moving too may not have reached this parent yet.
        if (elder != nullptr && placed(elder)) elder = nullptr;
        if (show)
            Place{place.parent, NoteHandle(elder), place.x, place.y}.PutBack(note);
        else
            NodePosition(note).DoMoveToInternal(parent, elder, place.x, place.y);
    }
    // Take A to go first and B after A, alone in the parent. The first pass puts each at the
    // front, giving B, A. Here A is moved to the front, and B then already follows it.
    for (int i = 0; i < notes.size(); ++i) {
        Node* note = notes[i];
        Place const& place = places[i];
        Node* parent = place.parent.Get();
        if (note == nullptr || parent == nullptr) continue;
        Node* elder = place.elder.Get();
        if (note->ElderBrother() != elder)
            NodePosition(note).DoMoveToInternal(parent, elder, place.x, place.y);
    }
}

}  // namespace weft
