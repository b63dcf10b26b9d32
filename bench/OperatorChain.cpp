// A chain of 16, 64 and 255 additions of a note's number, parsed once and evaluated, next to
// plain C++ doing the same work: as many additions over one read more of the number through the
// note's getter, and the sum made into text once, as the chain answers it. "ratio" is the chain's
// time over the plain code's, both in the thread's processor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchServices.h"
#include "bench/ThreadClock.h"
#include "language/Language.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/values/NumberText.h"

namespace {

using Clock = weft::bench::ThreadClock;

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
    weft::Node const* const reader = note;

    Clock::duration chained{};
    Clock::duration plain{};
    for (auto _ : state) {
        auto start = Clock::now();
        weft::MatchList matches;
        std::string const all = chain->Value(note, matches);
        auto middle = Clock::now();
        double sum = reader->GetDouble("Width");
        for (int i = 0; i < operators; ++i) sum += reader->GetDouble("Width");
        std::string const byHand = weft::NumberText::Format(sum, 6);
        chained += middle - start;
        plain += Clock::now() - middle;
        if (all != byHand) {
            state.SkipWithError(("the chain gives " + all + ", plain code " + byHand).c_str());
            return;
        }
    }
    double const rounds = static_cast<double>(state.iterations());
    state.counters["chain_us"] = 1e6 * Seconds(chained) / rounds;
    state.counters["plain_us"] = 1e6 * Seconds(plain) / rounds;
    state.counters["ratio"] = Seconds(chained) / Seconds(plain);
    state.SetLabel("ratio: the chain over plain C++ adding the same getter reads, in processor time");
}
BENCHMARK(BM_OperatorChain)->Arg(16)->Arg(64)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace
