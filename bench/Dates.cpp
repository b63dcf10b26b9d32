// Calendar questions and stored forms are answered on the asking thread; other date texts hop
// to a serial queue. Sorting, exporting and reading notes by date ask thousands of them.
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/time/DateTranslator.h"
#include "foundation/time/STime.h"
#include "foundation/time/STimeInterval.h"
#include "foundation/time/TimeSettings.h"

namespace {

void Pin() {
    weft::TimeSettings::SetLocale("en_US");
    weft::TimeSettings::SetTimeZone("GMT+01:00");
}

void BM_DayOfMonth(benchmark::State& state) {
    Pin();
    weft::STime time(1362475230.0);
    for (auto _ : state) benchmark::DoNotOptimize(time.Day());
}
BENCHMARK(BM_DayOfMonth);

// Day() against the same question put to an ICU calendar of our own, in one run: the "ratio"
// counter is how many times as long Day() takes.
void BM_DayAgainstICU(benchmark::State& state) {
    Pin();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale::getDefault(), status));
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 1000;
    Clock::duration ours{}, direct{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(weft::STime(1362475230.0 + i * 3600).Day());
        auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            calendar->setTime((1362475230.0 + i * 3600) * 1000.0, status);
            benchmark::DoNotOptimize(calendar->get(UCAL_DATE, status));
        }
        auto end = Clock::now();
        ours += middle - start;
        direct += end - middle;
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(direct);
    state.SetLabel("ratio: Day() over an ICU calendar of our own asked the same day");
}
BENCHMARK(BM_DayAgainstICU);

void BM_ShortString(benchmark::State& state) {
    Pin();
    weft::STime time(1362475230.0);
    for (auto _ : state) benchmark::DoNotOptimize(time.AsShortString());
}
BENCHMARK(BM_ShortString);

void BM_StoredFormRoundTrip(benchmark::State& state) {
    Pin();
    weft::STime time(1362475230.0);
    for (auto _ : state) benchmark::DoNotOptimize(weft::STime::For(time.ISO8601DateString()));
}
BENCHMARK(BM_StoredFormRoundTrip);

void BM_IsoText(benchmark::State& state) {
    Pin();
    weft::STime time(1362475230.0);
    for (auto _ : state) benchmark::DoNotOptimize(time.ISO8601DateString());
}
BENCHMARK(BM_IsoText);

void BM_TranslateCached(benchmark::State& state) {
    Pin();
    for (auto _ : state) benchmark::DoNotOptimize(weft::STime::For("2013-03-05T10:20:30+01:00"));
}
BENCHMARK(BM_TranslateCached);

// Distinct stored forms, as a document read meets its notes' dates: each a cache miss.
void BM_TranslateDistinctStoredForms(benchmark::State& state) {
    Pin();
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) texts.push_back(weft::STime(1362475230.0 + i * 3607.0).ISO8601DateString());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(weft::STime::For(texts[i]));
        if (++i == texts.size()) i = 0;
    }
}
BENCHMARK(BM_TranslateDistinctStoredForms);

// Distinct texts, so each one goes down the whole ladder of locale formats.
void BM_TranslateUncached(benchmark::State& state) {
    Pin();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            weft::STime::For("March " + std::to_string(1 + i++ % 28) + ", 2013 9:30 pm"));
}
BENCHMARK(BM_TranslateUncached);

void BM_IntervalText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(weft::STimeInterval::FromString("3 days 04:05:06").ToString());
}
BENCHMARK(BM_IntervalText);

}  // namespace
