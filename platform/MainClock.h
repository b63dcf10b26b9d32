#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace weft::platform {

// Time as the main thread keeps it: seconds on a steady clock, and blocks run on the main loop
// once a delay has passed. Every timer of the program runs on the installed clock, so a test
// that installs a clock of its own moves them all. Main thread only.
class MainClock {
public:
    using Timer = std::uint64_t;

    virtual ~MainClock() = default;

    virtual double now() const = 0;
    // Calls the block once, on the main thread, after the seconds; unless cancelled first.
    virtual Timer schedule(double seconds, std::function<void()> block) = 0;
    // The timer's block never runs afterwards; an unknown or fired timer is ignored.
    virtual void cancel(Timer timer) = 0;

    // The installed clock: the main loop's until another is installed.
    static std::shared_ptr<MainClock> Installed();
    // Null puts the main loop's clock back.
    static void Install(std::shared_ptr<MainClock> clock);
};

}  // namespace weft::platform
