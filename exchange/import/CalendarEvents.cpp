/*
 * Turns iCalendar text into a list of events in one pass. The text is decoded and cut into
 * unfolded content lines, and each line is split at its first colon into a left side, with the
 * property name and its parameters, and a value. BEGIN and END lines decide whose properties the
 * lines between them are; inside an event, the last one added to the list takes them. Lines and
 * dates that can't be read are dropped without failing the rest.
 */
#include "exchange/import/CalendarEvents.h"

#include <glib.h>

#include <cstdlib>
#include <memory>

#include "exchange/readers/ImportedText.h"


namespace weft {
namespace {

// The content lines, folded continuations (a line break then a space or tab) joined.
std::vector<std::string> ContentLines(std::string const& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The carriage return is already gone, so a blank line is never a continuation. Just one
        // leading blank is dropped: "SUMMARY:Lun" followed by " ch" becomes "SUMMARY:Lunch".
        if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t'))
            lines.back().append(line, 1);
        else
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string Upper(std::string text) {
    for (char& c : text) c = g_ascii_toupper(c);
    return text;
}

std::string Unescaped(std::string const& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        char const next = value[++i];
        text += next == 'n' || next == 'N' ? '\n' : next;
    }
    return text;
}

// The digits at from for count, or -1.
int Digits(std::string const& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return -1;
    int number = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!g_ascii_isdigit(text[i])) return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

std::optional<STime> DateOf(std::string const& value, std::string const& zoneName) {
    int const year = Digits(value, 0, 4);
    int const month = Digits(value, 4, 2);
    int const day = Digits(value, 6, 2);
    if (year < 1 || month < 1 || day < 1) return {};
    int hour = 0, minute = 0, second = 0;
    bool utc = false;
    // Eight characters are a bare date and keep midnight. In "20240305T143000Z" the T is at index
    // 8 and the Z at index 15.
    if (value.size() > 8) {
        if (value[8] != 'T') return {};
        hour = Digits(value, 9, 2);
        minute = Digits(value, 11, 2);
        second = Digits(value, 13, 2);
        if (hour < 0 || minute < 0 || second < 0) return {};
        utc = value.size() > 15 && value[15] == 'Z';
    }
    GTimeZone* zone = utc ? g_time_zone_new_utc()
                          : (!zoneName.empty() ? g_time_zone_new_identifier(zoneName.c_str()) : nullptr);
    // An empty or unknown zone name leaves no zone here, so local time takes over.
    if (zone == nullptr) zone = g_time_zone_new_local();
    std::unique_ptr<GTimeZone, decltype(&g_time_zone_unref)> const owned(zone, g_time_zone_unref);
    GDateTime* time = g_date_time_new(zone, year, month, day, hour, minute, second);
    // Fields out of range, such as month 13 or 30 February, give no time.
    if (time == nullptr) return {};
    double const seconds = static_cast<double>(g_date_time_to_unix(time));
    g_date_time_unref(time);
    return STime::FromUnixEpoch(seconds);
}

// The value of a parameter ("TZID") on the property's left side.
std::string Parameter(std::string const& left, std::string const& name) {
    std::size_t const at = left.find(";" + name + "=");
    if (at == std::string::npos) return {};
    // Two more than the name, for the semicolon and the equals sign: in
    // "DTSTART;TZID=Europe/Paris" the match is at 7 and the value starts at 13. Without a further
    // semicolon the count is huge and substr stops at the end.
    std::size_t const start = at + name.size() + 2;
    std::string value = left.substr(start, left.find(';', start) - start);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::vector<CalendarEvent> ReadCalendarEvents(std::string const& text) {
    std::vector<CalendarEvent> events;
    int depth = 0;  // components open inside the event (alarms), whose lines are not the event's
    bool inEvent = false;
    for (std::string const& line : ContentLines(ImportedText::Decode(text))) {
        std::size_t const colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string const left = line.substr(0, colon);
        std::string const name = Upper(left.substr(0, left.find(';')));
        std::string const value = line.substr(colon + 1);
        std::string const upperValue = Upper(value);
        if (name == "BEGIN") {
            // An alarm inside an event raises the depth to 1, its properties are skipped, and its
            // END brings the depth back to 0, so the END after that can close the event.
            if (inEvent)
                ++depth;
            else if (upperValue == "VEVENT")
                inEvent = true, depth = 0, events.emplace_back();
            continue;
        }
        if (name == "END") {
            if (inEvent && depth > 0)
                --depth;
            else if (inEvent && upperValue == "VEVENT")
                inEvent = false;
            continue;
        }
        if (!inEvent || depth > 0) continue;
        // There is an event to take: inEvent is set only together with emplace_back.
        CalendarEvent& event = events.back();
        if (name == "SUMMARY")
            event.summary = Unescaped(value);
        else if (name == "LOCATION")
            event.location = Unescaped(value);
        else if (name == "URL")
            event.url = value;
        else if (name == "DTSTART")
            event.start = DateOf(value, Parameter(left, "TZID"));
        else if (name == "DTEND")
            event.end = DateOf(value, Parameter(left, "TZID"));
    }
    return events;
}

}  // namespace weft
