// Every calendar question and every date read hops to a serial queue; sorting and exporting
// notes by date ask thousands of them.
#include <benchmark/benchmark.h>

#include <string>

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
