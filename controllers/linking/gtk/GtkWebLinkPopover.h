#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>
#include <gtkmm/stringlist.h>

#include <memory>

#include "controllers/linking/WebLinkController.h"

namespace weft {

// The link pop-over on screen: the link's source and destination, its type, and its URL,
// target, title, class and guard, with OK and Park. It shows what its core holds and passes
// the user's edits to it. Whoever opens it keeps it while it is up; a widget it hangs on that
// is destroyed first takes the pop-over down. Main thread only.
class GtkWebLinkPopover {
public:
    explicit GtkWebLinkPopover(std::shared_ptr<Clipboard> clipboard);
    ~GtkWebLinkPopover();
    GtkWebLinkPopover(GtkWebLinkPopover const&) = delete;
    GtkWebLinkPopover& operator=(GtkWebLinkPopover const&) = delete;

    // Fills and shows the pop-over beside the widget the requester names.
    void launch(std::shared_ptr<LinkRequester> requester, LinkRecord const& record,
                std::weak_ptr<platform::UndoManager> undo, Gtk::Widget& nearby);
    WebLinkController& controller() { return controller_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::Entry& urlField() { return url_; }
    Gtk::Entry& typeField() { return typeField_; }
    Gtk::Button& parkingButton() { return park_; }
    Gtk::Button& okButton() { return ok_; }

private:
    // Shows the core's fields.
    void refresh();
    // Takes the user's texts into the core.
    void collect();
    void unhang();

    WebLinkController controller_;
    Gtk::Popover popover_;
    Gtk::Grid grid_;
    Gtk::Label source_;
    Gtk::Label destLabel_{"To"};
    Gtk::Label dest_;
    Glib::RefPtr<Gtk::StringList> typeNames_ = Gtk::StringList::create({});
    Gtk::DropDown typeButton_;
    Gtk::Entry typeField_;
    Gtk::Entry url_;
    Gtk::Entry target_;
    Gtk::Entry title_;
    Gtk::Entry class_;
    Gtk::Entry guard_;
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button park_{"Park"};
    Gtk::Button ok_{"OK"};
    bool refreshing_ = false;
    sigc::connection parentGoing_;
};

}  // namespace weft
