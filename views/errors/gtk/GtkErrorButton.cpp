/*
 * Shows or removes the button's warning icon and, on destruction, unparents popovers that are
 * direct children of the button.
 */
#include "views/errors/gtk/GtkErrorButton.h"

#include <gtkmm/popover.h>

namespace weft {

GtkErrorButton::~GtkErrorButton() {
    for (Gtk::Widget* child = button_.get_first_child(); child != nullptr;) {
        // Read before unparenting, which cuts the child's link to its sibling.
        Gtk::Widget* next = child->get_next_sibling();
        if (dynamic_cast<Gtk::Popover*>(child) != nullptr) child->unparent();
        child = next;
    }
}

void GtkErrorButton::ShowImage(bool shown) {
    if (shown)
        button_.set_icon_name("dialog-warning-symbolic");
    else
        button_.unset_child();
}

}  // namespace weft
