/*
 * Hands out locale-dependent calendars and formatters, and reads date text by trying a list of
 * styles. The calendar, the writing formatters and the zone offsets belong to each thread and are
 * rebuilt when the generation count has moved. The reading formatters, the region code and the
 * cache of read texts are shared and guarded by one mutex. A reset clears the shared readers and
 * cache, then raises the count, so each thread drops its own set the next time it asks.
 */
#include "foundation/time/DateFormatterUtilities.h"

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/time/TimeSettings.h"

namespace weft {

namespace {

// ICU numbers its styles the other way round, with full as 0 and short as 3, so a plain cast would
// pick the wrong one. Unknown numbers count as no style.
icu::DateFormat::EStyle IcuStyle(int style) {
    switch (style) {
        case DateFormatterUtilities::Short:
            return icu::DateFormat::kShort;
        case DateFormatterUtilities::Medium:
            return icu::DateFormat::kMedium;
        case DateFormatterUtilities::Long:
            return icu::DateFormat::kLong;
        case DateFormatterUtilities::Full:
            return icu::DateFormat::kFull;
        default:
            return icu::DateFormat::kNone;
    }
}

std::shared_ptr<icu::DateFormat> MakeFormatter(int dateStyle, int timeStyle, icu::Locale const& locale) {
    return std::shared_ptr<icu::DateFormat>(
        icu::DateFormat::createDateTimeInstance(IcuStyle(dateStyle), IcuStyle(timeStyle), locale));
}

constexpr size_t kCacheLimit = 1000;

}  // namespace

void DateFormatterUtilities::DateTranslatorCache::Add(std::string const& text, STime const& time) {
    // The test comes before the insertion, so the map can reach 1001 entries; the next call
    // empties it and leaves just the new one.
    if (map_.size() > kCacheLimit) map_.clear();
    map_.insert_or_assign(text, time);
}

// An unknown text answers the same as one stored as STime::Never(), so a caller who must tell them
// apart needs Has as well.
STime DateFormatterUtilities::DateTranslatorCache::Get(std::string const& text) const {
    auto found = map_.find(text);
    return found == map_.end() ? STime::Never() : found->second;
}

DateFormatterUtilities& DateFormatterUtilities::Get() {
    static DateFormatterUtilities instance;
    return instance;
}

// Takes the mutex itself, so it must not be called with the mutex held.
void DateFormatterUtilities::Reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        readers_.clear();
        cache_.Clear();
    }
    // After the change of settings that called for the reset, so a thread that sees the new
    // generation makes its objects under the new settings.
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

// The reference lasts as long as the thread, but a later call after a reset empties the set behind
// it. Callers that keep an object across calls therefore hold a shared pointer to it.
DateFormatterUtilities::ThreadObjects& DateFormatterUtilities::ForThisThread() {
    thread_local ThreadObjects objects;
    unsigned long generation = generation_.load(std::memory_order_acquire);
    if (objects.generation != generation) {
        objects = ThreadObjects();
        objects.generation = generation;
    }
    return objects;
}

