#include "platform/Log.h"

#include <glib.h>

#include <string>

namespace weft::platform {

void Log(LogLevel level, std::string_view message) {
    // Errors go out as critical: GLib's own error level aborts the program.
    GLogLevelFlags flags = G_LOG_LEVEL_CRITICAL;
    const char* priority = "3";  // syslog priorities, for the journal
    switch (level) {
        case LogLevel::Debug:
            flags = G_LOG_LEVEL_DEBUG, priority = "7";
            break;
        case LogLevel::Info:
            flags = G_LOG_LEVEL_INFO, priority = "6";
            break;
        case LogLevel::Warning:
            flags = G_LOG_LEVEL_WARNING, priority = "4";
            break;
        case LogLevel::Error:
            break;
    }
    const std::string text(message);  // GLib's writers want it nul-terminated
    const GLogField fields[] = {
        {"PRIORITY", priority, -1},
        {"GLIB_DOMAIN", kLogDomain, -1},
        {"MESSAGE", text.c_str(), -1},
    };
    g_log_structured_array(flags, fields, G_N_ELEMENTS(fields));
}

}  // namespace weft::platform
