#pragma once

#include <gtkmm/button.h>
#include <gtkmm/popovermenu.h>

#include <memory>

#include "textpane/MenuButton.h"

namespace weft {

// The value menu's button: fades in under the pointer and pops a menu built at each click
// from its core's items.
class GtkMenuButton : public Gtk::Button {
public:
    explicit GtkMenuButton(MenuButton& core);
    ~GtkMenuButton() override;

    // Builds and shows the menu, as a click does.
    void popUp();

private:
    MenuButton& core_;
    // The menu of the last click, made anew at each.
    std::unique_ptr<Gtk::PopoverMenu> popover_;
};

}  // namespace weft
