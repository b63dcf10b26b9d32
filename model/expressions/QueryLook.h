#pragma once

#include <optional>

namespace weft {

class NoteHold;

// A query made ready for one pass over a document's notes: what it reads of a note is
// resolved once, so most notes are answered from a look at their own values under the hold
// the pass takes anyway. One pass on one thread uses it; it answers only what a look tells,
// and the pass evaluates the query as usual for the rest.
class QueryLook {
public:
    virtual ~QueryLook() = default;
    // Whether the held note keeps a value of its own of what the query reads: an alias that keeps
    // none shows its original's, so its original is looked at instead.
    virtual bool KeptBy(NoteHold const& hold) const = 0;
    // Looks at the held note, taking no other lock.
    virtual void Look(NoteHold const& hold) = 0;
    // Once the hold has ended: whether the query holds for the note last looked at, or nothing
    // when the look could not tell.
    virtual std::optional<bool> Answer() = 0;
};

}  // namespace weft
