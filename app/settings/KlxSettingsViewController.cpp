/*
 * Reports changed settings through the document's root node; a null root is skipped like a null
 * document, and update still runs.
 */
#include "app/settings/KlxSettingsViewController.h"

#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

void KlxSettingsViewController::changed() {
    if (hypertext_ != nullptr && hypertext_->Root() != nullptr)
        NodeFacade(hypertext_->Root()).Changed(ChangedPrefs);
    update();
}

}  // namespace weft
