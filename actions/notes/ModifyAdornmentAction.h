#pragma once

#include "model/nodes/AdornmentSpec.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Writes new settings into an adornment; undo writes the settings it had.
class ModifyAdornmentAction : public NodeAction {
public:
    ModifyAdornmentAction(Node* adornment, AdornmentSpec const& spec);

protected:
    void RedoSelf() override { Apply(new_); }
    void UndoSelf() override { Apply(old_); }

private:
    void Apply(AdornmentSpec const& spec);

    AdornmentSpec old_;
    AdornmentSpec new_;
};

}  // namespace weft
