#pragma once

#include <string_view>

namespace weft::platform {

// The program's lines in the system log (GLib structured logging, domain "Weftwander").
enum class LogLevel { Debug, Info, Warning, Error };

inline constexpr char kLogDomain[] = "Weftwander";

void Log(LogLevel level, std::string_view message);

}  // namespace weft::platform
