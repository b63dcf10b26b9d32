#pragma once

#include "model/nodes/NodeFacade.h"

namespace weft {

// The change-batch depth of a note's document.
class NodeChanges : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // Sets the document's batch depth to n + 1.
    virtual void AccumulateChanges(int n) const;
    virtual int AccumulatingChanges() const;
};

}  // namespace weft
