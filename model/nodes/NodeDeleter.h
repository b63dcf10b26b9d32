#pragma once

#include "model/nodes/NodeFacade.h"

namespace weft {

// Hides, shows and destroys a note.
class NodeDeleter : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    virtual void Hide(bool hiding);
    // Hides the note and destroys it with its subtree; the facade then holds the null note.
    virtual void Delete();
};

}  // namespace weft
