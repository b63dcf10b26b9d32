#pragma once

#include <memory>

#include "model/nodes/NodeFacade.h"

namespace weft {

class SelectionPolicy;

// Selects, deselects and toggles a note through its document's selection policy.
class NodeSelection : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // Deselects a selected note, adds any other to the selection; nothing for a hidden note.
    virtual void ToggleSelection() const;
    virtual bool IsSelected() const;
    // Replaces the selection with the note; nothing for a hidden note.
    virtual void Select() const { Select(false); }
    virtual void Select(bool extend) const;
    virtual void Deselect() const;
    virtual NodeVector GetSelectedCells() const;
    virtual std::shared_ptr<SelectionPolicy> Policy() const;
};

}  // namespace weft
