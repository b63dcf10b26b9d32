#pragma once

#include <gtkmm/applicationwindow.h>

#include <memory>
#include <string>

#include "app/windows/KlxWindowController.h"
#include "controllers/gtk/GtkMapWindow.h"

namespace weft {

class GtkMapToolbar;
class GtkFindBar;
class KlxMapTextPane;
class MapLocatable;
class WindowDocument;

// A document window: an application window holding the window's content, bound to its
// controller. The controller owns it. Main thread only.
class GtkDocumentWindow : public Gtk::ApplicationWindow, public KlxWindowController::Window {
public:
    // A controller for the document whose window is made, over the services, on first need.
    static std::shared_ptr<KlxWindowController> Make(WindowDocument& document, MapServices services);

    GtkDocumentWindow(std::weak_ptr<KlxWindowController> controller, MapServices services);
    ~GtkDocumentWindow() override;

    GtkMapWindow& content() const { return *content_; }
    GtkMapToolbar& toolbar() const { return *toolbar_; }
    // None until the window is made.
    GtkFindBar* findBar() const { return findBar_.get(); }
    // Text windows open from any view's records, with their note's document's history and
    // kept by that document; the program installs this once.
    static void InstallTextWindowOpener();

    // The document's name, marked while the document has edits not yet saved.
    void showTitle(std::string const& name, bool edited);

    // KlxWindowController::Window.
    void showWindow() override { present(); }
    bool isVisible() const override { return get_visible(); }
    void performClose() override { close(); }
    void print() override { content_->print(); }

private:
    // What the document side gives the window's view: the document's pool of items, the
    // toolbar, made here and shown in the title bar, and the opener of further windows.
    MapOwnerParts ownerParts(KlxWindowController* owner);
    // The find bar above the view, searching it and opening text windows from its results.
    void placeFindBar();

    std::weak_ptr<KlxWindowController> controller_;
    // The window holds it; it outlives the content.
    GtkMapToolbar* toolbar_ = nullptr;
    // What the text pane asks of the view; it outlives the content that holds the pane.
    std::shared_ptr<KlxMapTextPane> textPaneMap_;
    std::shared_ptr<GtkMapWindow> content_;
    std::shared_ptr<MapLocatable> locatable_;
    std::shared_ptr<GtkFindBar> findBar_;
};

}  // namespace weft
