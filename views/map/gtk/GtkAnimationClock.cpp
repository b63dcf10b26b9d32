/*
 * Runs each animation on a repeating main-loop timeout of its own, turning the monotonic time
 * since its start into a fraction for the step callback.
 */
#include "views/map/gtk/GtkAnimationClock.h"

#include <glibmm/main.h>

#include <algorithm>
#include <exception>

namespace weft {

namespace {
constexpr unsigned kStepMilliseconds = 16;
constexpr double kMicroseconds = 1e6;
}  // namespace

void GtkAnimationClock::Install() {
    static GtkAnimationClock clock;
    AnimationContext::SetClock(&clock);
}

void GtkAnimationClock::Run(double seconds, std::function<void(double)> step, std::function<void()> done) {
    gint64 const start = g_get_monotonic_time();
    Glib::signal_timeout().connect(
        [start, seconds, step = std::move(step), done = std::move(done)] {
            double const elapsed = static_cast<double>(g_get_monotonic_time() - start) / kMicroseconds;
            // A duration of zero or less ends at the first tick. For 0.2 seconds, a tick at 50 ms
            // gives 0.25 and a late one at 230 ms is held at 1.
            double const fraction = seconds > 0 ? std::min(1.0, elapsed / seconds) : 1.0;
            try {
                step(fraction);
                if (fraction < 1) return true;
                done();
            } catch (std::exception const& error) {
                g_warning("animation step failed: %s", error.what());
            }
            return false;
        },
        kStepMilliseconds);
}

}  // namespace weft
