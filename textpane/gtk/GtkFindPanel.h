#pragma once

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/listitem.h>
#include <gtkmm/listview.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/searchentry.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include <functional>

#include "textpane/FindViewController.h"

namespace weft {

// The find results' contents: the search field, the case check box and the result list with
// its two headings, in the pop-over or in the window it was torn off into. Main thread only.
class GtkFindPanel : public Gtk::Box, public FindViewWidgets {
public:
    // What the surrounding pop-over or window does when the controller shows or closes it.
    struct Shell {
        std::function<bool()> isShown;
        std::function<void()> show;
        std::function<void()> close;
    };

    GtkFindPanel();
    ~GtkFindPanel() override;
    // Makes this panel the controller's widgets.
    void bind(FindViewController* controller, Shell shell);

    Gtk::ListView& resultView() { return list_; }
    Gtk::SearchEntry& searchField() { return field_; }
    // The row's context menu at the point (in the panel's coordinates); a row without a note
    // shows none. Its item runs the "find.textWindow" action on that row.
    void showContextMenu(std::int64_t row, double x, double y);
    Gtk::PopoverMenu& contextMenu() { return menu_; }

    // FindViewWidgets
    bool popoverIsShown() const override;
    void showPopover() override;
    void closePopover() override;
    void reloadTable() override;
    void focusTable() override { list_.grab_focus(); }
    void setSearchText(std::string const& text) override { field_.set_text(text); }
    std::vector<std::string> recentSearches() const override { return recents_; }
    void setRecentSearches(std::vector<std::string> const& searches) override { recents_ = searches; }
    void setCaseSensitive(bool on) override { caseSensitive_.set_active(on); }
    std::int64_t clickedRow() const override { return clicked_; }
    std::int64_t selectedRow() const override;

private:
    void bindRow(Glib::RefPtr<Gtk::ListItem> const& item);
    // The row under a secondary click on the list.
    std::int64_t rowAt(double x, double y);

    Gtk::SearchEntry field_;
    Gtk::CheckButton caseSensitive_;
    Gtk::ScrolledWindow scroll_;
    Glib::RefPtr<Gtk::StringList> rows_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(rows_);
    Gtk::ListView list_;
    std::vector<std::string> recents_;
    std::int64_t clicked_ = -1;
    // The row the context menu was opened on, while it is open.
    std::int64_t menuRow_ = -1;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_ = Gio::SimpleActionGroup::create();
    Gtk::PopoverMenu menu_;
    bool reloading_ = false;
    FindViewController* controller_ = nullptr;
    Shell shell_;
};

}  // namespace weft
