#pragma once

#include "actions/notes/NodeRelocation.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Moves a note's younger siblings into it, after its children in their old order.
class NodeDemoteAction : public NodeAction {
public:
    explicit NodeDemoteAction(Node* note);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    NoteHandle note_;
    NodeRelocation siblings_;
};

}  // namespace weft
