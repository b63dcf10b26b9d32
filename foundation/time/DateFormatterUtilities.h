#pragma once

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/time/STime.h"

namespace weft {

// A date record as the locale readers give it; era is always 0.
struct LongDateRec {
    short era = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The one shared holder of the locale services dates need: the calendar, the locale, the four
// writing formatters, the lenient reading formatters and the translation cache. Everything is
// made on first use and discarded together when the region or the system settings change.
// Members are handed out as shared pointers, so a reset never frees one that is in use.
//
// The calendar and the writing formatters are each thread's own, so that calendar questions
// are answered on the asking thread without a lock or a hop: a thread makes its set on first
// use and makes it again after a reset (which any thread may call), seen by a generation count.
class DateFormatterUtilities {
public:
    // Remembers which instant a text was last read as; emptied whole once it passes 1000 entries.
    class DateTranslatorCache {
    public:
        void Add(std::string const& text, STime const& time);
        bool Has(std::string const& text) const { return map_.count(text) != 0; }
        STime Get(std::string const& text) const;
        void Clear() { map_.clear(); }

    private:
        std::map<std::string, STime> map_;
    };

    // Date and time styles as stored and combined into part codes: none 0, short 1, medium 2, long 3.
    enum Style { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

    static DateFormatterUtilities& Get();
    static void LocaleHasChanged() { Get().Reset(); }

    void Reset();
    // Raised by every reset: what a thread kept from the calendar is stale once it moves.
    unsigned long Generation() const { return generation_.load(std::memory_order_acquire); }

    std::shared_ptr<icu::DateFormat> ShortFormatter();
    std::shared_ptr<icu::DateFormat> TimeFormatter();
    std::shared_ptr<icu::DateFormat> ShortDateFormatter();
    std::shared_ptr<icu::DateFormat> LongDateFormatter();
    std::shared_ptr<icu::Calendar> Calendar();
    // When the calling thread's calendar is Gregorian at an instant in milliseconds since 1970,
    // the raw and daylight offsets in milliseconds of its zone there; false otherwise, and for
    // the days around its change from the Julian calendar.
    bool GregorianOffsets(double millis, std::int32_t& raw, std::int32_t& daylight);
    icu::Locale CurrentLocale();

    void RegionCode(std::string const& code);
    std::string RegionCode();

    static int PartCode(int dateStyle, int timeStyle) { return dateStyle * 100 + timeStyle; }
    std::shared_ptr<icu::DateFormat> GetFormatter(int dateStyle, int timeStyle);

    bool IsCached(std::string const& text);
    STime CachedValue(std::string const& text);
    void AddToCache(std::string const& text, STime const& time);
    STime CachedString(std::string const& text, bool& found);

    STime TryToConvert(std::string const& text, bool& ok);
    bool TryToConvert(std::string const& text, LongDateRec& record, int dateStyle, int timeStyle);

private:
    // The offsets a zone keeps from one of its transitions to the next.
    struct OffsetSpan {
        double from;
        double until;
        std::int32_t raw;
        std::int32_t daylight;
    };
    // The calling thread's calendar and writing formatters, as made for one generation.
    struct ThreadObjects {
        unsigned long generation = 0;
        std::shared_ptr<icu::DateFormat> shortFormatter, timeFormatter, shortDateFormatter, longDateFormatter;
        std::shared_ptr<icu::Calendar> calendar;
        // From when the calendar is Gregorian; never for other calendars.
        double gregorianFrom = std::numeric_limits<double>::infinity();
        // The calendar zone's last few spans asked about: a document's dates bunch together.
        std::array<OffsetSpan, 8> offsetSpans{};
        std::size_t offsetSpansKept = 0;
    };

    DateFormatterUtilities() = default;
    ThreadObjects& ForThisThread();
    std::shared_ptr<icu::DateFormat> Writer(std::shared_ptr<icu::DateFormat> ThreadObjects::*slot,
                                            int dateStyle, int timeStyle);
    icu::Locale CurrentLocaleLocked() const;

    // Raised by every reset; starts above the generation of a thread's empty set.
    std::atomic<unsigned long> generation_{1};
    std::mutex mutex_;
    DateTranslatorCache cache_;
    std::string regionCode_;
    std::map<int, std::shared_ptr<icu::DateFormat>> readers_;
};

}  // namespace weft
