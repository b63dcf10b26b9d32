#pragma once

#include <string>

#include "actions/attributes/DefinitionAction.h"
#include "model/attributes/AttributeType.h"

namespace weft {

// Changes a definition's name, default, sequential flag and type at once; a change of type
// converts every note's own value of it through the value's stored text.
class EditAttributeAction : public DefinitionAction {
public:
    EditAttributeAction(Hypertext* document, Attribute* definition, std::string const& name,
                        AttributeType::Type type, bool sequential, std::string const& defaultText);

protected:
    void RedoSelf() override { Apply(new_, old_.type); }
    void UndoSelf() override { Apply(old_, new_.type); }

private:
    struct Settings {
        std::string name;
        std::string defaultText;
        AttributeType::Type type;
        bool sequential;
    };
    void Apply(Settings const& settings, AttributeType::Type from);
    // Re-reads the own values of the definition in the note's subtree as values of the type.
    static void UpdateAttributeValues(Node* note, Attribute* definition, AttributeType::Type type);

    Settings old_;
    Settings new_;
};

}  // namespace weft
