#include "app/windows/KlxDocumentWindows.h"

#include <algorithm>
#include <utility>

#include "app/windows/KlxWindowController.h"
#include "textpane/KlxTextWindowController.h"
#include "views/framework/ViewState.h"

namespace weft {

void KlxDocumentWindows::make(WindowDocument& document, KlxViewManager::WindowMaker windows, int count) {
    viewManager_ = std::make_unique<KlxViewManager>(document, std::move(windows), [] { return nullptr; });
    for (int i = count; i > 0; --i) viewManager_->newWindowFor(nullptr);
}

bool KlxDocumentWindows::showAll() {
    for (auto const& controller : controllers_) controller->showWindow();
    if (shown_ || controllers_.empty()) return false;
    shown_ = true;
    return true;
}

void KlxDocumentWindows::newWindowFor(ViewState const& state) {
    if (!viewManager_) return;
    // The new window's tab takes the state as it is now; the asking tab keeps its own.
    std::unique_ptr<ViewState> shown = state.copy();
    std::shared_ptr<KlxWindowController> controller = viewManager_->newWindowFor(shown.get());
    if (windowShower_)
        windowShower_(*controller);
    else
        controller->showWindow();
}

void KlxDocumentWindows::add(std::shared_ptr<KlxWindowController> controller) {
    controller->setWindowID(static_cast<std::int64_t>(controllers_.size()));
    controllers_.push_back(std::move(controller));
}

void KlxDocumentWindows::remove(KlxWindowController const* controller) {
    main_ = chooseAfterClosing(controller);
    std::erase_if(controllers_, [controller](auto const& held) { return held.get() == controller; });
}

KlxWindowController* KlxDocumentWindows::chooseAfterClosing(KlxWindowController const* controller) const {
    if (controller != main_) return main_;
    for (auto const& other : controllers_)
        if (other.get() != controller) return other.get();
    return nullptr;
}

bool KlxDocumentWindows::mainIsKept() const {
    return std::ranges::any_of(controllers_,
                               [this](auto const& controller) { return controller.get() == main_; });
}

void KlxDocumentWindows::releaseAll(bool closeSecondaryWindows) {
    // Each controller tells the document when it goes: they all go while it is whole.
    std::exchange(controllers_, {}).clear();
    main_ = nullptr;
    if (closeSecondaryWindows) valet_.closeAll();
    viewManager_.reset();
}

void KlxDocumentWindows::addTextWindow(std::shared_ptr<KlxTextWindowController> controller) {
    if (textWindowBinder_) textWindowBinder_(*controller);
    valet_.addTextWindow(std::move(controller));
}

}  // namespace weft
