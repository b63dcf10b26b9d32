#pragma once

#include <chrono>
#include <string>

namespace weft {

// Shows user notifications: through the running application's desktop notifications, or,
// where no application runs, as a notice on the program's observer bus.
class Notifier {
public:
    // The name of the notice on the observer bus; it tells "title", "text" and "delay" (in
    // whole seconds, 0 for at once).
    static std::string NotificationName();

    // Shows the notification after the delay (zero: at once) and returns at once.
    static void Post(std::string const& title, std::string const& text, std::chrono::seconds delay);
};

}  // namespace weft
