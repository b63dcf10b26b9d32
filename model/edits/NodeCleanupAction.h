#pragma once

#include <memory>
#include <vector>

#include "model/edits/NodeAction.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// Lays the children of a container out as a grid of about the square root of their number in
// each row, every second row staggered by half a cell when asked. The plan is made at the
// first redo and kept, by copies too; redo and undo only move the notes to the kept places.
class NodeCleanupAction : public NodeAction {
public:
    NodeCleanupAction(Node* container, double spacing, bool stagger);

    std::unique_ptr<LAction> Clone() const override;

protected:
    NodeCleanupAction(NodeCleanupAction const&) = default;
    // Moves the planned notes in one change batch; when nothing is selected, selects the first.
    void RedoSelf() override;
    void UndoSelf() override;

    virtual void Prepare();
    // The children to arrange: the selected ones when two or more are, otherwise all, leaving
    // out locked notes, adornments, separators and notes on smart adornments.
    virtual NodeVector MovedNodes(NodeVector const& adornments) const;
    virtual bool OnSmartAdornment(Node* note, NodeVector const& adornments) const;
    // Whether the plan leaves out any child.
    virtual bool OnlySelectedNotes(NodeVector const& notes) const;

    Node* Container() const { return container_.Get(); }
    NodeVector MovedNodes() const;
    double Spacing() const { return spacing_; }
    // Adds a note to the plan, from where it stands now to (x, y).
    void Plan(Node* note, double x, double y);
    // Plans the moved notes one after another from the first one's place, across (each its
    // width and the spacing further right) or down (its height and the spacing lower).
    void PlanLine(bool across);
    void Prepared() { prepared_ = true; }

private:
    void MoveAll(std::vector<double> const& x, std::vector<double> const& y) const;

    bool prepared_ = false;
    bool stagger_;
    double spacing_;
    NoteHandle container_;
    std::vector<NoteHandle> notes_;
    std::vector<double> newX_, newY_, oldX_, oldY_;
};

}  // namespace weft
