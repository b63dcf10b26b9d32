#include "tests/support/VirtualDisplay.h"

#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

// The leak scan at exit stops every thread, and GTK's worker threads ending meanwhile crash the
// scanner itself now and then; window tests run without it. The window code's core classes are
// tested headless, with the scan.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace weft::test {

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string const fd = std::to_string(fds[1]);
    char const* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),    "-nolisten", "tcp",
                          "-screen", "0",          "1024x768x24", nullptr};
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ != 0 && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// The display lives until the program ends: GTK keeps its connection open.
bool VirtualDisplay::StartGtk() {
    static bool const ready = [] {
        static VirtualDisplay display;
        if (display.name().empty()) return false;
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        if (!gtk_init_check()) return false;
        Gtk::init_gtkmm_internals();
        return true;
    }();
    return ready;
}

}  // namespace weft::test
