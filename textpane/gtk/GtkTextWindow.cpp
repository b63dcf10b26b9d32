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
    auto* window = new GtkTextWindow(std::move(map));
    window->pane_ = GtkTextPane::Make(GtkTextPane::Kind::Text, window->map_, std::move(undo),
                                      [window, note, registry](TextPaneController::Parts parts) {
                                          window->controller_ = KlxTextWindowController::Make(
                                              note, std::move(parts), window, registry);
                                          return window->controller_;
                                      });
    window->set_child(*window->pane_);
    window->set_default_size(kDefaultWidth, kDefaultHeight);
    window->watch();
    window->present();
    window->set_focus(window->pane_->textView());
    return window;
}

GtkTextWindow::GtkTextWindow(std::shared_ptr<TextPaneMap> map) : map_(std::move(map)) {}

GtkTextWindow::~GtkTextWindow() {
    unset_child();
}

// Becoming key reloads the note; resigning keeps the selection. Closing leaves the document
// first; the window goes once GTK is done with it.
void GtkTextWindow::watch() {
    property_is_active().signal_changed().connect([this] {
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
            Glib::signal_idle().connect_once([this] { delete this; });
            return false;
        },
        false);
}

void GtkTextWindow::setFrame(SRect const& frame) {
    set_default_size(static_cast<int>(frame.Right() - frame.Left()),
                     static_cast<int>(frame.Bottom() - frame.Top()));
}

}  // namespace weft
