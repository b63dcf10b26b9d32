#pragma once

#include "model/nodes/NoteHandle.h"

namespace weft {

// Where a note stands: its container, the sibling just before it, and its position there. Held
// through handles, since either note may be destroyed before the note goes back.
struct NotePlace {
    // Where the note stands now.
    static NotePlace Of(Node* note);

    // Puts the note back, then shows it, so that a shown note is never out of the tree: after
    // the elder when it is still a shown child of the parent, first otherwise. False, and the
    // note left as it was, when the parent is gone.
    bool PutBack(Node* note) const;

    NoteHandle parent;
    NoteHandle elder;
    double x = 0;
    double y = 0;
};

}  // namespace weft
