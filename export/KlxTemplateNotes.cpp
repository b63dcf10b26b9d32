/*
 * Lists a document's template notes in one filtered pass and checks whether a path leads to one.
 */
#include "export/KlxTemplateNotes.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/reading/HTPath.h"

namespace weft {

NodeVector KlxTemplateNotes::Get() const {
    if (Invalid()) return {};
    return Collect([](Node* note) {
        NodeFacade const facade(note);
        return facade.IsTemplate() && !facade.GetBoolean("IsPrototype") && !facade.IsHidden() && !facade.IsAlias();
    });
}

// Less strict than Get: a template that is a prototype, hidden or an alias also counts here.
bool KlxTemplateNotes::TemplateNoteExists(std::string const& path) const {
    if (Invalid() || path.empty()) return false;
    Node* note = HTPath::Get(Root(), path);
    return note != nullptr && NodeFacade(note).Valid() && NodeFacade(note).IsTemplate();
}

}  // namespace weft
