// Documents of 10,000 to 1,000,000 notes with a name and a few values each: building them,
// the memory each note takes and the allocations made for it, finding notes by identity and by
// name (next to a plain hash map of the same keys), finding right after a rename, hiding and
// showing, and walking a document. The memory is the growth of the resident set while a forked child
// that has built nothing yet builds the document, so blocks from the model's own pools count
// as much as the heap's; no anchor is set beside it. The finds touch no fresh memory.
#include "model/document/Hypertext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/FreshProcess.h"
#include "model/attributes/Props.h"
#include "model/collections/NodeFinder.h"
#include "model/document/DocumentServices.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/Node.h"
#include "platform/OperationQueue.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counts the program's allocations, so the benchmarks can report them per note. Kept out of
// line, so the compiler does not pair an inlined malloc with a free it cannot see.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

constexpr int kContainers = 100;

// Every note's attributes, a name, and the three values each bench note gets of its own.
std::shared_ptr<weft::bench::BenchServices> Services() {
    using T = weft::AttributeType;
    weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
    attributes.insert(attributes.end(),
                      {{"Width", T::kNumber}, {"Text", T::kString}, {"Checked", T::kBoolean}});
    return std::make_shared<weft::bench::BenchServices>(std::move(attributes), true);
}

std::string NoteName(int i) {
    return "Note " + std::to_string(i);
}

// A document of `notes` notes: containers under the root, and under them notes with a name
// and three values of their own besides the ones every note gets.
struct Document {
    std::unique_ptr<weft::Hypertext> hypertext;
    std::vector<weft::Node*> notes;
    std::vector<int> order;  // indexes into notes, in a fixed random order
    double residentPerNote = 0;
    double allocationsPerNote = 0;
};

std::unique_ptr<Document> Build(int notes) {
    weft::DocumentServices::Install(Services());
    auto document = std::make_unique<Document>();
    document->hypertext = std::make_unique<weft::Hypertext>();
    std::vector<weft::Node*> containers;
    for (int c = 0; c < kContainers; ++c)
        containers.push_back(
            weft::Node::Create("Container " + std::to_string(c), document->hypertext->Root()));
    int count = notes - kContainers;
    // The list of notes and the texts given them are made beforehand, so neither their pages
    // nor their allocations are counted.
    document->notes.resize(count);
    std::vector<std::string> texts(count);
    for (int i = 0; i < count; ++i) texts[i] = "Some words of note " + std::to_string(i);
    double const resident = bench::ResidentBytes();
    long const allocations = gAllocations;
    for (int i = 0; i < count; ++i) {
        weft::Node* note = weft::Node::Create(NoteName(i), containers[i % kContainers]);
        note->SetDouble("Width", i % 17);
        note->Set("Text", texts[i]);
        note->SetBoolean("Checked", i % 2 == 0);
        document->notes[i] = note;
    }
    document->residentPerNote = (bench::ResidentBytes() - resident) / count;
    document->allocationsPerNote = static_cast<double>(gAllocations - allocations) / count;
    document->order.resize(count);
    for (int i = 0; i < count; ++i) document->order[i] = i;
    std::shuffle(document->order.begin(), document->order.end(), std::mt19937(7));
    // Whatever the index defers is done before anything is measured.
    document->hypertext->GetIndex()->UpdateIfNeeded();
    document->hypertext->IndexQueue().WaitUntilAllFinished();
    return document;
}

// One document at a time, built on first use and kept while benchmarks of its size run.
Document& DocumentOf(int notes) {
    static std::unique_ptr<Document> kept;
    static int keptNotes = 0;
    if (keptNotes != notes) {
        kept.reset();
        kept = Build(notes);
        keptNotes = notes;
    }
    return *kept;
}

// Built in a forked child, so the heap and the model's pools hold nothing freed before to reuse.
void BM_NoteFootprint(benchmark::State& state) {
    int const notes = static_cast<int>(state.range(0));
    std::array<double, 2> figures{};
    for (auto _ : state)
        figures = bench::InFreshChild<2>([notes] {
            std::unique_ptr<Document> document = Build(notes);
            std::array<double, 2> measured{document->residentPerNote, document->allocationsPerNote};
            // The child exits at once; taking the document apart is not measured.
            (void)document.release();
            return measured;
        });
    state.counters["resident_bytes_per_note"] = figures[0];
    state.counters["allocations_per_note"] = figures[1];
    state.SetLabel("allocations_per_note: calls of operator new while the notes are made, freed or not");
}

