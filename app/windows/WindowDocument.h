#pragma once

#include <functional>
#include <memory>

#include "controllers/WindowParts.h"
#include "controllers/commands/CommandSupply.h"

namespace weft {

class KlxWindowController;
class RecyclingPool;
class ViewState;

namespace platform {
class UndoManager;
}

// The document as its windows need it, beyond what the window's coordinator asks; the document
// object implements it. It owns its window controllers and lets them all go before it goes,
// since each tells it `closed` when it is destroyed. As the windows' command supply it answers
// empty until panels, exports, text windows and templates are there. Main thread only.
class WindowDocument : public KlxDocumentInterface, public CommandSupply {
public:
    // The history every window of the document shares.
    virtual std::shared_ptr<platform::UndoManager> undoManager() const = 0;
    // The items every view of the document takes from and gives back to.
    virtual std::shared_ptr<RecyclingPool> recyclingPool() const = 0;
    // Opens another window of the document on the view state, and shows it.
    virtual void newWindowFor(ViewState const& state) = 0;
    // Takes the controller among its windows.
    virtual void addWindowController(std::shared_ptr<KlxWindowController> controller) = 0;
    // The window became main: its controller is the document's current one.
    virtual void setWindowController(KlxWindowController* controller) = 0;
    // A window's interface has been bound to the document.
    virtual void windowDidLoad() = 0;
    // A window has drawn its first frame: work that may wait until the document is on screen
    // starts.
    virtual void windowHasDrawn() {}
    // Whether the window may close, told once the user has answered any question about
    // unsaved edits.
    virtual void shouldCloseWindowController(KlxWindowController&, std::function<void(bool)> answer) {
        answer(true);
    }
    // The window is closing: the document tells its coordinator and drops the controller.
    virtual void closing(KlxWindowController* controller) = 0;
    // A window controller has gone.
    virtual void closed() = 0;
    // The stamp menu follows the main window's hypertext.
    virtual void updateStampMenu(Hypertext* hypertext) = 0;
};

}  // namespace weft
