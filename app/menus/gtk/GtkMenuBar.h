#pragma once

#include <giomm/menu.h>
#include <gtkmm/application.h>
#include <sigc++/trackable.h>

#include <memory>
#include <string>
#include <vector>

namespace weft {

class FileCommands;
class GtkDocumentWindow;
class KlxDocument;
class KlxTextWindowController;
class KlxWindowController;
struct MenuEntry;

// The application's menu bar: a menu model whose items send actions, "app." ones for the
// program and "win." ones that each document window offers and runs through its chain of
// handlers. The active window's validation enables the actions and sets the items' titles and
// check marks, again after each command, each change delivered to the document, each key or
// click in the window and each change of the active window. It also keeps each bound window's
// title: the document's name, marked while it has unsaved edits. Main thread only.
class GtkMenuBar : public sigc::trackable {
public:
    // Installs the model as the application's menu bar, its actions and their keys.
    explicit GtkMenuBar(Glib::RefPtr<Gtk::Application> application);
    ~GtkMenuBar();
    GtkMenuBar(GtkMenuBar const&) = delete;
    GtkMenuBar& operator=(GtkMenuBar const&) = delete;

    Glib::RefPtr<Gio::Menu> model() const { return model_; }
    // File > Add Export Template, for the launch code to fill.
    Glib::RefPtr<Gio::Menu> templatesMenu() const { return templates_; }
    // The file items run through them; without them those items are disabled.
    void setFileCommands(FileCommands* files);

    // Binds the document's windows, those it has and those its commands make: each is added
    // to the application and takes its actions and its title.
    void addDocument(std::shared_ptr<KlxDocument> const& document);

    // Validates the active window's items now.
    void revalidate();
    // The title an item of the menu bar shows now; empty when the action has no item.
    std::string titleOf(std::string const& detailedAction) const;

private:
    struct Bound;
    struct Placed {
        MenuEntry const* entry;
        Glib::RefPtr<Gio::Menu> section;
        int index;
        std::string title;
    };

    void build();
    // Shows the Stamps menu as the front document's stamp valet last built it.
    void showStamps();
    void installApplicationActions();
    void bindWindow(Bound& bound, KlxWindowController& controller);
    // A note's text window takes the document commands and prints its own text.
    void bindTextWindow(Bound& bound, KlxTextWindowController& controller);
    void run(Bound& bound, std::weak_ptr<KlxWindowController> const& controller, MenuEntry const& entry);
    void revalidateSoon();
    void retitle(Bound& bound);
    void showTitle(Placed& placed, std::string const& title);
    Bound* boundOf(GtkDocumentWindow const& window, KlxWindowController** controller);

    Glib::RefPtr<Gtk::Application> application_;
    Glib::RefPtr<Gio::Menu> model_;
    Glib::RefPtr<Gio::Menu> templates_;
    Glib::RefPtr<Gio::Menu> stamps_;
    std::vector<Placed> placed_;
    FileCommands* files_ = nullptr;
    std::vector<std::unique_ptr<Bound>> documents_;
    bool revalidationPending_ = false;
};

}  // namespace weft
