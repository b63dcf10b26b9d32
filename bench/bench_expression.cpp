// An expression parsed once and evaluated for each of 100,000 notes, next to a hand-written
// loop that compares the same two values; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace {

constexpr int kNotes = 100000;
constexpr char kExpression[] = "$Status==\"done\" & $Width > 2";

struct Document {
    Document() {
        using T = weft::AttributeType;
        weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
        attributes.insert(attributes.end(), {{"Status", T::kString}, {"Width", T::kNumber}});
        weft::DocumentServices::Install(
            std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
        weft::InstallLanguage();
        hypertext = std::make_unique<weft::Hypertext>();
        std::vector<weft::Node*> containers;
        for (int c = 0; c < 100; ++c)
            containers.push_back(weft::Node::Create("Container " + std::to_string(c), hypertext->Root()));
        for (int i = 0; i < kNotes; ++i) {
            weft::Node* note = weft::Node::Create("Note " + std::to_string(i), containers[i % 100]);
            note->Set("Status", i % 3 == 0 ? "done" : "open");
            note->SetDouble("Width", i % 5);
            notes.push_back(note);
        }
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    std::vector<weft::Node*> notes;
};

Document& TheDocument() {
    static Document document;
    return document;
}

int CountByExpression(weft::AAValue& tree, std::vector<weft::Node*> const& notes) {
    int count = 0;
    for (weft::Node* note : notes) {
        weft::MatchList matches;
        if (weft::LogicalResult(tree.Value(note, matches)).IsTrue()) ++count;
    }
    return count;
}

int CountByHand(std::vector<weft::Node*> const& notes) {
    int count = 0;
    for (weft::Node* note : notes)
        if (note->GetString("Status") == "done" && note->GetDouble("Width") > 2) ++count;
    return count;
}

void BM_ExpressionOverNotes(benchmark::State& state) {
    Document& document = TheDocument();
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    for (auto _ : state) benchmark::DoNotOptimize(CountByExpression(*tree, document.notes));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_ExpressionOverNotes)->Unit(benchmark::kMillisecond);

void BM_HandWrittenOverNotes(benchmark::State& state) {
    Document& document = TheDocument();
    for (auto _ : state) benchmark::DoNotOptimize(CountByHand(document.notes));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_HandWrittenOverNotes)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the expression takes.
void BM_ExpressionToHandWrittenRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    Clock::duration expression{};
    Clock::duration hand{};
    for (auto _ : state) {
        auto start = Clock::now();
        int byExpression = CountByExpression(*tree, document.notes);
        auto middle = Clock::now();
        int byHand = CountByHand(document.notes);
        expression += middle - start;
        hand += Clock::now() - middle;
        if (byExpression != byHand) {
            state.SkipWithError("the expression and the loop count different notes");
            return;
        }
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(expression).count() / std::chrono::duration<double>(hand).count();
}
BENCHMARK(BM_ExpressionToHandWrittenRatio)->Unit(benchmark::kMillisecond);

}  // namespace
