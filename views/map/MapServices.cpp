#include <gio/gio.h>
#include <glib.h>

#include <chrono>
#include <memory>

#include "platform/MainQueue.h"
#include "views/map/MapParts.h"
#include "views/map/WebAddress.h"

namespace weft {

namespace {

gboolean RunOnce(gpointer data) {
    auto* block = static_cast<std::function<void()>*>(data);
    try {
        (*block)();
    } catch (std::exception const& error) {
        g_warning("map timer: %s", error.what());
    }
    return G_SOURCE_REMOVE;
}

void DeleteBlock(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

MapServices MapServices::Platform() {
    MapServices services;
    services.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    services.after = [](double seconds, std::function<void()> block) {
        auto milliseconds = static_cast<guint>(seconds * 1000 + 0.5);
        g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, RunOnce,
                           new std::function<void()>(std::move(block)), DeleteBlock);
    };
    services.post = [](std::function<void()> block) { platform::RunOnMain(std::move(block)); };
    services.openAddress = [](std::string const& address) {
        if (!IsWebAddress(address)) return;
        GError* error = nullptr;
        if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) {
            g_warning("cannot open %s: %s", address.c_str(), error != nullptr ? error->message : "");
            g_clear_error(&error);
        }
    };
    return services;
}

}  // namespace weft
