#pragma once

#include "model/nodes/NodeFacade.h"

namespace weft {

// The facet through which a note keeps its words in its word table.
class NodeIndexing : public NodeFacade {
public:
    explicit NodeIndexing(Node const* note) : NodeFacade(note) {}

    // Has the note's table index the note now; an alias is never indexed.
    void Index() const;
    // Turns the note's indexing off, as while a reader fills its values.
    void Suspend() const;
    // Turns it on again and indexes the note.
    void Resume() const;
};

}  // namespace weft
