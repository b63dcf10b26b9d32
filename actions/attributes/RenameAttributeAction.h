#pragma once

#include <string>

#include "actions/attributes/DefinitionAction.h"

namespace weft {

// Renames a definition only: notes' key-attribute lists keep the old name.
class RenameAttributeAction : public DefinitionAction {
public:
    RenameAttributeAction(Node* note, std::string const& oldName, std::string const& newName);

protected:
    void RedoSelf() override { Rename(newName_); }
    void UndoSelf() override { Rename(oldName_); }

private:
    void Rename(std::string const& name);

    std::string oldName_;
    std::string newName_;
};

}  // namespace weft
