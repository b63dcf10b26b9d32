#pragma once

#include <string>

#include "actions/attributes/DefinitionAction.h"
#include "model/attributes/AttributeType.h"

namespace weft {

// Makes a user attribute; undo takes it out of the registry and hides it, and redo puts the
// same definition back. A name that a valid definition already holds is only shown and
// registered again.
class CreateAttributeAction : public DefinitionAction {
public:
    // A string attribute without default in the note's document.
    CreateAttributeAction(Node* note, std::string const& name);
    CreateAttributeAction(Hypertext* document, std::string const& name, AttributeType::Type type,
                          bool sequential, std::string const& defaultText);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string name_;
    std::string defaultText_;
    bool sequential_ = false;
    AttributeType::Type type_ = AttributeType::kString;
};

}  // namespace weft
