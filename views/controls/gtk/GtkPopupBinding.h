#pragma once

#include <gtkmm/colorbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/stringlist.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weft {

class PopupButton;
struct ColorWell;

// Shows a pop-up button's items and selection in a drop-down, and hands a choice back to the
// pop-up button before telling the editor. Separators show as a dash and cannot be chosen.
class GtkPopupBinding {
public:
    GtkPopupBinding(std::shared_ptr<PopupButton> popup, std::function<void()> chosen);
    GtkPopupBinding(GtkPopupBinding const&) = delete;
    GtkPopupBinding& operator=(GtkPopupBinding const&) = delete;

    Gtk::DropDown& widget() { return dropDown_; }
    // Shows the pop-up button's present state.
    void refresh();

private:
    void selected();

    std::shared_ptr<PopupButton> popup_;
    std::function<void()> chosen_;
    Gtk::DropDown dropDown_;
    Glib::RefPtr<Gtk::StringList> titles_;
    std::vector<std::string> shown_;
    bool refreshing_ = false;
};

// The same for a colour well and a colour button.
class GtkWellBinding {
public:
    GtkWellBinding(ColorWell& well, std::function<void()> chosen);
    GtkWellBinding(GtkWellBinding const&) = delete;
    GtkWellBinding& operator=(GtkWellBinding const&) = delete;

    Gtk::ColorButton& widget() { return button_; }
    void refresh();

private:
    ColorWell& well_;
    Gtk::ColorButton button_;
};

}  // namespace weft
