// sum(descendants, $Width) over a container of 100,000 notes, next to a hand-written walk that
// adds the same values; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchServices.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/values/NumberText.h"

namespace {

constexpr int kNotes = 100000;
constexpr char kExpression[] = "sum(descendants, $Width)";

// One container holding 100 containers of 1,000 notes each.
struct Document {
    Document() {
        using T = weft::AttributeType;
        weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
        attributes.insert(attributes.end(), {{"Width", T::kNumber}});
        weft::DocumentServices::Install(
            std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
        weft::InstallLanguage();
        // Made here rather than in an initializer, so that the services and the language are
        // installed before it exists.
        hypertext = std::make_unique<weft::Hypertext>();
        top = weft::Node::Create("Top", hypertext->Root());
        for (int c = 0; c < 100; ++c) {
            weft::Node* container = weft::Node::Create("Container " + std::to_string(c), top);
            // Widths run from 0 to 6: note 5 of container 3 gets (3 + 5) % 7 = 1. Container 0's
            // notes make 142 full runs of 21 and a last 0 to 5, 2,997 in all. Being whole and
            // small, they add up exactly in a double, in whatever order.
            for (int i = 0; i < kNotes / 100; ++i)
                weft::Node::Create("Note " + std::to_string(i), container)->SetDouble("Width", (c + i) % 7);
        }
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    weft::Node* top = nullptr;
};

// Built on the first call and shared by the benchmarks, each of which asks for it before its timed
// loop.
Document& TheDocument() {
    static Document document;
    return document;
}

// Each evaluation starts with an empty match list, while the parsed tree is used again.
std::string SumByExpression(weft::AAValue& tree, weft::Node const* top) {
    weft::MatchList matches;
    return tree.Value(top, matches);
}

// Goes depth first: each child gives its own Width and then the total below it. The starting
// note's own Width is left out, and a note without children gives 0.
double SumBelow(weft::Node const* note) {
    double total = 0;
    for (weft::Node const* child = note->Son(); child != nullptr; child = child->Brother())
        total += child->GetDouble("Width") + SumBelow(child);
    return total;
}

std::string SumByHand(weft::Node const* top) {
    // Formatting makes the total comparable with the expression's text, and its cost counts
    // towards the hand-written time.
    return weft::NumberText::Format(SumBelow(top), 6);
}

void BM_SumExpression(benchmark::State& state) {
    Document& document = TheDocument();
    // Parsed once, outside the loop, so only evaluation is timed.
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    for (auto _ : state) benchmark::DoNotOptimize(SumByExpression(*tree, document.top));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SumExpression)->Unit(benchmark::kMillisecond);

void BM_SumByHand(benchmark::State& state) {
    Document& document = TheDocument();
    for (auto _ : state) benchmark::DoNotOptimize(SumByHand(document.top));
    // Counts the notes only, though the walk passes through the 100 containers too.
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SumByHand)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the expression takes.
void BM_SumExpressionToHandRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    Clock::duration expression{};
    Clock::duration hand{};
    for (auto _ : state) {
        auto start = Clock::now();
        std::string byExpression = SumByExpression(*tree, document.top);
        auto middle = Clock::now();
        std::string byHand = SumByHand(document.top);
        expression += middle - start;
        hand += Clock::now() - middle;
        // Compared after both times are taken, so the check weighs on neither; a mismatch ends the
        // run before a ratio is set.
        if (byExpression != byHand) {
            state.SkipWithError("the expression and the loop add up to different totals");
            return;
        }
    }
    // Both totals cover the same iterations, so their number cancels out.
    state.counters["ratio"] =
        std::chrono::duration<double>(expression).count() / std::chrono::duration<double>(hand).count();
    state.SetLabel("ratio: sum(descendants) over a hand-written walk adding the same values");
}
BENCHMARK(BM_SumExpressionToHandRatio)->Unit(benchmark::kMillisecond);

}  // namespace
