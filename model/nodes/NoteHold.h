#pragma once

#include <mutex>

#include "model/values/Value.h"

namespace weft {

class Attribute;
class Node;

// One hold of a note's lock over several looks at what the note keeps itself: its own values
// and whether it has aliases, so a test that reads several of them locks the note once. The
// lock order lets no other lock be taken while a note's is held, so a holder only looks: it
// reads nothing through an attribute and climbs to no prototype until it lets go.
class NoteHold {
public:
    explicit NoteHold(Node const* note);
    NoteHold(NoteHold const&) = delete;
    NoteHold& operator=(NoteHold const&) = delete;

    Node const* Note() const { return note_; }
    // The note's own value, or none; an alias's own, not its original's. Not counted: it lasts
    // as long as the hold.
    Value const* Own(Attribute const* attribute) const;
    // Whether the note keeps a value of its own of the attribute.
    bool Keeps(Attribute const* attribute) const;
    // Whether the note has aliases, visible or hidden.
    bool HasAliases() const;

private:
    Node const* const note_;
    std::lock_guard<std::recursive_mutex> const guard_;
};

}  // namespace weft
