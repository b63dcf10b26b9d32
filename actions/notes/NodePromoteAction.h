#pragma once

#include "actions/notes/NodeRelocation.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Lifts a note's children to its own level, right after it in their old order.
class NodePromoteAction : public NodeAction {
public:
    explicit NodePromoteAction(Node* note);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    NoteHandle note_;
    NodeRelocation children_;
};

}  // namespace weft
