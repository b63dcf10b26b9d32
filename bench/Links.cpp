// A document of 100,000 notes and 200,000 links: listing the links from and to a note, and
// rebuilding the link manager's indexes after a reordering drops them.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace {

constexpr int kNotes = 100000;
constexpr int kLinks = 200000;
constexpr int kContainers = 100;

// Built once: the notes, then links between random pairs of them.
struct Document {
    Document() {
        weft::DocumentServices::Install(
            std::make_shared<weft::bench::BenchServices>(weft::bench::NoteAttributes(), false));
        hypertext = std::make_unique<weft::Hypertext>();
        std::vector<weft::Node*> containers;
        for (int c = 0; c < kContainers; ++c)
            containers.push_back(weft::Node::Create("Container " + std::to_string(c), hypertext->Root()));
        notes = containers;
        for (int i = 0; i < kNotes - kContainers; ++i)
            notes.push_back(weft::Node::Create("Note " + std::to_string(i), containers[i % kContainers]));
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> pick(0, notes.size() - 1);
        for (int i = 0; i < kLinks; ++i) {
            weft::LinkRecord record(notes[pick(random)], notes[pick(random)]);
            links.push_back(hypertext->CreateLink(record));
        }
    }

    std::unique_ptr<weft::Hypertext> hypertext;
    std::vector<weft::Node*> notes;
    std::vector<weft::Link*> links;
};

Document& Shared() {
    static Document document;
    return document;
}

void BM_ListLinksFromAndTo(benchmark::State& state) {
    Document& document = Shared();
    weft::LinkManager& manager = *document.hypertext->Links();
    std::size_t i = 0;
    for (auto _ : state) {
        weft::Node* note = document.notes[i++ * 7919 % document.notes.size()];
        benchmark::DoNotOptimize(manager.ListLinksFrom(note, false));
        benchmark::DoNotOptimize(manager.ListLinksTo(note, false));
    }
}
BENCHMARK(BM_ListLinksFromAndTo);

void BM_ListAllLinksOfANote(benchmark::State& state) {
    Document& document = Shared();
    weft::LinkManager& manager = *document.hypertext->Links();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            manager.ListLinks(document.notes[i++ * 7919 % document.notes.size()], false));
}
BENCHMARK(BM_ListAllLinksOfANote)->Unit(benchmark::kMillisecond);

// An exchange drops the indexes; the next listing rebuilds them for every note at once.
void BM_RebuildIndexes(benchmark::State& state) {
    Document& document = Shared();
    weft::LinkManager& manager = *document.hypertext->Links();
    for (auto _ : state) {
        manager.Exchange(document.links[0], document.links[1]);
        benchmark::DoNotOptimize(manager.ListLinksFrom(document.notes[0], false));
    }
}
BENCHMARK(BM_RebuildIndexes)->Unit(benchmark::kMillisecond);

}  // namespace
