/*
 * Creates a document's window controllers through a supplied maker, adds each to the document and
 * gives it its first content. It also keeps at most one settings window, made on request and
 * reused until closing() is told that it goes.
 */
#include "app/windows/KlxViewManager.h"

#include "app/windows/KlxWindowController.h"
#include "app/windows/WindowDocument.h"
#include "model/document/Hypertext.h"

namespace weft {

KlxViewManager::KlxViewManager(WindowDocument& document, WindowMaker windows, SettingsMaker settings)
    : document_(document), windows_(std::move(windows)), settings_(std::move(settings)) {}

std::shared_ptr<KlxWindowController> KlxViewManager::newWindowForDocument(WindowDocument& document) {
    std::shared_ptr<KlxWindowController> controller = windows_(document);
    document_.addWindowController(controller);
    return controller;
}

std::shared_ptr<KlxWindowController> KlxViewManager::newWindowFor(ViewState* state) {
    // The controller is added before useViewState() or setParent(), as both load its window. With
    // neither a state nor a hypertext, nothing here loads it.
    std::shared_ptr<KlxWindowController> controller = newWindowForDocument(document_);
    if (state != nullptr)
        controller->useViewState(*state);
    else if (Hypertext* hypertext = document_.hypertext())
        controller->setParent(hypertext->Root());
    return controller;
}

void KlxViewManager::editSettings() {
    // A maker that gives null is asked again at the next call.
    if (settingsWindow_ == nullptr) settingsWindow_ = settings_();
    if (settingsWindow_ == nullptr) return;
    settingsWindow_->forHypertext(document_.hypertext());
    settingsWindow_->present();
}

void KlxViewManager::closing(SettingsWindow const* window) {
    if (window != nullptr && window == settingsWindow_.get()) settingsWindow_.reset();
}

void KlxViewManager::closeSettings() {
    // Closing may make the view manager forget the window while it still closes.
    std::shared_ptr<SettingsWindow> window = settingsWindow_;
    if (window != nullptr && window->isVisible()) window->performClose();
}

}  // namespace weft
