/*
 * Forwards each question to the hosting controller at the time of the call; no answer is kept here
 * between calls.
 */
#include "inspectors/info/KlxInfoPanelController.h"

#include "inspectors/info/InfoController.h"

namespace weft {

Node* KlxInfoPanelController::node() const {
    return infoController_.node();
}

Hypertext* KlxInfoPanelController::hypertext() const {
    return infoController_.hypertext();
}

std::shared_ptr<platform::UndoManager> KlxInfoPanelController::undoManager() const {
    return infoController_.undoManager();
}

}  // namespace weft
