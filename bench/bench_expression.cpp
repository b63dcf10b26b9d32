// An expression parsed once and evaluated for each of 100,000 notes, next to two hand-written
// loops that compare the same two values: one through the notes' getters by attribute name, one
// over plain structs holding the values read beforehand, which shows what reading an attribute
// costs. "ratio", the headline, is against the plain structs; "ratio_to_getters" against the
// getters; the three in the thread's processor time. Beside them, the plain read of one value of each note by its
// definition, the note's own and one inherited from its prototype, in nanoseconds per read.
// Nothing measured touches fresh memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/ThreadClock.h"
#include "language/Language.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"

namespace {

constexpr int kNotes = 100000;
constexpr char kExpression[] = "$Status==\"done\" & $Width > 2";

struct Document {
    Document() {
        using T = weft::AttributeType;
        weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
        attributes.insert(attributes.end(),
                          {{"Status", T::kString}, {"Width", T::kNumber}, {"Size", T::kNumber}});
        weft::DocumentServices::Install(
            std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
        weft::InstallLanguage();
        hypertext = std::make_unique<weft::Hypertext>();
        std::vector<weft::Node*> containers;
        std::vector<weft::Node*> prototypes;
        for (int c = 0; c < 100; ++c) {
            containers.push_back(weft::Node::Create("Container " + std::to_string(c), hypertext->Root()));
            prototypes.push_back(weft::Node::Create("Prototype " + std::to_string(c), hypertext->Root()));
            prototypes.back()->SetDouble("Size", c);
        }
        for (int i = 0; i < kNotes; ++i) {
            weft::Node* note = weft::Node::Create("Note " + std::to_string(i), containers[i % 100]);
            note->Set("Status", i % 3 == 0 ? "done" : "open");
            note->SetDouble("Width", i % 5);
            note->SetPrototype(prototypes[i % 100]);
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

// The two values the expression reads of a note, read once beforehand.
struct PlainNote {
    std::string status;
    double width;
};

std::vector<PlainNote> ReadPlainNotes(std::vector<weft::Node*> const& notes) {
    std::vector<PlainNote> plain;
    for (weft::Node* note : notes) plain.push_back({note->GetString("Status"), note->GetDouble("Width")});
    return plain;
}

int CountPlain(std::vector<PlainNote> const& notes) {
    int count = 0;
    for (PlainNote const& note : notes)
        if (note.status == "done" && note.width > 2) ++count;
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

// The three in turn in every iteration; "ratio" is how many times longer the expression takes
// than the loop over plain structs, "ratio_to_getters" than the loop through the getters.
void BM_ExpressionToHandWrittenRatio(benchmark::State& state) {
    using Clock = weft::bench::ThreadClock;
    Document& document = TheDocument();
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    std::vector<PlainNote> const plain = ReadPlainNotes(document.notes);
    Clock::duration expression{};
    Clock::duration hand{};
    Clock::duration structs{};
    for (auto _ : state) {
        auto start = Clock::now();
        int byExpression = CountByExpression(*tree, document.notes);
        auto middle = Clock::now();
        int byHand = CountByHand(document.notes);
        auto last = Clock::now();
        int byStructs = CountPlain(plain);
        expression += middle - start;
        hand += last - middle;
        structs += Clock::now() - last;
        if (byExpression != byHand || byHand != byStructs) {
            state.SkipWithError("the expression and the loops count different notes");
            return;
        }
    }
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    state.counters["ratio"] = seconds(expression) / seconds(structs);
    state.counters["ratio_to_getters"] = seconds(expression) / seconds(hand);
    double const notes = static_cast<double>(state.iterations()) * kNotes;
    state.counters["ns_per_note"] = 1e9 * seconds(expression) / notes;
    state.counters["plain_ns_per_note"] = 1e9 * seconds(structs) / notes;
    state.SetLabel("ratio: the expression over the same tests of plain structs read beforehand, "
                   "in processor time");
}
BENCHMARK(BM_ExpressionToHandWrittenRatio)->Unit(benchmark::kMillisecond);

// One value of each of the first count notes through its definition, as an expression reads it
// once resolved, the notes in turn: a thousand notes stay in cache between rounds, a hundred
// thousand do not.
void ReadValues(benchmark::State& state, char const* name) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    weft::Attribute const* attribute = document.notes.front()->GetAttribute(name);
    std::vector<weft::Node*> const notes(document.notes.begin(), document.notes.begin() + state.range(0));
    Clock::duration reading{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (weft::Node* note : notes) {
            weft::ValueRef value = note->Get(attribute);
            benchmark::DoNotOptimize(value.get());
        }
        reading += Clock::now() - start;
    }
    state.counters["ns_per_read"] =
        1e9 * std::chrono::duration<double>(reading).count() /
        (static_cast<double>(state.iterations()) * static_cast<double>(notes.size()));
}

void BM_ReadOwnValue(benchmark::State& state) {
    ReadValues(state, "Status");
}
BENCHMARK(BM_ReadOwnValue)->Arg(1000)->Arg(kNotes)->Unit(benchmark::kMillisecond);

void BM_ReadInheritedValue(benchmark::State& state) {
    ReadValues(state, "Size");
}
BENCHMARK(BM_ReadInheritedValue)->Arg(1000)->Arg(kNotes)->Unit(benchmark::kMillisecond);

}  // namespace
