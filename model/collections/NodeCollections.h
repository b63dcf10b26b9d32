#pragma once

#include "model/nodes/NodeFacade.h"
#include "model/collections/NodeVector.h"

namespace weft {

// A note's relatives as lists.
class NodeCollections : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // The parent, its parent and so on up to the root, nearest first.
    virtual NodeVector Ancestors() const;
    // The adornments on the note's map: its children that are adornments.
    virtual NodeVector Adornments() const;
    // Every child, adornments included.
    virtual NodeVector Children() const;
    // The parent's children that are not adornments, the note included; none for the root.
    virtual NodeVector Siblings() const;
    virtual NodeVector YoungerSiblings() const;
    virtual NodeVector ThisAndYoungerSiblings() const;
    virtual NodeVector GetSelectedCells() const;
};

}  // namespace weft
