#pragma once

#include "model/nodes/NotePlace.h"

namespace weft {

// Where an edit made a note of its own: redo puts the same note back there, undo hides it.
struct MadeNotePlace : NotePlace {
    MadeNotePlace(Node* parent, Node* elder, double x, double y);

    // Puts the note back after the elder at the point, which shows it, and selects it.
    void PutBack(Node* note) const;
    // Selects the elder, when there is one, and hides the note.
    void TakeBack(Node* note) const;
};

}  // namespace weft
