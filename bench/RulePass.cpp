// One scan of a document's rules over 100,000 notes, of which none, or ten, have a rule: what
// an idle program pays every second. Beside it, the anchor: the plain loop over every note
// asking each for its rule, which is what a scan cost while it walked the whole document. The
// ratio is the scan's time over the plain loop's, in the thread's processor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/ContainedNotes.h"
#include "bench/ThreadClock.h"
#include "model/agents/RuleManager.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"

namespace {

constexpr int kNotes = 100000;

struct Document {
    explicit Document(int ruled) : hypertext(bench::LanguageDocument()) {
        weft::StChanges batch(hypertext.get());
        int const every = ruled > 0 ? kNotes / ruled : kNotes + 1;
        bench::MakeContainedNotes(hypertext.get(), kNotes, [every](weft::Node* note, int i) {
            if (i % every == every / 2) note->Set("Rule", "$Width=3");
        });
    }
    std::unique_ptr<weft::Hypertext> hypertext;
};

Document& TheDocument(int ruled) {
    static Document none(0);
    static Document ten(10);
    return ruled == 0 ? none : ten;
}

// Finds each note whose rule would run, as a scan does, without running it.
int Scan(weft::RuleManager& rules) {
    int found = 0;
    while (rules.Next() != nullptr) ++found;
    return found;
}

// The plain loop: every note after the root asked for its rule.
int PlainLoop(weft::Hypertext& hypertext, weft::RuleManager const& rules) {
    int found = 0;
    for (weft::Node* note = hypertext.Root()->Next(); note != nullptr; note = note->Next())
        if (!note->IsAlias())
            if (std::shared_ptr<weft::Action> rule = rules.GetRule(note); rule && rule->IsValid(note))
                ++found;
    return found;
}

void BM_RuleScan(benchmark::State& state) {
    Document& document = TheDocument(static_cast<int>(state.range(0)));
    weft::RuleManager rules(document.hypertext.get());
    for (auto _ : state) benchmark::DoNotOptimize(Scan(rules));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_RuleScan)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
    Document& document = TheDocument(static_cast<int>(state.range(0)));
    weft::RuleManager rules(document.hypertext.get());
    for (auto _ : state) benchmark::DoNotOptimize(PlainLoop(*document.hypertext, rules));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_PlainLoop)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

// Both in turn in every iteration; "ratio" is the scan's time over the plain loop's, "scan_us"
// and "plain_us" one of each.
void BM_RuleScanToPlainLoopRatio(benchmark::State& state) {
    using Clock = weft::bench::ThreadClock;
    Document& document = TheDocument(static_cast<int>(state.range(0)));
    weft::RuleManager rules(document.hypertext.get());
    Clock::duration scans{};
    Clock::duration loops{};
    for (auto _ : state) {
        auto start = Clock::now();
        int const scanned = Scan(rules);
        auto middle = Clock::now();
        int const looped = PlainLoop(*document.hypertext, rules);
        scans += middle - start;
        loops += Clock::now() - middle;
        if (scanned != looped) {
            state.SkipWithError("the scan and the plain loop find different notes");
            return;
        }
    }
    auto micros = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["ratio"] = micros(scans) / micros(loops);
    state.counters["scan_us"] = micros(scans);
    state.counters["plain_us"] = micros(loops);
    state.SetLabel("ratio: one scan over the plain loop asking every note for its rule, in processor time");
}
BENCHMARK(BM_RuleScanToPlainLoopRatio)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
