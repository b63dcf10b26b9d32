#pragma once

#include "actions/attributes/DefinitionAction.h"

namespace weft {

// Takes a definition out of the registry and hides it; notes keep their values of it, so undo
// only registers and shows it again.
class DeleteAttributeAction : public DefinitionAction {
public:
    DeleteAttributeAction(Node* note, std::string const& name);

protected:
    void RedoSelf() override;
    void UndoSelf() override;
};

}  // namespace weft
