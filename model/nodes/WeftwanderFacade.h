#pragma once

#include "model/nodes/NodeFacade.h"

namespace weft {

// The reading facet of a note.
class WeftwanderFacade : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // Counts a reader's visit: the note joins the reading history and its "Visits" grows by
    // one. Nothing for an invalid note.
    virtual void Visited() const;
};

}  // namespace weft
