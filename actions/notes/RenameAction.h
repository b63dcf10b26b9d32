#pragma once

#include <string>

#include "model/edits/NodeAction.h"

namespace weft {

// Renames a note; an alias is renamed itself, not the note it stands for.
class RenameAction : public NodeAction {
public:
    RenameAction(Node* note, std::string const& name);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string oldName_;
    std::string newName_;
};

}  // namespace weft
