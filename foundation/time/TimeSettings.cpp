/*
 * Supplies the current time and changes ICU's process-wide default zone and locale. Now reads two
 * atomics shared by all threads, while each setter changes the ICU default first and then notifies
 * DateFormatterUtilities.
 */
#include "foundation/time/TimeSettings.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <atomic>
#include <chrono>

#include "foundation/time/DateFormatterUtilities.h"

namespace weft {

namespace {

std::atomic<bool> pinned{false};
std::atomic<double> pinnedNow{0};

}  // namespace

double TimeSettings::Now() {
    if (pinned.load()) return pinnedNow.load();
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

void TimeSettings::PinNow(double secondsSince1970) {
    // The instant is stored before the flag, so a thread that sees the flag also finds an instant
    // already set.
    pinnedNow.store(secondsSince1970);
    pinned.store(true);
}

void TimeSettings::UnpinNow() {
    pinned.store(false);
}

void TimeSettings::SetTimeZone(std::string const& id) {
    // adoptDefault takes ownership of the new zone.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    DateFormatterUtilities::LocaleHasChanged();
}

void TimeSettings::SetLocale(std::string const& id) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(id.c_str()), status);
    DateFormatterUtilities::LocaleHasChanged();
}

}  // namespace weft