void BM_FindByIdentity(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::vector<std::uint32_t> ids;
    for (int i : document.order) ids.push_back(document.notes[i]->GetWeftwanderID());
    auto index = document.hypertext->GetIndex();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->Find(ids[i]));
        if (++i == ids.size()) i = 0;
    }
}

void BM_PlainMapByIdentity(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::unordered_map<std::uint32_t, weft::Node*> map;
    for (weft::Node* note : document.notes) map.emplace(note->GetWeftwanderID(), note);
    std::vector<std::uint32_t> ids;
    for (int i : document.order) ids.push_back(document.notes[i]->GetWeftwanderID());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(ids[i]));
        if (++i == ids.size()) i = 0;
    }
}

// Finds of the same identities in turn through the index and through a plain hash map, a
// thousand of each at a time; "ratio" is how many times longer the index takes.
void BM_FindByIdentityToPlainMapRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t kBatch = 1000;
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::unordered_map<std::uint32_t, weft::Node*> map;
    for (weft::Node* note : document.notes) map.emplace(note->GetWeftwanderID(), note);
    std::vector<std::uint32_t> ids;
    for (int i : document.order) ids.push_back(document.notes[i]->GetWeftwanderID());
    auto index = document.hypertext->GetIndex();
    Clock::duration indexed{}, plain{};
    std::size_t at = 0;
    for (auto _ : state) {
        std::size_t const end = std::min(at + kBatch, ids.size());
        auto const start = Clock::now();
        for (std::size_t i = at; i < end; ++i) benchmark::DoNotOptimize(index->Find(ids[i]));
        auto const middle = Clock::now();
        for (std::size_t i = at; i < end; ++i) benchmark::DoNotOptimize(map.find(ids[i]));
        indexed += middle - start;
        plain += Clock::now() - middle;
        at = end == ids.size() ? 0 : end;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(indexed).count() / std::chrono::duration<double>(plain).count();
    state.SetLabel("ratio: the index over a std::unordered_map of the same identities");
}

// Finds of the same names in turn through the document's finder and through a plain hash map, a
// thousand of each at a time; "ratio" is how many times longer the finder takes.
void BM_FindByNameToPlainMapRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t kBatch = 1000;
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, weft::Node*> map;
    for (std::size_t i = 0; i < document.notes.size(); ++i) map.emplace(NoteName(i), document.notes[i]);
    std::vector<std::string> names;
    for (int i : document.order) names.push_back(NoteName(i));
    weft::NodeFinder finder(document.hypertext.get());
    Clock::duration found{}, plain{};
    std::size_t at = 0;
    for (auto _ : state) {
        std::size_t const end = std::min(at + kBatch, names.size());
        auto const start = Clock::now();
        for (std::size_t i = at; i < end; ++i) benchmark::DoNotOptimize(finder.FindNodeNamed(names[i]));
        auto const middle = Clock::now();
        for (std::size_t i = at; i < end; ++i) benchmark::DoNotOptimize(map.find(names[i]));
        found += middle - start;
        plain += Clock::now() - middle;
        at = end == names.size() ? 0 : end;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(found).count() / std::chrono::duration<double>(plain).count();
    state.SetLabel("ratio: NodeFinder over a std::unordered_map of the same names");
}

void BM_FindByName(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::vector<std::string> names;
    for (int i : document.order) names.push_back(NoteName(i));
    auto index = document.hypertext->GetIndex();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->Find(names[i]));
        if (++i == names.size()) i = 0;
    }
}

void BM_PlainMapByName(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, weft::Node*> map;
    for (std::size_t i = 0; i < document.notes.size(); ++i) map.emplace(NoteName(i), document.notes[i]);
    std::vector<std::string> names;
    for (int i : document.order) names.push_back(NoteName(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(names[i]));
        if (++i == names.size()) i = 0;
    }
}

