#include "views/map/items/gtk/FirstNoteFrame.h"

#include <glibmm/main.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ProcessFigures.h"

namespace weft {

void FirstNoteFrameDrawn() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    char const* asked = std::getenv("WEFT_FIRST_FRAME");
    if (asked == nullptr) return;
    std::fprintf(stderr, "first note frame: %.0f ms, %.0f bytes\n", platform::MillisecondsSinceProcessStart(),
                 platform::ResidentBytes());
    std::fflush(stderr);
    if (std::strcmp(asked, "exit") != 0) return;
    // Once the rest of the frame is drawn, ahead of whatever else the loop has waiting; nothing
    // is saved or asked on the way out.
    Glib::signal_timeout().connect_once([] { std::_Exit(0); }, 0, Glib::PRIORITY_HIGH);
}

}  // namespace weft
