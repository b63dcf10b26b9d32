#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/windows/KlxDocumentWindowValet.h"
#include "app/windows/KlxViewManager.h"

namespace weft {

class KlxTextWindowController;
class KlxWindowController;
class ViewState;
class WindowDocument;

// A document's windows, kept apart from its file: the window controllers in the order they
// came, the main one among them, the view manager that makes more, and the valet of the
// secondary windows. The document forwards its window calls here. Main thread only, but for
// letting go of a document never shown.
class KlxDocumentWindows {
public:
    // How a window opened by a command or a view is shown; without one it only shows.
    using WindowShower = std::function<void(KlxWindowController& controller)>;
    // Told of each text window kept, so the menus' document commands reach it.
    using TextWindowBinder = std::function<void(KlxTextWindowController& controller)>;

    KlxDocumentWindows() = default;
    KlxDocumentWindows(KlxDocumentWindows const&) = delete;
    KlxDocumentWindows& operator=(KlxDocumentWindows const&) = delete;

    // The view manager, and as many window controllers through it, unshown.
    void make(WindowDocument& document, KlxViewManager::WindowMaker windows, int count);
    // Shows every window; answers whether it was the first time they were shown.
    bool showAll();
    // Another window on the view state as it is now, shown; none before the windows are made.
    void newWindowFor(ViewState const& state);

    // Numbers the controller by its place and keeps it.
    void add(std::shared_ptr<KlxWindowController> controller);
    // The closing controller leaves the list; the main window becomes the one chosen after it.
    void remove(KlxWindowController const* controller);
    // The window to become the main one once the controller's window has closed: when the
    // closing one is the main one, the first other; else the main one.
    KlxWindowController* chooseAfterClosing(KlxWindowController const* controller) const;
    // Whether the main window is one of these, rather than gone or none.
    bool mainIsKept() const;
    // Every window controller goes, then the secondary windows close (only where widgets may,
    // on the main thread) and the view manager goes.
    void releaseAll(bool closeSecondaryWindows);

    std::vector<std::shared_ptr<KlxWindowController>> const& controllers() const { return controllers_; }
    KlxWindowController* main() const { return main_; }
    void setMain(KlxWindowController* controller) { main_ = controller; }
    KlxViewManager* viewManager() const { return viewManager_.get(); }

    // The text windows and the windows kept open for notes.
    KlxDocumentWindowValet& valet() { return valet_; }
    KlxDocumentWindowValet const& valet() const { return valet_; }
    void addTextWindow(std::shared_ptr<KlxTextWindowController> controller);

    void setWindowShower(WindowShower shower) { windowShower_ = std::move(shower); }
    void setTextWindowBinder(TextWindowBinder binder) { textWindowBinder_ = std::move(binder); }

private:
    std::unique_ptr<KlxViewManager> viewManager_;
    std::vector<std::shared_ptr<KlxWindowController>> controllers_;
    KlxWindowController* main_ = nullptr;
    // The recorded text windows reopen once, when the windows are first shown.
    bool shown_ = false;
    WindowShower windowShower_;
    TextWindowBinder textWindowBinder_;
    KlxDocumentWindowValet valet_;
};

}  // namespace weft
