/*
 * Turns a pop-over into a window of the document and undoes this when the window closes. The
 * controller supplies the window, its node and its document, and is told before and after the
 * tearing off. Tearing off sets the frame first, then registers the window with the document and
 * its listener as a view. Both steps are skipped when the controller has no detached window, and
 * the caller then gets null.
 */
#include "views/controls/KlxTearOffController.h"

#include <memory>

#include "model/document/DocumentObject.h"
#include "model/document/HypertextFacade.h"
#include "views/controls/ChangeableWindow.h"
#include "views/controls/Tearable.h"

namespace weft {

ChangeableWindow* KlxTearOffController::detachableWindowForPopover() {
    controller_->willTearOff();
    prepareWindow();
    addWindowToDocument();
    controller_->didTearOff();
    return controller_->detachedWindow();
}

SRect KlxTearOffController::tearOffContentRect() const {
    // The fixed rectangle serves a controller that names none of its own.
    return controller_->tearOffContentRect().value_or(SRect(50, 50, 550, 250));
}

void KlxTearOffController::prepareWindow() {
    if (ChangeableWindow* window = controller_->detachedWindow()) window->setFrame(tearOffContentRect());
}

void KlxTearOffController::addWindowToDocument() {
    ChangeableWindow* window = controller_->detachedWindow();
    if (window == nullptr) return;
    HypertextFacade facade(controller_->hypertext());
    // The window is filed under the controller's node, and removal names the same node and window.
    if (auto document = facade.GetDocument()) document->AddUtilityWindow(controller_->node(), window);
    // As a view, the listener hears of model changes; a window without one is registered with the
    // document only.
    if (window->changeable()) facade.AddView(window->changeable());
}

void KlxTearOffController::removeWindowFromDocument(ChangeableWindow* window) {
    HypertextFacade facade(controller_->hypertext());
    if (auto document = facade.GetDocument()) document->RemoveUtilityWindow(controller_->node(), window);
    if (ChangeableWindow* detached = controller_->detachedWindow(); detached && detached->changeable())
        facade.RemoveView(detached->changeable().get());
}

void KlxTearOffController::popoverDidClose() {
    controller_->popoverDidClose();
}

void KlxTearOffController::windowWillClose(ChangeableWindow* window) {
    // The controller hears of the closing first, while the window is still registered with the
    // document.
    controller_->windowWillClose(window);
    removeWindowFromDocument(window);
}

}  // namespace weft
