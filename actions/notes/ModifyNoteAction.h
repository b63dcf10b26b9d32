#pragma once

#include "model/edits/NodeAction.h"
#include "model/nodes/NodeSpec.h"

namespace weft {

// Writes new settings into a note; undo writes the settings it had.
class ModifyNoteAction : public NodeAction {
public:
    ModifyNoteAction(Node* note, NodeSpec const& spec);

protected:
    void RedoSelf() override { Apply(new_); }
    void UndoSelf() override { Apply(old_); }

private:
    void Apply(NodeSpec const& spec);

    NodeSpec old_;
    NodeSpec new_;
};

}  // namespace weft
