#pragma once

#include <string>

namespace weft {

// The clock, time zone and locale that dates follow: the system's unless set here.
// Tests pin all three so that dates come out the same on every machine.
class TimeSettings {
public:
    // Seconds since 1970 UTC: the pinned instant, else the system clock.
    static double Now();
    static void PinNow(double secondsSince1970);
    static void UnpinNow();

    // An Olson name ("Asia/Kolkata") or a fixed offset ("GMT+01:00"). Like a change of the
    // system settings, every thread's calendar and formatters are remade on their next use.
    static void SetTimeZone(std::string const& id);
    static void SetLocale(std::string const& id);
};

}  // namespace weft
