#pragma once

#include <sys/types.h>

#include <string>

namespace weft::test {

// A virtual display of the test's own, chosen by the server itself, with a session bus of its
// own beside it; none when Xvfb cannot start (and no bus when dbus-daemon cannot). Window tests
// never need a screen, and never reach the developer's session.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(VirtualDisplay const&) = delete;
    VirtualDisplay& operator=(VirtualDisplay const&) = delete;

    std::string const& name() const { return name_; }
    // The bus's address; empty when it did not start.
    std::string const& busAddress() const { return busAddress_; }

    // Starts a display and a session bus for the whole test program, points GTK (and any
    // program the test starts) at them and initialises GTK and gtkmm; false when no display
    // could be had.
    static bool StartGtk();

private:
    pid_t pid_ = 0;
    std::string name_;
    pid_t busPid_ = 0;
    std::string busAddress_;
};

}  // namespace weft::test
