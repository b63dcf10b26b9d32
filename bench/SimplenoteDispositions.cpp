// What a synchronisation run decides for 10,000 index entries against 10,000 synced notes of
// the container, from a recorded index (no network). Set beside finding the same keys in a
// hash map; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/EmptyDocument.h"
#include "exchange/web/SimplenoteImporter.h"
#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/expressions/SetList.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"

namespace {

using namespace weft;

// Measures how fast the importer judges index entries once notes and index are both in memory.
// Synced gives note i and index entry i the same Key(i), has the importer parse a page of JSON
// built here, and then lets it take stock. Dispositions and Lookups each go through all the
// entries and return a sum, which gives the benchmarks a result to keep. The three benchmarks
// share one fixture, built before their timed loops.
constexpr int kNotes = 10000;

// Distinct for each i, since the products differ: i = 2 gives "4f3a15838-note". The largest
// product, 9999 * 7919, still fits an int.
std::string Key(int i) {
    return "4f3a" + std::to_string(i * 7919) + "-note";
}

// A document whose container holds every note, synced at syncnum i % 5, some changed since.
struct Synced {
    Synced() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Veska>(std::make_shared<bench::NoKeyring>());
        Node* container = HTPath(SimplenoteImporter::kContainer).Create(document->Root());
        STime recorded = STime::FromUnixEpoch(1700000000);
        Node* last = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            last = Node::Create("Note " + std::to_string(i), container, last, i, 0);
            last->Set("SimplenoteKey", Key(i));
            // The index below uses i % 7 instead, so the pairs vary: i = 3 has 3 on both sides, i
            // = 5 has 0 here and 5 in the index, i = 7 has 2 here and 0 there.
            last->SetLong("SimplenoteSync", i % 5);
            last->SetTime("SimplenoteModified", recorded);
            // Odd notes are modified one second after the recorded time, even ones exactly at it.
            last->SetTime("Modified", recorded.AddSeconds(i % 2));
        }
        engine = std::make_shared<SimplenoteImporter>(document.get(), "", "");
        std::string page = "{\"data\":[";
        for (int i = 0; i < kNotes; ++i)
            page += (i ? "," : "") + std::string("{\"key\":\"") + Key(i) +
                    "\",\"deleted\":false,\"syncnum\":" + std::to_string(i % 7) +
                    ",\"version\":1,\"modifydate\":\"1700000000\"}";
        engine->Client().Index().Parse(page + "]}", 100, SetList());
        // Comes after the notes and the index are in place, and before the first call of
        // Disposition.
        engine->TakeStock();
        for (int i = 0; i < kNotes; ++i) keys.emplace(Key(i), i);
    }

    int Dispositions() const {
        int sum = 0;
        for (int i = 0; i < kNotes; ++i) sum += engine->Disposition(i);
        return sum;
    }
    int Lookups() const {
        int sum = 0;
        // The iterator is used without a test for end(), so every key the client returns must be
        // in the map; both are filled from Key(i). Reading the key from the client is part of the
        // time.
        for (int i = 0; i < kNotes; ++i) sum += keys.find(engine->Client().Key(i))->second;
        return sum;
    }

    std::unique_ptr<Veska> document;
    // Holds a plain pointer to the document, so it is declared after it and destroyed first.
    std::shared_ptr<SimplenoteImporter> engine;
    std::unordered_map<std::string, int> keys;
};

Synced& Fixture() {
    static Synced synced;
    return synced;
}

void BM_Dispositions(benchmark::State& state) {
    Synced& synced = Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(synced.Dispositions());
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_Dispositions)->Unit(benchmark::kMillisecond);

void BM_HashMapLookups(benchmark::State& state) {
    Synced& synced = Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(synced.Lookups());
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_HashMapLookups)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the dispositions take.
void BM_DispositionsToHashMapRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Synced& synced = Fixture();
    Clock::duration dispositions{};
    Clock::duration lookups{};
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(synced.Dispositions());
        auto middle = Clock::now();
        benchmark::DoNotOptimize(synced.Lookups());
        dispositions += middle - start;
        lookups += Clock::now() - middle;
    }
    // Both totals cover the same number of iterations, so the count cancels out.
    state.counters["ratio"] =
        std::chrono::duration<double>(dispositions).count() / std::chrono::duration<double>(lookups).count();
    state.SetLabel("ratio: the dispositions over finding the same keys in a hash map");
}
BENCHMARK(BM_DispositionsToHashMapRatio)->Unit(benchmark::kMillisecond);

}  // namespace