// The slot names which member of the thread's set to fill. Making a formatter asks CurrentLocale,
// which locks, so this must run without the mutex. If ICU makes none, the slot stays empty and the
// next call tries again.
std::shared_ptr<icu::DateFormat> DateFormatterUtilities::Writer(
    std::shared_ptr<icu::DateFormat> ThreadObjects::*slot, int dateStyle, int timeStyle) {
    auto& formatter = ForThisThread().*slot;
    if (!formatter) formatter = MakeFormatter(dateStyle, timeStyle, CurrentLocale());
    return formatter;
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::ShortFormatter() {
    return Writer(&ThreadObjects::shortFormatter, Short, Short);
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::TimeFormatter() {
    return Writer(&ThreadObjects::timeFormatter, None, Short);
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::ShortDateFormatter() {
    return Writer(&ThreadObjects::shortDateFormatter, Short, None);
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::LongDateFormatter() {
    return Writer(&ThreadObjects::longDateFormatter, Long, None);
}

// Built from the default locale; the region code plays no part here. Filling the calendar also
// settles gregorianFrom, which GregorianOffsets relies on.
std::shared_ptr<icu::Calendar> DateFormatterUtilities::Calendar() {
    ThreadObjects& objects = ForThisThread();
    auto& calendar = objects.calendar;
    if (!calendar) {
        UErrorCode status = U_ZERO_ERROR;
        calendar.reset(icu::Calendar::createInstance(icu::Locale::getDefault(), status));
        if (U_FAILURE(status)) calendar.reset();
        if (calendar) calendar->setLenient(true);
        // Calendars built on the Gregorian one (Buddhist, Japanese) count their years otherwise.
        auto const* gregorian = dynamic_cast<icu::GregorianCalendar const*>(calendar.get());
        // Two days (172800000 ms) past the changeover leave a margin for zone offsets. Infinity
        // turns GregorianOffsets away for other calendars and when no calendar could be made.
        objects.gregorianFrom = gregorian != nullptr && std::strcmp(gregorian->getType(), "gregorian") == 0
                                    ? gregorian->getGregorianChange() + 2 * 86400000.0
                                    : std::numeric_limits<double>::infinity();
    }
    return calendar;
}

bool DateFormatterUtilities::GregorianOffsets(double millis, std::int32_t& raw, std::int32_t& daylight) {
    ThreadObjects& objects = ForThisThread();
    if (!objects.calendar) Calendar();
    // Written as a negated comparison so that a NaN is refused too.
    if (!(millis >= objects.gregorianFrom)) return false;
    // offsetSpansKept counts every span ever stored and may exceed 8, so it is capped to the slots
    // really filled.
    std::size_t const kept = std::min(objects.offsetSpansKept, objects.offsetSpans.size());
    for (std::size_t i = 0; i < kept; ++i) {
        OffsetSpan const& span = objects.offsetSpans[i];
        // The end is exclusive: the instant of a transition belongs to the span it starts.
        if (span.from <= millis && millis < span.until) {
            raw = span.raw;
            daylight = span.daylight;
            return true;
        }
    }
    // The calendar was made above, or gregorianFrom would have answered.
    icu::TimeZone const& zone = objects.calendar->getTimeZone();
    UErrorCode status = U_ZERO_ERROR;
    // The false says that millis is in UTC, not local time.
    zone.getOffset(millis, false, raw, daylight, status);
    if (U_FAILURE(status)) return false;
    auto const* transitions = dynamic_cast<icu::BasicTimeZone const*>(&zone);
    // Such a zone cannot name its transitions, so the offsets are right for this instant but
    // cannot be kept for others.
    if (transitions == nullptr) return true;
    constexpr double kForever = std::numeric_limits<double>::infinity();
    OffsetSpan span{-kForever, kForever, raw, daylight};
    icu::TimeZoneTransition transition;
    // Inclusive going back and exclusive going forward, to match the lookup above. A side without
    // a transition stays infinite.
    if (transitions->getPreviousTransition(millis, true, transition)) span.from = transition.getTime();
    if (transitions->getNextTransition(millis, false, transition)) span.until = transition.getTime();
    // Works as a ring: with 8 spans stored, the ninth goes to 8 % 8 = slot 0 and replaces the
    // oldest.
    objects.offsetSpans[objects.offsetSpansKept++ % objects.offsetSpans.size()] = span;
    return true;
}

icu::Locale DateFormatterUtilities::CurrentLocale() {
    std::lock_guard<std::mutex> lock(mutex_);
    return CurrentLocaleLocked();
}

// The caller must hold the mutex, since regionCode_ is read here. GetFormatter uses this form
// because it already holds the lock, which std::mutex does not let a thread take twice.
icu::Locale DateFormatterUtilities::CurrentLocaleLocked() const {
    if (!regionCode_.empty()) {
        icu::Locale locale(regionCode_.c_str());
        if (!locale.isBogus()) return locale;
    }
    return icu::Locale::getDefault();
}

void DateFormatterUtilities::RegionCode(std::string const& code) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        regionCode_ = code;
    }
    // Called after the lock is released, because Reset locks again, and after the new code is
    // stored, so that rebuilt formatters see it.
    Reset();
}

std::string DateFormatterUtilities::RegionCode() {
    std::lock_guard<std::mutex> lock(mutex_);
    return regionCode_;
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::GetFormatter(int dateStyle, int timeStyle) {
    std::lock_guard<std::mutex> lock(mutex_);
    // One reader per pair of styles: Long with Short has the key 3 * 100 + 1 = 301.
    auto& reader = readers_[PartCode(dateStyle, timeStyle)];
    if (!reader) {
        reader = MakeFormatter(dateStyle, timeStyle, CurrentLocaleLocked());
        if (reader) reader->setLenient(true);
    }
    return reader;
}

bool DateFormatterUtilities::IsCached(std::string const& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    return cache_.Has(text);
}

STime DateFormatterUtilities::CachedValue(std::string const& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    return cache_.Get(text);
}

void DateFormatterUtilities::AddToCache(std::string const& text, STime const& time) {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.Add(text, time);
}

// Tests and reads under one lock, so no other thread can empty the cache in between.
STime DateFormatterUtilities::CachedString(std::string const& text, bool& found) {
    std::lock_guard<std::mutex> lock(mutex_);
    found = cache_.Has(text);
    return found ? cache_.Get(text) : STime::Never();
}

STime DateFormatterUtilities::TryToConvert(std::string const& text, bool& ok) {
    bool found = false;
    STime cached = CachedString(text, found);
    if (found) {
        ok = true;
        return cached;
    }
    // The order matters, since the first pair that reads the whole text wins. A text that fits
    // none is not remembered and goes through all nine again next time.
    static constexpr int kRungs[][2] = {{Short, Short}, {Short, Medium},  {Short, None},
                                        {Long, Long},   {Long, Medium},   {Long, Short},
                                        {Long, None},   {Medium, Medium}, {Medium, None}};
    LongDateRec record;
    for (auto const& rung : kRungs) {
        if (!TryToConvert(text, record, rung[0], rung[1])) continue;
        STime time = STime(record.month, record.day, record.year)
                         .ForHour(record.hour)
                         .ForMinute(record.minute)
                         .ForSecond(record.second);
        AddToCache(text, time);
        ok = true;
        return time;
    }
    ok = false;
    return STime::Never();
}

bool DateFormatterUtilities::TryToConvert(std::string const& text, LongDateRec& record, int dateStyle,
                                          int timeStyle) {
    auto formatter = GetFormatter(dateStyle, timeStyle);
    if (!formatter) return false;
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    UDate parsed = formatter->parse(unicode, position);
    // The whole text must be used up. Otherwise a month/day/year reader would accept "3/4/21
    // 17:30" by stopping at index 6 of 12, and the time would be lost.
    if (position.getErrorIndex() >= 0 || position.getIndex() == 0 || position.getIndex() != unicode.length())
        return false;

    UErrorCode status = U_ZERO_ERROR;
    // The fields are taken from a Gregorian calendar, so the year is a Gregorian one even if the
    // locale's formatter counts years differently.
    icu::GregorianCalendar gregorian(status);  // the default time zone
    if (U_FAILURE(status)) return false;
    gregorian.setTime(parsed, status);
    auto field = [&](UCalendarDateFields which) { return static_cast<short>(gregorian.get(which, status)); };
    record.era = 0;
    // The extended year runs on through zero (1 BC is 0), so no era is needed beside it.
    record.year = field(UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, so January comes back as 0 and is stored as 1.
    record.month = static_cast<short>(field(UCAL_MONTH) + 1);
    record.day = field(UCAL_DATE);
    // Text read without a time takes the current time of day. This must follow the date fields,
    // which would otherwise become today's. ICU wants milliseconds, hence the factor.
    if (timeStyle == None) gregorian.setTime(TimeSettings::Now() * 1000.0, status);
    record.hour = field(UCAL_HOUR_OF_DAY);
    record.minute = field(UCAL_MINUTE);
    record.second = field(UCAL_SECOND);
    // Errors from the calendar calls above gather in status and are checked once here, so on false
    // the record may already be partly overwritten.
    return U_SUCCESS(status);
}

}  // namespace weft
