/*
 * Supplies the services a map view takes from the platform: the installed main clock, a way to run
 * a block on the main queue, and an opener for links.
 */
#include <gio/gio.h>
#include <glib.h>

#include <memory>

#include "platform/MainQueue.h"
#include "views/map/MapParts.h"
#include "views/map/WebAddress.h"

namespace weft {

MapServices MapServices::Platform() {
    MapServices services;
    services.clock = platform::MainClock::Installed();
    services.post = [](std::function<void()> block) { platform::RunOnMain(std::move(block)); };
    services.openAddress = [](std::string const& address) {
        // Other schemes are dropped silently, before the desktop sees them.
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
