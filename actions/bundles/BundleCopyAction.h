#pragma once

#include <vector>

#include "actions/bundles/MultipleMoveAction.h"

namespace weft {

// Makes a new note (a duplicate or an alias) for each moving note while it is constructed;
// undo hides the new notes and selects the notes they were made from, and redo shows and
// places the same new notes again.
class BundleCopyAction : public MultipleMoveAction {
protected:
    using MultipleMoveAction::MultipleMoveAction;
    BundleCopyAction(BundleCopyAction const&) = default;

    // Places a new note, records its place and selects it (the first replaces the selection).
    void Put(Node* made, Place const& place);
    // The constructions that place the notes themselves leave the next redo nothing to do.
    void MarkFresh() { fresh_ = true; }

    void StartDo() override;
    void StartUndo() override;

private:
    std::vector<NoteHandle> made_;
    std::vector<Place> places_;  // parallel to made_
    bool fresh_ = false;
};

}  // namespace weft
