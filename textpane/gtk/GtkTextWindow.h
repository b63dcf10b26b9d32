#pragma once

#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <string>

#include "formats/document/VeskaRequests.h"
#include "foundation/graphics/SRect.h"
#include "textpane/TextPaneController.h"
#include "views/controls/ChangeableWindow.h"

namespace weft {

class GtkTextPane;
class Hypertext;
class KlxTextWindowController;
class Node;
class TextPaneMap;
class TextWindowRegistry;
namespace platform {
class UndoManager;
}

// A note's separate text window: a text pane of its own, run by a KlxTextWindowController
// that keeps the note whatever the view selects. The window keeps itself while open and lets
// itself go once closed, after its controller has left the document. Main thread only.
class GtkTextWindow : public Gtk::Window, public ChangeableWindow {
public:
    // Opens the note's window, shown and key, beside the view's text pane map (none without
    // a view), editing with the document's history and kept by the registry. None without a
    // note.
    static GtkTextWindow* Open(Node* note, std::shared_ptr<TextPaneMap> map,
                               std::shared_ptr<platform::UndoManager> undo, TextWindowRegistry* registry);
    // Reopens a window recorded with the document on its note, at its recorded size, without
    // a view. None, with a line in the log, when the note is gone.
    static GtkTextWindow* Reopen(Hypertext* document, UtilityWindowRequest const& request,
                                 std::shared_ptr<platform::UndoManager> undo, TextWindowRegistry* registry);
    ~GtkTextWindow() override;

    KlxTextWindowController& controller() const { return *controller_; }
    GtkTextPane& pane() const { return *pane_; }

    // ChangeableWindow
    void setFrame(SRect const& frame) override;
    // Its size at the origin, as GTK cannot tell where it is.
    SRect frame() const override;
    void setTitle(std::string const& title) override { set_title(title); }
    void close() override { Gtk::Window::close(); }

private:
    using ControllerMaker = std::function<std::shared_ptr<KlxTextWindowController>(
        TextPaneController::Parts parts, GtkTextWindow* window)>;
    // Makes the window around a text pane whose controller the maker makes, and shows it.
    static GtkTextWindow* Show(std::shared_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo,
                               ControllerMaker const& makeController);
    explicit GtkTextWindow(std::shared_ptr<TextPaneMap> map);
    void watch();

    // The controller holds the view's map weakly; the window keeps it.
    std::shared_ptr<TextPaneMap> map_;
    std::shared_ptr<GtkTextPane> pane_;
    std::shared_ptr<KlxTextWindowController> controller_;
    bool closed_ = false;
};

}  // namespace weft
