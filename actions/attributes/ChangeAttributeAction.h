#pragma once

#include <string>

#include "actions/attributes/OwnValue.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Sets one note's value of an attribute from text; "#default" removes the note's own value so
// that it inherits or falls back to the default. An attribute users may not edit, or a name the
// document does not know, is left alone both ways. The note is acted on itself, alias or not.
class ChangeAttributeAction : public NodeAction {
public:
    static constexpr char const* kDefault = "#default";

    ChangeAttributeAction(Node* note, std::string const& name, std::string const& text);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string text_;
    OwnCopy old_;
    std::string name_;
};

}  // namespace weft
