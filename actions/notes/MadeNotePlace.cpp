/*
 * Shows or hides a made note and moves the selection along with it.
 */
#include "actions/notes/MadeNotePlace.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

MadeNotePlace::MadeNotePlace(Node* parent, Node* elder, double x, double y)
    : NotePlace{NoteHandle(parent), NoteHandle(elder), x, y} {}

void MadeNotePlace::PutBack(Node* note) const {
    if (NotePlace::PutBack(note)) NodeSelection(note).Select();
}

void MadeNotePlace::TakeBack(Node* note) const {
    // The selection goes to the elder before the note is hidden; without an elder it is left
    // alone.
    if (Node* before = elder.Get()) NodeSelection(before).Select();
    note->Hide(true);
}

}  // namespace weft
