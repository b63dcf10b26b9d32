#pragma once

#include <memory>

#include "actions/notes/MadeNotePlace.h"
#include "model/edits/NodeAction.h"
#include "model/nodes/NodeSpec.h"

namespace weft {

// Makes a note from settings at the first redo; undo hides it and selects its elder, and each
// later redo shows the same note in the same place.
class MakeNoteAction : public NodeAction {
public:
    MakeNoteAction(NodeSpec const& spec, Node* parent, Node* elder, double x, double y);

    std::unique_ptr<LAction> Clone() const override;

protected:
    MakeNoteAction(MakeNoteAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;
    // A new note takes its size from its prototype.
    virtual Node* CreateNode();

    NodeSpec const& Spec() const { return spec_; }
    MadeNotePlace const& Place() const { return place_; }

private:
    NodeSpec spec_;
    MadeNotePlace place_;
};

}  // namespace weft
