/*
 * Gives the program its time and one-shot timers, from GLib's main loop unless another clock is
 * installed. A scheduled block is moved to the heap and owned by its GLib source, which frees it
 * once the timer has fired or been cancelled. The installed clock sits behind a lock and is made
 * on first use.
 */
#include "platform/MainClock.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "platform/Boundary.h"

namespace weft::platform {
namespace {

// GLib's timeouts on the default main context.
class MainLoopClock : public MainClock {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    Timer schedule(double seconds, std::function<void()> block) override {
        // A negative delay counts as none, and the rest is rounded to whole milliseconds: 0.0126
        // seconds becomes 13.
        auto const milliseconds = static_cast<guint>(std::lround(std::max(0.0, seconds) * 1000));
        return g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, RunOnce,
                                  new std::function<void()>(std::move(block)), DeleteBlock);
    }

    void cancel(Timer timer) override {
        // A fired timer's source is gone already; removing it again would warn.
        if (GSource* source = g_main_context_find_source_by_id(nullptr, static_cast<guint>(timer)))
            g_source_destroy(source);
    }

private:
    static gboolean RunOnce(gpointer data) {
        RunAtBoundary("org.weftwander.timer", *static_cast<std::function<void()>*>(data));
        return G_SOURCE_REMOVE;
    }
    static void DeleteBlock(gpointer data) { delete static_cast<std::function<void()>*>(data); }
};

std::mutex installedLock;
std::shared_ptr<MainClock> installed;

}  // namespace

std::shared_ptr<MainClock> MainClock::Installed() {
    std::lock_guard lock(installedLock);
    if (!installed) installed = std::make_shared<MainLoopClock>();
    return installed;
}

void MainClock::Install(std::shared_ptr<MainClock> clock) {
    std::lock_guard lock(installedLock);
    // Timers already scheduled are not moved to the new clock. After null, the next call to
    // Installed makes a fresh main loop clock.
    installed = std::move(clock);
}

}  // namespace weft::platform
