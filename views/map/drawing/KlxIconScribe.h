#pragma once

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class Node;

// A note's small page icon: a page yellowing with the note's age, a rule (or an agent's bar)
// at its top, short arrows at its sides for links in and out and a few text lines whose
// number grows with the length of the text.
class KlxIconScribe {
public:
    void draw(DC* dc, Node const* note, SRect const& rect) const;
    void drawLinks(DC* dc, Node const* note, SRect const& rect) const;
    // Pale blue for a note modified today, white a day later, then yellowing with the
    // logarithm of its age in days (of the original, for an alias).
    static PColor yellowed(Node const* note);
};

}  // namespace weft
