// A chain of 16, 64 and 255 additions of a note's number, parsed once and evaluated, next to as
// many additions done one at a time by an expression of one operator over the same number.
// "ratio" is the chain's time over the single additions'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchServices.h"
#include "language/Language.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_OperatorChain(benchmark::State& state) {
    weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
    attributes.push_back({"Width", weft::AttributeType::kNumber});
    weft::DocumentServices::Install(
        std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
    weft::InstallLanguage();
    auto hypertext = std::make_unique<weft::Hypertext>();
    weft::Node* note = weft::Node::Create("Note", hypertext->Root());
    note->SetDouble("Width", 3);

    int const operators = static_cast<int>(state.range(0));
    std::string text = "$Width";
    for (int i = 0; i < operators; ++i) text += "+$Width";
    std::unique_ptr<weft::AAValue> chain = weft::Action::Parse(text, false);
    std::unique_ptr<weft::AAValue> single = weft::Action::Parse("$Width+$Width", false);

    Clock::duration chained{};
    Clock::duration oneByOne{};
    for (auto _ : state) {
        auto start = Clock::now();
        weft::MatchList matches;
        std::string const all = chain->Value(note, matches);
        auto middle = Clock::now();
        for (int i = 0; i < operators; ++i) {
            weft::MatchList step;
            benchmark::DoNotOptimize(single->Value(note, step));
        }
        chained += middle - start;
        oneByOne += Clock::now() - middle;
        if (all != std::to_string(3 * (operators + 1))) {
            state.SkipWithError(("the chain gives " + all).c_str());
            return;
        }
    }
    double const rounds = static_cast<double>(state.iterations());
    state.counters["chain_us"] = 1e6 * Seconds(chained) / rounds;
    state.counters["single_us"] = 1e6 * Seconds(oneByOne) / rounds;
    state.counters["ratio"] = Seconds(chained) / Seconds(oneByOne);
}
BENCHMARK(BM_OperatorChain)->Arg(16)->Arg(64)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace
