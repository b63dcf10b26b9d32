#pragma once

#include <giomm/menu.h>
#include <glibmm/refptr.h>

#include <memory>

#include "app/launch/AppDelegate.h"
#include "app/launch/gtk/OpenDocuments.h"

namespace Gtk {
class Application;
}

namespace weft {

class DocumentTrust;
class KlxWhatsNewController;

// Fills the menu with the items: each item sends the action with its own title; a run of items
// between separators becomes one section; an item that is not enabled gets no action, which
// shows it disabled.
void FillTemplatesMenu(Gio::Menu& menu, Menu const& items, Glib::ustring const& action);

// Binds the GTK application to the delegate: launching, activation, opening files, the
// what's-new window, the templates menu and the trust question. Main thread only.
class GtkAppDelegate : public AppDelegate::Windows {
public:
    // The action the templates menu's items send: a window action taking the item's title.
    static constexpr char kTemplateAction[] = "win.builtInTemplate";
    // The delegate's own commands are the application's actions "app.openFavorite" (taking
    // the favourite's file name), "app.whatsNew" (the Help menu's), "app.gettingStarted" and
    // "app.revealSupportFolder".

    explicit GtkAppDelegate(Glib::RefPtr<Gtk::Application> application);
    ~GtkAppDelegate() override;

    // The menu of templates, filled anew each time the program comes to the front.
    Glib::RefPtr<Gio::Menu> templatesMenu() const { return templatesMenu_; }
    OpenDocuments& documents() { return *documents_; }
    KlxWhatsNewController* whatsNewWindow() const { return whatsNew_.get(); }

    // AppDelegate::Windows
    void showWhatsNew() override;
    void templatesMenuChanged(Menu const& menu) override;
    void openCopy(std::string const& path) override;
    void openWithDefaultApplication(std::string const& path) override;

private:
    Glib::RefPtr<Gtk::Application> application_;
    std::shared_ptr<DocumentTrust> trust_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<OpenDocuments> documents_;
    Glib::RefPtr<Gio::Menu> templatesMenu_;
    std::unique_ptr<KlxWhatsNewController> whatsNew_;
};

}  // namespace weft
