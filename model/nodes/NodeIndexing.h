#pragma once

#include "model/nodes/NodeFacade.h"

namespace weft {

// The facet through which a note keeps its words in its word table.
class NodeIndexing : public NodeFacade {
public:
    explicit NodeIndexing(Node const* note) : NodeFacade(note) {}

    // Has the note's table index the note now, or, while its words are owed, when the table is
    // first asked for; an alias is never indexed.
    void Index() const;
    // Leaves the note's words to be taken when its table is first asked for, as a reader does
    // with the notes it makes: the words of a whole read are then taken once, after it.
    void Defer() const;
};

}  // namespace weft
