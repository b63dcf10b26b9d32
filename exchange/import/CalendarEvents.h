#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/time/STime.h"

namespace weft {

// One event of iCalendar text: what a note takes from it.
struct CalendarEvent {
    std::string summary;
    std::string location;
    std::string url;
    std::optional<STime> start;
    std::optional<STime> end;
};

// The events (VEVENT) of iCalendar text, in order: the text decoded as ImportedText does,
// folded lines joined, text escapes undone,
// times in UTC, in the zone they name or in local time, dates at local midnight.
std::vector<CalendarEvent> ReadCalendarEvents(std::string const& text);

}  // namespace weft
