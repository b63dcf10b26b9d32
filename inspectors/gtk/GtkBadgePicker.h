#pragma once

#include <giomm/liststore.h>
#include <gtkmm/box.h>
#include <gtkmm/gridview.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringobject.h>
#include <gtkmm/togglebutton.h>

#include <map>
#include <memory>
#include <vector>

#include "inspectors/BadgePicker.h"

namespace weft {

class MapItemView;

// The badge picker's pop-over: a bar of linked toggle buttons, one per family, over a grid of
// the family's badges, "none" first. A click chooses; Escape and Return close, keeping what was
// chosen. It keeps itself while shown. Main thread only.
class GtkBadgePicker : public std::enable_shared_from_this<GtkBadgePicker> {
public:
    GtkBadgePicker();
    ~GtkBadgePicker();
    GtkBadgePicker(GtkBadgePicker const&) = delete;
    GtkBadgePicker& operator=(GtkBadgePicker const&) = delete;

    // Opens beside the widget, on its right edge, for the notes.
    void forIn(NodeVector const& notes, Gtk::Widget& anchor, std::shared_ptr<platform::UndoManager> const& undo);
    // Opens beside the item's widget, with its map's history; nothing for an item without one.
    void forIn(NodeVector const& notes, MapItemView& item);

    BadgePicker& picker() { return picker_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::GridView& grid() { return grid_; }
    std::vector<std::unique_ptr<Gtk::ToggleButton>> const& families() const { return families_; }

private:
    void showFamilies();
    void showBadges();
    void unhang();

    BadgePicker picker_;
    Gtk::Popover popover_;
    Gtk::Box content_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box bar_{Gtk::Orientation::HORIZONTAL, 0};
    std::vector<std::unique_ptr<Gtk::ToggleButton>> families_;
    Glib::RefPtr<Gio::ListStore<Gtk::StringObject>> cells_;
    Glib::RefPtr<Gtk::SingleSelection> selection_;
    Gtk::GridView grid_;
    Gtk::ScrolledWindow scroller_;
    // The thumbnail of each cell shown, by position.
    std::map<guint, Gtk::Widget*> bound_;
    std::shared_ptr<GtkBadgePicker> keptWhileShown_;
    std::shared_ptr<GtkBadgePicker*> self_ = std::make_shared<GtkBadgePicker*>(this);
    sigc::connection parentGoing_;
    bool showing_ = false;
};

}  // namespace weft
