/*
 * Passes focus requests to the search field and turns two of its commands into a toggle of the
 * find bar.
 */
#include "textpane/FindBarController.h"

#include <cassert>

#include "platform/MainQueue.h"
#include "textpane/FindBarView.h"
#include "views/map/Responder.h"

namespace weft {

FindBarController::FindBarController(FindBarView* findBar, FindBarWidgets* widgets)
    : findBar_(findBar), widgets_(widgets) {
    assert(platform::IsMainThread());
}

void FindBarController::activate() {
    widgets_->focusSearchField();
}

bool FindBarController::doCommandBySelector(std::string_view selector) {
    // A false answer means the command was not taken and the bar stays as it was.
    if (selector != Responder::kCancelOperation && selector != "insertTab:") return false;
    findBar_->toggleVisibility();
    return true;
}

}  // namespace weft
