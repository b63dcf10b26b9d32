#pragma once

#include "model/nodes/NodeVector.h"

namespace weft {

class Node;

// Which notes are selected. The default selects nothing.
class SelectionPolicy {
public:
    virtual ~SelectionPolicy() = default;
    // The one selected note; none when none or several are selected.
    virtual Node* GetSelectedCell() const { return nullptr; }
    virtual Node* GetFirstSelectedCell() const { return nullptr; }
    virtual Node* GetAnchor() const { return nullptr; }
    virtual void SetAnchor(Node*) {}
    virtual NodeVector GetSelectedCells() const { return {}; }
    virtual int SelectionCount() const { return 0; }
    virtual void ClearSelection() {}
    // Without extend the note replaces the selection; with it the note is toggled in.
    virtual void SetSelection(Node const*, bool /*extend*/) {}
    virtual void SetSelection(NodeVector const&, bool /*extend*/) {}
    virtual void Deselect(Node const*) {}
    virtual bool IsSelected(Node const*) const { return false; }
    virtual bool IsSelectingUp() const { return false; }
    virtual bool IsSelectingDown() const { return false; }
    virtual void IsSelectingUp(bool) {}
    virtual void IsSelectingDown(bool) {}
};

}  // namespace weft
