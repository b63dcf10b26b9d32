/*
 * Builds a note's own text window and ties its life to GTK's. Open and Reopen differ only in the
 * map and in the controller they make; both go through Show, which creates the window, then the
 * pane with its controller, then the signal handlers, and presents it last. Afterwards focus
 * changes drive the controller, and a close request tells it to leave before the window deletes
 * itself.
 */
#include "textpane/gtk/GtkTextWindow.h"

#include <glibmm/main.h>

#include "textpane/KlxTextWindowController.h"
#include "textpane/TextPaneMap.h"
#include "textpane/gtk/GtkTextPane.h"

namespace weft {

namespace {
constexpr int kDefaultWidth = 420;
constexpr int kDefaultHeight = 480;
}  // namespace

GtkTextWindow* GtkTextWindow::Open(Node* note, std::shared_ptr<TextPaneMap> map,
                                   std::shared_ptr<platform::UndoManager> undo,
                                   TextWindowRegistry* registry) {
    if (note == nullptr) return nullptr;
    return Show(std::move(map), std::move(undo),
                [note, registry](TextPaneController::Parts parts, GtkTextWindow* window) {
                    return KlxTextWindowController::Make(note, std::move(parts), window, registry);
                });
}

GtkTextWindow* GtkTextWindow::Reopen(Hypertext* document, UtilityWindowRequest const& request,
                                     std::shared_ptr<platform::UndoManager> undo,
                                     TextWindowRegistry* registry) {
    // The pane needs its controller: a gone note makes no window at all.
    if (KlxTextWindowController::RecordedNote(document, request) == nullptr) return nullptr;
    // No map is passed, so the pane is made with a null one.
    return Show(nullptr, std::move(undo),
                [document, request, registry](TextPaneController::Parts parts, GtkTextWindow* window) {
                    return KlxTextWindowController::Reopen(document, request, std::move(parts), window,
                                                           registry);
                });
}

GtkTextWindow* GtkTextWindow::Show(std::shared_ptr<TextPaneMap> map,
                                   std::shared_ptr<platform::UndoManager> undo,
                                   ControllerMaker const& makeController) {
    // Nothing here holds an owning pointer: the close handler deletes the window, so callers must
    // not.
    auto* window = new GtkTextWindow(std::move(map));
    // Before the controller, which may set a recorded size.
    window->set_default_size(kDefaultWidth, kDefaultHeight);
    // The callback borrows makeController by reference, so it must run before Show returns. It
    // stores the controller in the window as well as handing it to the pane.
    window->pane_ = GtkTextPane::Make(GtkTextPane::Kind::Text, window->map_, std::move(undo),
                                      [window, &makeController](TextPaneController::Parts parts) {
                                          window->controller_ = makeController(std::move(parts), window);
                                          return window->controller_;
                                      });
    window->set_child(*window->pane_);
    // The handlers dereference controller_, so they are connected once it is set, yet before
    // presenting, so that the first activation reaches it.
    window->watch();
    window->present();
    window->set_focus(window->pane_->textView());
    return window;
}

GtkTextWindow::GtkTextWindow(std::shared_ptr<TextPaneMap> map) : map_(std::move(map)) {}

GtkTextWindow::~GtkTextWindow() {
    // The child is detached before the pane lets go. The map and controller members are still
    // alive here, as they are destroyed after this body.
    unset_child();
    pane_->letGo();
}

// Becoming key reloads the note; resigning keeps the selection. Closing leaves the document
// first; the window goes once GTK is done with it.
void GtkTextWindow::watch() {
    property_is_active().signal_changed().connect([this] {
        // A closing window can still lose its active state, and the controller has already been
        // told it is closing.
        if (closed_) return;
        if (is_active())
            controller_->activate();
        else
            controller_->deactivate();
    });
    signal_close_request().connect(
        [this] {
            if (closed_) return false;
            closed_ = true;
            controller_->closing();
            // Deleting here would destroy the window while its own signal is being emitted, so
            // that waits for the main loop. Returning false lets GTK carry on with the close.
            Glib::signal_idle().connect_once([this] { delete this; });
            return false;
        },
        false);
}

void GtkTextWindow::setFrame(SRect const& frame) {
    set_default_size(static_cast<int>(frame.Right() - frame.Left()),
                     static_cast<int>(frame.Bottom() - frame.Top()));
}

SRect GtkTextWindow::frame() const {
    int width = get_width();
    int height = get_height();
    // Before it is laid out the window has no size, so the default size stands in, such as 420 by
    // 480 when none was recorded.
    if (width <= 0 || height <= 0) get_default_size(width, height);
    return SRect(0, 0, width, height);
}

}  // namespace weft