// Each step renames a note and finds it by its new name; the next pass renames it back.
void BM_FindByNameAfterRename(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    auto index = document.hypertext->GetIndex();
    std::size_t i = 0;
    bool back = false;
    for (auto _ : state) {
        int which = document.order[i];
        std::string name = back ? NoteName(which) : NoteName(which) + " renamed";
        document.notes[which]->SetName(name);
        benchmark::DoNotOptimize(index->Find(name));
        if (++i == document.order.size()) {
            i = 0;
            back = !back;
        }
    }
    // Leaves every name as it was built, for the benchmarks that come after.
    if (back)
        for (std::size_t j = 0; j < document.order.size(); ++j)
            document.notes[document.order[j]]->SetName(NoteName(document.order[j]));
    else
        for (std::size_t j = 0; j < i; ++j)
            document.notes[document.order[j]]->SetName(NoteName(document.order[j]));
}

// Hides `range(1)` notes of the document, then shows each and puts it back first under its container.
void BM_HideThenShow(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    std::vector<weft::Node*> chosen;
    for (int k = 0; k < state.range(1); ++k) chosen.push_back(document.notes[document.order[k]]);
    std::vector<weft::Node*> fathers;
    for (weft::Node* note : chosen) fathers.push_back(note->Father());
    for (auto _ : state) {
        for (weft::Node* note : chosen) note->Hide();
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            fathers[k]->AddFirstSon(chosen[k]);
            chosen[k]->Show();
        }
    }
    state.counters["per_note"] =
        benchmark::Counter(static_cast<double>(chosen.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildDocument(benchmark::State& state) {
    for (auto _ : state) {
        auto document = Build(static_cast<int>(state.range(0)));
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDocument)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkDocument(benchmark::State& state) {
    Document& document = DocumentOf(static_cast<int>(state.range(0)));
    weft::HypertextFacade facade(document.hypertext.get());
    for (auto _ : state) {
        double total = 0;
        facade.Apply([&](weft::Node* note) { total += note->GetDouble("Width"); });
        benchmark::DoNotOptimize(total);
    }
}

// The footprints come first, while this process has built nothing its children could reuse;
// then benchmarks of one document size run one after another, so each size is built once.
[[maybe_unused]] int const kRegistered = [] {
    for (int notes : {10000, 100000, 1000000})
        benchmark::RegisterBenchmark("BM_NoteFootprint", BM_NoteFootprint)
            ->Arg(notes)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (int notes : {10000, 100000, 1000000}) {
        benchmark::RegisterBenchmark("BM_FindByIdentityToPlainMapRatio", BM_FindByIdentityToPlainMapRatio)
            ->Arg(notes);
        benchmark::RegisterBenchmark("BM_FindByIdentity", BM_FindByIdentity)->Arg(notes);
        benchmark::RegisterBenchmark("BM_PlainMapByIdentity", BM_PlainMapByIdentity)->Arg(notes);
        benchmark::RegisterBenchmark("BM_FindByNameToPlainMapRatio", BM_FindByNameToPlainMapRatio)->Arg(notes);
        benchmark::RegisterBenchmark("BM_FindByName", BM_FindByName)->Arg(notes);
        benchmark::RegisterBenchmark("BM_PlainMapByName", BM_PlainMapByName)->Arg(notes);
        benchmark::RegisterBenchmark("BM_FindByNameAfterRename", BM_FindByNameAfterRename)->Arg(notes);
        if (notes == 100000) {
            benchmark::RegisterBenchmark("BM_HideThenShow", BM_HideThenShow)
                ->Args({notes, 1000})
                ->Args({notes, 10000})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark("BM_WalkDocument", BM_WalkDocument)
                ->Arg(notes)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}();

// Destroying a 2,000-note subtree, some of whose notes serve as prototypes elsewhere, in a
// document of the given size: the cost should not grow with the document.
void BM_DeleteSubtree(benchmark::State& state) {
    constexpr int kDoomed = 2000;
    weft::DocumentServices::Install(Services());
    auto document = std::make_unique<weft::Hypertext>();
    std::vector<weft::Node*> others;
    for (std::int64_t i = 0; i < state.range(0) - kDoomed; ++i)
        others.push_back(weft::Node::Create("Other", document->Root()));
    for (auto _ : state) {
        state.PauseTiming();
        weft::Node* subtree = weft::Node::Create("Subtree", document->Root());
        for (int i = 1; i < kDoomed; ++i) {
            weft::Node* note = weft::Node::Create("Doomed", subtree);
            if (i % 10 == 0) others[i % others.size()]->SetPrototype(note);
        }
        state.ResumeTiming();
        delete subtree;
    }
}
BENCHMARK(BM_DeleteSubtree)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
