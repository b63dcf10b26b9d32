#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

// The leak scan at exit stops every thread, and GTK's worker threads ending meanwhile crash the
// scanner itself now and then; window tests run without it. The window code's core classes are
// tested headless, with the scan.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace weft::test {

namespace {

// Starts the program, which writes one line to the descriptor it is told with the option
// (its value follows the option's "=" or comes as the next argument), and answers that line;
// the process is left in pid, 0 when it could not start.
std::string StartAndReadLine(std::vector<std::string> arguments, std::string const& option, bool joined,
                             pid_t& pid, bool quiet = false) {
    pid = 0;
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::string const fd = std::to_string(fds[1]);
    if (joined) {
        arguments.push_back(option + "=" + fd);
    } else {
        arguments.push_back(option);
        arguments.push_back(fd);
    }
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (pid != 0 && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    return line;
}

void Stop(pid_t pid) {
    if (pid == 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    std::string const number = StartAndReadLine({"Xvfb", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                                                "-displayfd", false, pid_);
    if (!number.empty()) name_ = ":" + number;
    // Its complaints about limits it may not raise are of no interest.
    busAddress_ =
        StartAndReadLine({"dbus-daemon", "--session", "--nofork"}, "--print-address", true, busPid_, true);
}

VirtualDisplay::~VirtualDisplay() {
    Stop(busPid_);
    Stop(pid_);
}

// The display lives until the program ends: GTK keeps its connection open.
bool VirtualDisplay::StartGtk() {
    static bool const ready = [] {
        static VirtualDisplay display;
        if (display.name().empty()) return false;
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        if (!display.busAddress().empty())
            setenv("DBUS_SESSION_BUS_ADDRESS", display.busAddress().c_str(), 1);
        // No accessibility bus is started on the test's bus.
        setenv("GTK_A11Y", "none", 1);
        if (!gtk_init_check()) return false;
        Gtk::init_gtkmm_internals();
        return true;
    }();
    return ready;
}

}  // namespace weft::test
