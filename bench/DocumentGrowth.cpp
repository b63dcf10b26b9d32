// Costs that must not grow with the document. Deleting 1,000 notes with two links each, in a
// document whose other notes hold no links and in one whose other notes hold many: "ratio" is
// the second deletion's time over the first's, 1 when the rest of the document costs nothing.
// Finding the first of 10,000 or 100,000 notes of one name, next to a find in an
// absl::flat_hash_map of names: "ratio" is the index's time over the map's.
#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "model/document/Hypertext.h"
#include "model/document/NodeIndex.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNotes = 10000;
constexpr int kDeleted = 1000;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void InstallServices() {
    weft::DocumentServices::Install(
        std::make_shared<weft::bench::BenchServices>(weft::bench::NoteAttributes(), true));
}

// A flat document of 10,000 notes with that many links between random pairs of them.
struct LinkedDocument {
    explicit LinkedDocument(int links) {
        hypertext = std::make_unique<weft::Hypertext>();
        std::vector<weft::Node*> notes;
        weft::Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i)
            notes.push_back(elder =
                                weft::Node::Create("Note " + std::to_string(i), hypertext->Root(), elder));
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> pick(0, notes.size() - 1);
        for (int i = 0; i < links; ++i)
            hypertext->CreateLink(weft::LinkRecord(notes[pick(random)], notes[pick(random)]));
    }

    // Notes with a link to and from the document's first note, deleted for good.
    Clock::duration DeleteLinkedNotes() {
        weft::Node* root = hypertext->Root();
        weft::Node* first = root->Son();
        std::vector<weft::Node*> doomed;
        for (int i = 0; i < kDeleted; ++i) {
            weft::Node* note = weft::Node::Create("Doomed " + std::to_string(i), root, root->YoungestSon());
            hypertext->CreateLink(weft::LinkRecord(note, first));
            hypertext->CreateLink(weft::LinkRecord(first, note));
            doomed.push_back(note);
        }
        auto start = Clock::now();
        for (weft::Node* note : doomed) weft::NodeDeleter(note).Delete();
        return Clock::now() - start;
    }

    std::unique_ptr<weft::Hypertext> hypertext;
};

void BM_DeleteNotesAmongLinks(benchmark::State& state) {
    InstallServices();
    LinkedDocument bare(0);
    LinkedDocument linked(static_cast<int>(state.range(0)));
    Clock::duration inBare{};
    Clock::duration inLinked{};
    for (auto _ : state) {
        inBare += bare.DeleteLinkedNotes();
        inLinked += linked.DeleteLinkedNotes();
    }
    double const rounds = static_cast<double>(state.iterations());
    state.counters["bare_us_per_note"] = 1e6 * Seconds(inBare) / rounds / kDeleted;
    state.counters["linked_us_per_note"] = 1e6 * Seconds(inLinked) / rounds / kDeleted;
    state.counters["ratio"] = Seconds(inLinked) / Seconds(inBare);
    state.SetLabel("ratio: the deletion among linked notes over the same deletion among unlinked ones");
}
BENCHMARK(BM_DeleteNotesAmongLinks)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_FindSharedName(benchmark::State& state) {
    InstallServices();
    auto hypertext = std::make_unique<weft::Hypertext>();
    int const count = static_cast<int>(state.range(0));
    absl::flat_hash_map<std::string, weft::Node*> plain;
    weft::Node* elder = nullptr;
    for (int i = 0; i < count; ++i) {
        elder = weft::Node::Create("Untitled", hypertext->Root(), elder);
        plain.try_emplace("Untitled", elder);
        plain.try_emplace("Note " + std::to_string(i), elder);
    }
    std::shared_ptr<weft::NodeIndex> index = hypertext->GetIndex();
    std::string const name = "Untitled";
    constexpr int kFinds = 1000;
    Clock::duration byIndex{};
    Clock::duration byMap{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kFinds; ++i) benchmark::DoNotOptimize(index->Find(name));
        auto middle = Clock::now();
        for (int i = 0; i < kFinds; ++i) benchmark::DoNotOptimize(plain.find(name)->second);
        byIndex += middle - start;
        byMap += Clock::now() - middle;
        if (index->Find(name) != hypertext->Root()->Son()) {
            state.SkipWithError("the index found another note than the first");
            return;
        }
    }
    double const finds = static_cast<double>(state.iterations()) * kFinds;
    state.counters["index_ns"] = 1e9 * Seconds(byIndex) / finds;
    state.counters["map_ns"] = 1e9 * Seconds(byMap) / finds;
    state.counters["ratio"] = Seconds(byIndex) / Seconds(byMap);
    state.SetLabel("ratio: the index over an absl::flat_hash_map of the same names");
}
BENCHMARK(BM_FindSharedName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
