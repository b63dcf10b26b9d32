/*
 * Tests for null before asking for the original, so an action can be built without a note.
 */
#include "model/edits/NodeAction.h"

#include "model/nodes/Node.h"

namespace weft {

NodeAction::NodeAction(Node* note, bool done)
    : LAction(done), note_(note != nullptr ? note->GetOriginal() : nullptr) {}

}  // namespace weft
