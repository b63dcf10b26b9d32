#pragma once

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/revealer.h>
#include <gtkmm/searchentry.h>
#include <gtkmm/stringlist.h>

#include <memory>

#include "foundation/menus/SMenu.h"
#include "textpane/FindBarView.h"

namespace weft {

class GtkFindPopover;

// The find bar's strip: a revealer around the search field with its recents menu, the name
// and text check boxes and the user attributes. Its finds open a result pop-over at the bar.
// Main thread only.
class GtkFindBar : public Gtk::Revealer, public FindBarWidgets {
public:
    explicit GtkFindBar(std::weak_ptr<KlxLocatable> mapView);
    ~GtkFindBar() override;

    FindBarView& findBar() { return bar_; }
    Gtk::SearchEntry& searchField() { return field_; }
    GtkFindPopover* popover() const { return popover_.get(); }
    Gtk::DropDown& userAttributeButton() { return attributes_; }

    // FindBarWidgets
    bool isShown() const override { return get_reveal_child(); }
    void setShown(bool shown) override;
    bool findName() const override { return findName_.get_active(); }
    bool findText() const override { return findText_.get_active(); }
    std::string searchText() const override { return field_.get_text(); }
    std::vector<std::string> recentSearches() const override { return recents_; }
    void setRecentSearches(std::vector<std::string> const& searches) override;
    SMenu& userAttributeMenu() override { return attributeMenu_; }
    void rememberFocus() override;
    void restoreFocus() override;
    void focusSearchField() override { field_.grab_focus(); }

private:
    void rebuildRecentsMenu();
    void forgetFocus();

    Gtk::Box box_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::SearchEntry field_;
    Gtk::MenuButton recentsButton_;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_ = Gio::SimpleActionGroup::create();
    Gtk::CheckButton findName_;
    Gtk::CheckButton findText_;
    Glib::RefPtr<Gtk::StringList> attributeTitles_ = Gtk::StringList::create({});
    Gtk::DropDown attributes_;
    SMenu attributeMenu_;
    std::vector<std::string> recents_;
    GtkWidget* oldResponder_ = nullptr;  // cleared by GLib when the widget goes
    std::unique_ptr<GtkFindPopover> popover_;
    FindBarView bar_;
};

}  // namespace weft
