/*
 * Runs each step before changing the done flag, so one that throws leaves the flag as it was.
 */
#include "model/edits/LAction.h"

namespace weft {

void LAction::Redo() {
    if (CanRedo()) RedoSelf();
    done_ = true;
}

void LAction::Undo() {
    if (CanUndo()) UndoSelf();
    done_ = false;
}

}  // namespace weft
