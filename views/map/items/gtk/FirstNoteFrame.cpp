#include "views/map/items/gtk/FirstNoteFrame.h"

#include <glibmm/main.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace weft {

namespace {

// Milliseconds since the kernel started this process, from the start time it records.
double MillisecondsSinceStart() {
    unsigned long long started = 0;
    if (std::FILE* stat = std::fopen("/proc/self/stat", "r")) {
        char line[1024] = {};
        if (std::fgets(line, sizeof line, stat) != nullptr) {
            // The fields after the command's closing parenthesis; the start time is the 20th.
            char const* rest = std::strrchr(line, ')');
            if (rest != nullptr &&
                std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                            &started) != 1)
                started = 0;
        }
        std::fclose(stat);
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double const ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec) -
            static_cast<double>(started) / ticks) *
           1000;
}

double ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace

void FirstNoteFrameDrawn() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    char const* asked = std::getenv("WEFT_FIRST_FRAME");
    if (asked == nullptr) return;
    std::fprintf(stderr, "first note frame: %.0f ms, %.0f bytes\n", MillisecondsSinceStart(), ResidentBytes());
    std::fflush(stderr);
    if (std::strcmp(asked, "exit") != 0) return;
    // Once the rest of the frame is drawn, ahead of whatever else the loop has waiting; nothing
    // is saved or asked on the way out.
    Glib::signal_timeout().connect_once([] { std::_Exit(0); }, 0, Glib::PRIORITY_HIGH);
}

}  // namespace weft
