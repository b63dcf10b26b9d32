// One drag step's alignment guides among 5,000 notes: the candidates taken from the layout map
// and the four sides computed for the dragged note, as the map does at every step, set beside a
// plain loop comparing the four edges of the same frames. The counter "ratio" is the guides'
// time over the plain loop's.
#include "views/map/links/MapGuides.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"

namespace {

using namespace weft;

constexpr int kNotes = 5000;
constexpr int kColumns = 100;
constexpr double kWidth = 60;
constexpr double kHeight = 30;
constexpr double kGap = 40;

struct Scene {
    Scene() {
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            double const x = (i % kColumns) * (kWidth + kGap);
            double const y = (i / kColumns) * (kHeight + kGap);
            LayoutInfo* record = layout.CreateFor(note);
            record->SetFrame(SRect(x, y, x + kWidth, y + kHeight));
            record->SetVisible(true);
            record->SetInUse(true);
            frames.push_back(record->Frame());
            if (i == kNotes / 2) dragged = record;
        }
    }

    std::unique_ptr<Hypertext> document;
    LayoutMap layout;
    LayoutInfo* dragged = nullptr;
    std::vector<SRect> frames;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// The four edges of each frame against the dragged one's, counting the aligned ones.
int PlainEdges(std::vector<SRect> const& frames, SRect const& target) {
    int aligned = 0;
    for (SRect const& frame : frames) {
        aligned += std::fabs(frame.Top() - target.Top()) < 10;
        aligned += std::fabs(frame.Bottom() - target.Bottom()) < 10;
        aligned += std::fabs(frame.Left() - target.Left()) < 10;
        aligned += std::fabs(frame.Right() - target.Right()) < 10;
    }
    return aligned;
}

void BM_GuidesOfOneDragStepBesideAPlainLoop(benchmark::State& state) {
    Scene& scene = TheScene();
    MapGuides guides;
    double guideSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        guides.Add(scene.layout);
        guides.For(scene.dragged);
        benchmark::DoNotOptimize(guides.Left(scene.dragged));
        auto const middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainEdges(scene.frames, scene.dragged->Frame()));
        auto const end = std::chrono::steady_clock::now();
        guideSeconds += std::chrono::duration<double>(middle - start).count();
        plainSeconds += std::chrono::duration<double>(end - middle).count();
    }
    double const n = static_cast<double>(state.iterations());
    state.counters["guides_us"] = guideSeconds * 1e6 / n;
    state.counters["plain_us"] = plainSeconds * 1e6 / n;
    state.counters["ratio"] = plainSeconds > 0 ? guideSeconds / plainSeconds : 0;
    state.SetLabel("ratio: the guides over a plain loop comparing the same frames' edges");
}
BENCHMARK(BM_GuidesOfOneDragStepBesideAPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
