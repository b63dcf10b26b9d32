/*
 * Reads two figures about the running process from Linux's /proc: its age in milliseconds and its
 * resident memory in bytes. Both functions open, parse and close their file on each call, and
 * nothing is kept in between.
 */
#include "platform/ProcessFigures.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {

double MillisecondsSinceProcessStart() {
    unsigned long long started = 0;
    if (std::FILE* stat = std::fopen("/proc/self/stat", "r")) {
        char line[1024] = {};
        if (std::fgets(line, sizeof line, stat) != nullptr) {
            // The fields after the command's closing parenthesis; the start time is the 20th.
            char const* rest = std::strrchr(line, ')');
            // The last parenthesis is the one sought because a command name may itself hold
            // parentheses and spaces. Adding 2 steps over it and the space after it.
            if (rest != nullptr &&
                std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                            &started) != 1)
                started = 0;
        }
        std::fclose(stat);
    }
    timespec now{};
    // This clock and the recorded start both count from boot, suspended time included. At 100
    // ticks a second, a start of 5000 and a clock of 62.5 s give 12500 ms.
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

}  // namespace platform
