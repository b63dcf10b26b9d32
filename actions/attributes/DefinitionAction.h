#pragma once

#include <memory>
#include <string>

#include "model/edits/NodeAction.h"

namespace weft {

class Attribute;
class Hypertext;

// An edit of a document's attribute registry. The definition it acts on is never destroyed
// (a definition taken out of the registry stays filed in the category tree, hidden), so the
// action keeps it to put the same one back; the document is held weakly and a step run after
// it closed does nothing.
class DefinitionAction : public NodeAction {
protected:
    DefinitionAction(Node* note, Hypertext* document, Attribute* definition);

    // None once the document is gone.
    Hypertext* Document() const;
    Attribute* Definition() const { return Document() != nullptr ? definition_ : nullptr; }
    void SetDefinition(Attribute* definition) { definition_ = definition; }
    // The valid definition of the name, or none.
    static Attribute* ValidDefinition(Hypertext* document, std::string const& name);
    // Tells the note of the action, when there is one, that its attributes changed.
    void ReportChange() const;

private:
    std::weak_ptr<Hypertext*> document_;
    Attribute* definition_;
};

}  // namespace weft
