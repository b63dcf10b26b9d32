/*
 * Answers whether the program is active or modal by walking GTK's toplevel windows afresh at each
 * question, and installs both answers for the dispatchers.
 */
#include "app/background/gtk/BackgroundServices.h"

#include <gtkmm/window.h>

#include <memory>

#include "app/background/ProgramActivity.h"
#include "app/background/gtk/PlacardController.h"

namespace weft {

bool ProgramIsActive() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->is_active()) return true;
    return false;
}

bool ModalWindowIsUp() {
    // A modal window that exists but is hidden does not count.
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_visible() && window->get_modal()) return true;
    return false;
}

void InstallBackgroundServices() {
    ProgramActivity::Install(std::make_shared<AskedActivity>(ProgramIsActive, ModalWindowIsUp));
    InstallPlacards();
}

}  // namespace weft
