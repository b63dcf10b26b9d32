/*
 * Holds what the edits of attribute definitions share: a raw definition pointer guarded by a weak
 * hold on its document. The pointer is handed out only while the document lives, so subclasses ask
 * for it afresh in each step and stop on null.
 */
#include "actions/attributes/DefinitionAction.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

DefinitionAction::DefinitionAction(Node* note, Hypertext* document, Attribute* definition)
    : NodeAction(note, false), definition_(definition) {
    if (document != nullptr) document_ = document->Token();
}

Hypertext* DefinitionAction::Document() const {
    // The token is a shared pointer to a Hypertext pointer, so locking it tells whether the
    // document still exists without keeping the document itself alive.
    auto document = document_.lock();
    return document ? *document : nullptr;
}

Attribute* DefinitionAction::ValidDefinition(Hypertext* document, std::string const& name) {
    if (document == nullptr) return nullptr;
    Attribute* definition = AttributeInfo(document).GetAttribute(name);
    return definition != nullptr && definition->IsValid() ? definition : nullptr;
}

void DefinitionAction::ReportChange() const {
    if (Node* note = GetNode()) note->Changed(ChangedNode | ChangedContent | ChangedSorting | ChangedShape);
}

}  // namespace weft
