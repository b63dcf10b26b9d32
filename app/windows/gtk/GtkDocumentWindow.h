#pragma once

#include <gtkmm/applicationwindow.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/windows/KlxWindowController.h"
#include "controllers/gtk/GtkMapWindow.h"
#include "textpane/gtk/GtkTextPane.h"

namespace weft {

class GtkMapToolbar;
class GtkFindBar;
class KlxMapTextPane;
class MapLocatable;
class WindowDocument;
struct MenuItem;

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
    // Text windows recorded with a document reopen on their notes when it shows its windows,
    // without a view, with the document's history; the program installs this once.
    static void InstallTextWindowReopener();

    // The document's name, marked while the document has edits not yet saved.
    void showTitle(std::string const& name, bool edited);

    // KlxWindowController::Window.
    void showWindow() override { present(); }
    bool isVisible() const override { return get_visible(); }
    void performClose() override { close(); }
    void print() override { content_->print(); }
    SRect frame() const override { return SRect(0, 0, get_width(), get_height()); }
    void storeOwedEdits() override;

    // The menu's commands reach the text pane that last had the keys in this window first,
    // then the text tabs: false, or none, when neither answers, and the window's chain goes on.
    bool performInTextPane(std::string_view selector);
    std::optional<bool> validateInTextPane(MenuItem& item);

private:
    // What the document side gives the window's view: the document's pool of items, the
    // toolbar, made here and shown in the title bar, and the opener of further windows.
    MapOwnerParts ownerParts(KlxWindowController* owner);
    // The find bar above the view, searching it and opening text windows from its results.
    void placeFindBar();
    // Follows which text pane has the keys, and gives the document's errors their pop-over.
    void joinTextArea(std::shared_ptr<GtkTextTabs> const& notebook);
    bool hasHypertext() const;

    std::weak_ptr<KlxWindowController> controller_;
    // The window holds it; it outlives the content.
    GtkMapToolbar* toolbar_ = nullptr;
    // What the text pane asks of the view; it outlives the content that holds the pane.
    std::shared_ptr<KlxMapTextPane> textPaneMap_;
    std::shared_ptr<GtkMapWindow> content_;
    std::shared_ptr<MapLocatable> locatable_;
    std::shared_ptr<GtkFindBar> findBar_;
    std::weak_ptr<GtkTextTabs> textArea_;
    std::weak_ptr<GtkTextPane> keysPane_;
    GtkTextPane::Keys keys_ = GtkTextPane::Keys::kElsewhere;
    sigc::connection followingKeys_;
    sigc::connection firstFrame_;
};

}  // namespace weft
