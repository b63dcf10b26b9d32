#pragma once

#include <string>
#include <vector>

#include "actions/attributes/DefinitionAction.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

// Changes a definition's name, default, sequential flag and type at once; a change of type
// converts every note's own value of it, hidden notes' too, through the value's stored text,
// and undo gives each note back the text it had, which the new type may not hold.
class EditAttributeAction : public DefinitionAction {
public:
    EditAttributeAction(Hypertext* document, Attribute* definition, std::string const& name,
                        AttributeType::Type type, bool sequential, std::string const& defaultText);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    struct Settings {
        std::string name;
        std::string defaultText;
        AttributeType::Type type;
        bool sequential;
    };
    // A note's own value of the definition, as stored text.
    struct OwnText {
        NoteHandle note;
        std::string text;
    };
    // Gives the definition the settings; the default is read as a value of the settings' type.
    // With a new type, the own values are set anew from the texts, each read as that type.
    void Apply(Settings const& settings, AttributeType::Type from, std::vector<OwnText> const& texts);
    // The own values of the definition in every note of the document, hidden ones too.
    static std::vector<OwnText> OwnTexts(Hypertext* document, Attribute const* definition);

    Settings old_;
    Settings new_;
    // The own values as they were before the type changed.
    std::vector<OwnText> before_;
};

}  // namespace weft
