#pragma once

#include <vector>

#include "actions/bundles/MultipleMoveAction.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

// Makes a new note (a duplicate or an alias) for each moving note while it is constructed;
// undo hides the new notes and selects the notes they were made from, and redo shows and
// places the same new notes again.
class BundleCopyAction : public MultipleMoveAction {
protected:
    using MultipleMoveAction::MultipleMoveAction;
    BundleCopyAction(BundleCopyAction const&) = default;

    // The new note for note, to go into container, or nullptr where note is not copied there.
    virtual Node* MakeCopy(Node* note, Node* container) const = 0;
    // Where a copy staying in its note's container goes, before the nudge.
    virtual SPoint Beside(Node* note) const = 0;
    // Added to the place of every copy made by PlaceCopies.
    virtual double Nudge() const { return 0; }
    // Whether the dragged note's copy goes right after elder rather than after the copy before.
    virtual bool DraggedFollowsElder() const { return false; }

    // Into parent after elder, each copy after the one before; without a parent each copy
    // follows its own note. Copies of notes from another container than the dragged note's get
    // a free place near their elder instead of one beside their note.
    void PlaceCopies(Node* parent, Node* elder);
    // Dropped at (x, y) in parent, each copy keeping its note's offset from the dragged note.
    void DropCopies(Node* parent, double x, double y);

    void StartDo() override;
    void StartUndo() override;

private:
    // Places a new note, records its place and selects it (the first replaces the selection).
    void Put(Node* made, Place const& place);

    std::vector<NoteHandle> made_;
    std::vector<Place> places_;  // parallel to made_
    bool fresh_ = false;
};

}  // namespace weft
