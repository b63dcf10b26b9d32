// Whether a document of 100,000 notes uses prototypes, asked as a selected note's drawing asks
// it, of a document where no note is or has a prototype: the answer walks every note. Next to
// it, in alternating rounds of the same run, the least any such walk costs: the same notes
// visited in tree order, each note's prototype read. "ratio" is the median question over the
// median plain walk, each timed in the asking thread's processor time. In the second case one
// note was marked as a prototype and unmarked again, so the mark is looked for in every note.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/Median.h"
#include "bench/ThreadClock.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "views/framework/LayoutInfo.h"

namespace {

constexpr int kNotes = 100000;

struct Scene {
    Scene() {
        using T = weft::AttributeType;
        weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
        attributes.emplace_back("IsPrototype", T::kBoolean);
        attributes.emplace_back("Color", T::kColor);
        weft::DocumentServices::Install(std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
        document = std::make_unique<weft::Hypertext>();
        weft::NodeMaker maker(document.get());
        // A hundred containers of a thousand notes, some of them with values of their own.
        for (int c = 0; c < kNotes / 1000; ++c) {
            weft::Node* container = maker.Make("Container " + std::to_string(c), document->Root(), nullptr, 0, 0);
            for (int i = 0; i < 999; ++i) {
                weft::Node* note = maker.Make("Note " + std::to_string(i), container, nullptr, 0, 0);
                if (i % 3 == 0) note->Set("Color", "#3366cc");
            }
        }
        selected = std::make_unique<weft::LayoutInfo>(document->Root()->YoungestSon());
    }

    std::unique_ptr<weft::Hypertext> document;
    std::unique_ptr<weft::LayoutInfo> selected;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

bool PlainWalk(weft::Hypertext* document) {
    weft::Node* root = document->Root();
    weft::Node* sentinel = root->Sentinel();
    for (weft::Node* note = root; note != nullptr && note != sentinel; note = note->Next())
        if (note->GetPrototype() != nullptr) return true;
    return false;
}

template <typename Work>
double Timed(Work const& work) {
    auto const start = weft::bench::ThreadClock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double, std::milli>(weft::bench::ThreadClock::now() - start).count();
}

using weft::bench::Median;

void BM_UsingPrototypesToPlainWalkRatio(benchmark::State& state) {
    Scene& scene = TheScene();
    if (state.range(0) == 1) scene.selected->GetNode()->SetBoolean("IsPrototype", false);
    std::vector<double> asked;
    std::vector<double> plain;
    for (auto _ : state) {
        asked.push_back(Timed([&] { return scene.selected->UsingPrototypes(); }));
        plain.push_back(Timed([&] { return PlainWalk(scene.document.get()); }));
    }
    state.counters["asked_ms"] = Median(asked);
    state.counters["plain_ms"] = Median(plain);
    state.counters["ratio"] = Median(asked) / Median(plain);
    state.SetLabel("anchor: the same notes visited in tree order, each one's prototype read");
}
BENCHMARK(BM_UsingPrototypesToPlainWalkRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
