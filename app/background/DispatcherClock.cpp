/*
 * Runs one-shot blocks on GLib's default main loop and keeps the one clock that Installed() hands
 * out. A scheduled block moves to the heap, RunOnce calls it when its timeout fires, and
 * DeleteBlock frees it when GLib drops the source, fired or cancelled. The mutex guards the
 * installed pointer only, not calls on the clock itself.
 */
#include "app/background/DispatcherClock.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace weft {

namespace {

std::mutex installedLock;
std::shared_ptr<DispatcherClock> installed;

gboolean RunOnce(gpointer data) {
    // A C++ exception must not unwind through GLib's C frames, so a std::exception ends here in
    // the log.
    try {
        (*static_cast<std::function<void()>*>(data))();
    } catch (std::exception const& failure) {
        platform::Log(platform::LogLevel::Error, std::string("dispatcher tick: ") + failure.what());
    }
    return G_SOURCE_REMOVE;
}

void DeleteBlock(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

std::shared_ptr<DispatcherClock> DispatcherClock::Installed() {
    std::lock_guard lock(installedLock);
    if (!installed)
        installed = std::make_shared<GLibDispatcherClock>([] { return true; }, [] { return false; });
    return installed;
}

void DispatcherClock::Install(std::shared_ptr<DispatcherClock> clock) {
    std::lock_guard lock(installedLock);
    installed = std::move(clock);
}

GLibDispatcherClock::GLibDispatcherClock(std::function<bool()> active, std::function<bool()> modal)
    : active_(std::move(active)), modal_(std::move(modal)) {}

GLibDispatcherClock::~GLibDispatcherClock() = default;

DispatcherClock::Timer GLibDispatcherClock::schedule(double seconds, std::function<void()> block) {
    // Negative delays count as 0 and the rest round to whole milliseconds: 1.2346 s gives 1235.
    auto const milliseconds = static_cast<guint>(std::lround(std::max(0.0, seconds) * 1000));
    return g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, RunOnce,
                              new std::function<void()>(std::move(block)), DeleteBlock);
}

void GLibDispatcherClock::cancel(Timer timer) {
    // A fired timer's source is gone already; removing it again would warn.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, static_cast<guint>(timer)))
        g_source_destroy(source);
}

}  // namespace weft
