#include <gtkmm/application.h>

#include "app/launch/ProgramServices.h"
#include "app/launch/gtk/GtkAppDelegate.h"
#include "platform/MainQueue.h"

// One program per session: a second start hands its files to the first and exits.
int main(int argc, char* argv[]) {
    weft::platform::AdoptMainThread();
    weft::InstallProgramServices();
    auto application =
        Gtk::Application::create("org.weftwander.Weftwander", Gio::Application::Flags::HANDLES_OPEN);
    weft::GtkAppDelegate delegate(application);
    // Documents autosaved before a crash are reopened here.
    // The menu bar, with delegate.templatesMenu() under File, is placed here.
    return application->run(argc, argv);
}
