/*
 * Asks the note for its document's settings and reads the preference there; a null note is
 * allowed.
 */
#include "actions/links/LinkSelection.h"

#include "model/attributes/DocumentSettings.h"
#include "model/nodes/Node.h"

namespace weft {

int AfterLinkingSelect(Node const* note) {
    DocumentSettings const* settings = note != nullptr ? note->GetPreferences() : nullptr;
    return settings != nullptr ? settings->GetInteger("AfterLinkingSelect") : 1;
}

}  // namespace weft
