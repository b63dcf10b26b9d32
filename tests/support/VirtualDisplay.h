#pragma once

#include <sys/types.h>

#include <string>

namespace weft::test {

// A virtual display of the test's own, chosen by the server itself; none when Xvfb cannot
// start. Window tests never need a screen.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(VirtualDisplay const&) = delete;
    VirtualDisplay& operator=(VirtualDisplay const&) = delete;

    std::string const& name() const { return name_; }

    // Starts a display for the whole test program, points GTK at it and initialises GTK and
    // gtkmm; false when no display could be had.
    static bool StartGtk();

private:
    pid_t pid_ = 0;
    std::string name_;
};

}  // namespace weft::test
