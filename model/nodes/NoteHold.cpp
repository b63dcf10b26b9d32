/*
 * Locks a note on construction and reads its own values and aliases directly until destroyed; the
 * note must not be null.
 */
#include "model/nodes/NoteHold.h"

#include "model/nodes/Node.h"

namespace weft {

NoteHold::NoteHold(Node const* note) : note_(note), guard_(note->Lock()) {}

Value const* NoteHold::Own(Attribute const* attribute) const {
    return note_->properties_.Peek(attribute);
}

bool NoteHold::Keeps(Attribute const* attribute) const {
    return note_->properties_.Has(attribute);
}

bool NoteHold::HasAliases() const {
    return note_->rare_ && !note_->rare_->aliases.empty();
}

}  // namespace weft
