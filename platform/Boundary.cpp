#include "platform/Boundary.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace weft::platform {

void LogEscapedException(std::string_view where) noexcept {
    try {
        std::string what = "an exception that is not a std::exception";
        try {
            throw;
        } catch (std::exception const& error) {
            what = error.what();
        } catch (...) {
        }
        Log(LogLevel::Error, std::string(where) + ": stopped by an exception: " + what);
    } catch (...) {
        // No memory even for the message: nothing more can be said.
    }
}

}  // namespace weft::platform
