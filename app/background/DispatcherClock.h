#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace weft {

// The timers the dispatchers tick on, and what they ask of the program's state. The program
// runs them on GLib's main loop; tests advance a clock of their own. Main thread only.
class DispatcherClock {
public:
    using Timer = std::uint64_t;

    virtual ~DispatcherClock() = default;

    // Calls the block once, on the main thread, after the seconds; unless cancelled first.
    virtual Timer schedule(double seconds, std::function<void()> block) = 0;
    // The timer's block never runs afterwards; an unknown or fired timer is ignored.
    virtual void cancel(Timer timer) = 0;
    // Whether one of the program's windows is the active one.
    virtual bool applicationIsActive() const = 0;
    // Whether a modal window is up, during which ticks do no work.
    virtual bool modalIsRunning() const = 0;

    // The installed clock; GLib timers with the program always active until one is installed.
    static std::shared_ptr<DispatcherClock> Installed();
    // Null puts the GLib clock back.
    static void Install(std::shared_ptr<DispatcherClock> clock);
};

// The program's clock: GLib timeouts on the default main context, with its activity asked of
// the given sources.
class GLibDispatcherClock : public DispatcherClock {
public:
    GLibDispatcherClock(std::function<bool()> active, std::function<bool()> modal);
    ~GLibDispatcherClock() override;

    Timer schedule(double seconds, std::function<void()> block) override;
    void cancel(Timer timer) override;
    bool applicationIsActive() const override { return active_(); }
    bool modalIsRunning() const override { return modal_(); }

private:
    std::function<bool()> active_;
    std::function<bool()> modal_;
};

}  // namespace weft
