// Making notes one at a time in an open document, as a user does: each note is made after the
// last one in the document's top level, and the main loop then runs dry, so the document's
// change deliveries to its view and its edited state are counted. The document is grown to
// 1,000, 10,000 or 50,000 notes this way, then 500 more are timed; "ratio" is their cost over
// that of the same document's first 500 notes, 1 when making a note costs the same however
// large the document has grown.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/document/KlxDocument.h"
#include "bench/ThreadClock.h"
#include "model/changes/Changeable.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"

namespace {

using namespace weft;
using Clock = bench::ThreadClock;

constexpr int kTimed = 500;

// A view of the whole document that needs every change and does nothing with it.
class EveryChangeView : public Changeable {
public:
    bool IgnoringChanges() const override { return false; }
    void RefreshText() override {}
    void RefreshLayout() override {}
    void Update() override {}
    void WillDelete(Node const*) override {}
    void DocumentHasChanged() override {}
    bool IsUpdateNeeded(Node const*, std::uint64_t) override { return true; }
    bool IsLayoutNeeded(Node const*, std::uint64_t) override { return true; }
    bool IsTextUpdateNeeded(Node const*, std::uint64_t) override { return true; }
};

void RunMainLoopDry() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

Clock::duration MakeNotes(Hypertext* hypertext, int count) {
    Node* root = hypertext->Root();
    auto const start = Clock::now();
    for (int i = 0; i < count; ++i) {
        NodeMaker(hypertext).Make("Untitled", root, root->YoungestSon());
        RunMainLoopDry();
    }
    return Clock::now() - start;
}

void BM_MakeANoteInAGrownDocument(benchmark::State& state) {
    platform::AdoptMainThread();
    DocumentServices::Install(std::make_shared<DocumentServices>());
    int const size = static_cast<int>(state.range(0));
    Clock::duration early{};
    Clock::duration grown{};
    for (auto _ : state) {
        auto document = KlxDocument::Make(nullptr);
        document->initializeHypertext();
        auto view = std::make_shared<EveryChangeView>();
        document->AddView(view);
        Hypertext* hypertext = document->getHypertext();
        early += MakeNotes(hypertext, kTimed);
        MakeNotes(hypertext, size - kTimed);
        grown += MakeNotes(hypertext, kTimed);
        document->RemoveView(view.get());
    }
    double const notes = static_cast<double>(state.iterations()) * kTimed;
    state.counters["early_us_per_note"] = std::chrono::duration<double, std::micro>(early).count() / notes;
    state.counters["grown_us_per_note"] = std::chrono::duration<double, std::micro>(grown).count() / notes;
    state.counters["ratio"] = std::chrono::duration<double>(grown) / std::chrono::duration<double>(early);
    DocumentServices::Install(nullptr);
}
BENCHMARK(BM_MakeANoteInAGrownDocument)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
