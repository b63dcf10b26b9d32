// Reading web-service answers: time and peak heap per input byte, for a flat answer and for one
// nested close to the reader's depth limit, at three sizes. Both should stay flat as size grows.
// Peak heap is counted by replacing operator new and delete in this program: each live block
// counts its malloc_usable_size, and the peak is taken over one parse.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "foundation/data/JsonParser.h"

namespace {

std::atomic<std::size_t> gLiveBytes{0};
std::atomic<std::size_t> gPeakBytes{0};

void CountAllocation(void* block) {
    const std::size_t live = gLiveBytes += malloc_usable_size(block);
    std::size_t peak = gPeakBytes.load(std::memory_order_relaxed);
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

}  // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    CountAllocation(block);
    return block;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    if (block == nullptr) return;
    gLiveBytes -= malloc_usable_size(block);
    std::free(block);
}
void operator delete[](void* block) noexcept {
    operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

constexpr std::size_t kMegabyte = 1'000'000;
// Just inside the reader's nesting limit.
constexpr int kDepth = 250;

void AppendNumbers(std::string& text, std::size_t count, std::size_t& next) {
    for (std::size_t i = 0; i < count; ++i, ++next) {
        if (i > 0) text += ", ";
        text += std::to_string(next * 7919 % 1'000'000);
    }
}

// An array of numbers, about six bytes each.
std::string FlatAnswer(std::size_t bytes) {
    std::string text = "[";
    std::size_t next = 0;
    while (text.size() < bytes) {
        if (next > 0) text += ", ";
        AppendNumbers(text, 1000, next);
    }
    return text + "]";
}

// Objects nested kDepth deep, each holding its share of the numbers, a name and its child.
std::string NestedAnswer(std::size_t bytes) {
    const std::size_t perLevel = bytes / kDepth / 8 + 1;
    std::string text;
    std::size_t next = 0;
    for (int level = 0; level < kDepth; ++level) {
        text += "{\"name\": \"level " + std::to_string(level) + "\", \"values\": [";
        AppendNumbers(text, perLevel, next);
        text += "], \"child\": ";
    }
    text += "null";
    text.append(kDepth, '}');
    return text;
}

void Parse(benchmark::State& state, std::string (*make)(std::size_t)) {
    const std::string text = make(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::istringstream in(text);
        const std::size_t before = gLiveBytes;
        gPeakBytes = before;
        state.ResumeTiming();
        const weft::JsonToken answer = weft::JsonParser(in).Parse();
        if (answer.IsError()) state.SkipWithError(answer.Value().c_str());
        peak = std::max(peak, gPeakBytes - before);
    }
    const double size = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["input_bytes"] = size;
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["peak_heap_per_byte"] = static_cast<double>(peak) / size;
    state.counters["time_per_byte"] =
        benchmark::Counter(size, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_JsonFlat(benchmark::State& state) {
    Parse(state, FlatAnswer);
}
BENCHMARK(BM_JsonFlat)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JsonNested(benchmark::State& state) {
    Parse(state, NestedAnswer);
}
BENCHMARK(BM_JsonNested)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
