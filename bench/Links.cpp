// Documents of 10,000 notes with 20,000 links and of 100,000 notes with 200,000 links: listing
// the links of a note (from it, to it, and both), next to a plain hash map from each note to a
// vector of its links, copied out as the listing is; the first listing after the links are made;
// and a reordering followed by a listing. A note's listing should cost the same at both sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchServices.h"
#include "model/document/Hypertext.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kContainers = 100;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The notes, then twice as many links between random pairs of them; the time of the first
// listing after the last link is made is kept.
struct Document {
    explicit Document(int noteCount) {
        weft::DocumentServices::Install(
            std::make_shared<weft::bench::BenchServices>(weft::bench::NoteAttributes(), false));
        hypertext = std::make_unique<weft::Hypertext>();
        std::vector<weft::Node*> containers;
        for (int c = 0; c < kContainers; ++c)
            containers.push_back(weft::Node::Create("Container " + std::to_string(c), hypertext->Root()));
        notes = containers;
        for (int i = 0; i < noteCount - kContainers; ++i)
            notes.push_back(weft::Node::Create("Note " + std::to_string(i), containers[i % kContainers]));
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> pick(0, notes.size() - 1);
        for (int i = 0; i < 2 * noteCount; ++i) {
            weft::LinkRecord record(notes[pick(random)], notes[pick(random)]);
            links.push_back(hypertext->CreateLink(record));
        }
        auto start = Clock::now();
        benchmark::DoNotOptimize(hypertext->Links()->ListLinksFrom(notes[0], false));
        firstListing = Clock::now() - start;
    }

    std::unique_ptr<weft::Hypertext> hypertext;
    std::vector<weft::Node*> notes;
    std::vector<weft::Link*> links;
    Clock::duration firstListing{};
};

Document& Shared(int notes) {
    static std::map<int, std::unique_ptr<Document>> documents;
    std::unique_ptr<Document>& document = documents[notes];
    if (!document) document = std::make_unique<Document>(notes);
    return *document;
}

weft::Node* NoteAt(Document& document, std::size_t i) {
    return document.notes[i * 7919 % document.notes.size()];
}

void BM_FirstListing(benchmark::State& state) {
    Document& document = Shared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
    }
    state.counters["first_listing_ms"] = 1000 * Seconds(document.firstListing);
}
BENCHMARK(BM_FirstListing)->Arg(10000)->Arg(100000)->Iterations(1);

void BM_ListLinksFromAndTo(benchmark::State& state) {
    Document& document = Shared(static_cast<int>(state.range(0)));
    weft::LinkManager& manager = *document.hypertext->Links();
    std::size_t i = 0;
    for (auto _ : state) {
        weft::Node* note = NoteAt(document, i++);
        benchmark::DoNotOptimize(manager.ListLinksFrom(note, false));
        benchmark::DoNotOptimize(manager.ListLinksTo(note, false));
    }
}
BENCHMARK(BM_ListLinksFromAndTo)->Arg(10000)->Arg(100000);

// A thousand notes' listings of all their links, then the same notes' links from a plain hash
// map, in turn; "ratio" is how many times longer the manager takes.
void BM_ListAllLinksOfANote(benchmark::State& state) {
    constexpr std::size_t kBatch = 1000;
    Document& document = Shared(static_cast<int>(state.range(0)));
    weft::LinkManager& manager = *document.hypertext->Links();
    std::unordered_map<weft::Node const*, std::vector<weft::Link*>> plain;
    for (weft::Link* link : manager.All()) {
        plain[link->Source()].push_back(link);
        if (link->Dest() != link->Source()) plain[link->Dest()].push_back(link);
    }
    Clock::duration listed{}, mapped{};
    std::size_t at = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        for (std::size_t i = at; i < at + kBatch; ++i)
            benchmark::DoNotOptimize(manager.ListLinks(NoteAt(document, i), false));
        auto const middle = Clock::now();
        for (std::size_t i = at; i < at + kBatch; ++i) {
            auto found = plain.find(NoteAt(document, i));
            std::vector<weft::Link*> copy = found != plain.end() ? found->second : std::vector<weft::Link*>();
            benchmark::DoNotOptimize(copy.data());
        }
        listed += middle - start;
        mapped += Clock::now() - middle;
        at += kBatch;
    }
    double const listings = static_cast<double>(state.iterations() * kBatch);
    state.counters["listing_ns"] = 1e9 * Seconds(listed) / listings;
    state.counters["plain_ns"] = 1e9 * Seconds(mapped) / listings;
    state.counters["ratio"] = Seconds(listed) / Seconds(mapped);
    state.SetLabel("ratio: ListLinks over copying the note's links out of a plain hash map");
}
BENCHMARK(BM_ListAllLinksOfANote)->Arg(10000)->Arg(100000);

// A reordering of two links, then a listing of a note's links.
void BM_ExchangeThenList(benchmark::State& state) {
    Document& document = Shared(static_cast<int>(state.range(0)));
    weft::LinkManager& manager = *document.hypertext->Links();
    std::size_t i = 0;
    for (auto _ : state) {
        manager.Exchange(document.links[0], document.links[1]);
        benchmark::DoNotOptimize(manager.ListLinksFrom(NoteAt(document, i++), false));
    }
}
BENCHMARK(BM_ExchangeThenList)->Arg(10000)->Arg(100000);

}  // namespace
