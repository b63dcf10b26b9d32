// The pass that gives the notes near the view their items, at each step of a scroll over a map
// as crowded as the hundred-thousand-note benchmark document: most notes in view lie wholly
// under others, and get none. Set beside a plain loop testing the same frames against the same
// zones; the ratio of the two is reported as the counter "ratio" (pass time over loop time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/QuietMapParts.h"
#include "controllers/KlxMapItemManager.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TChangeable.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"

namespace {

using namespace weft;

constexpr int kNotes = 100000;
// Notes of the default size, margin included, scattered over a hundred units each way.
constexpr double kSpread = 3200;
constexpr double kWidth = 192 + 64;
constexpr double kHeight = 112 + 64;
// The wheel moves the view a hundred points a step.
constexpr int kSteps = 20;
constexpr double kStep = 100;
SRect const kPort(400, 400, 2000, 1400);

struct Scene {
    Scene() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        MapParts parts;
        auto manager = std::make_unique<KlxMapItemManager>([] { return MapItemController::Make({}, nullptr); });
        items = manager.get();
        parts.itemManager = std::move(manager);
        parts.layoutDriver = std::make_unique<bench::QuietMapParts>();
        parts.valet = std::make_unique<bench::QuietMapParts>();
        parts.selector = std::make_unique<bench::QuietMapParts>();
        parts.guides = std::make_unique<bench::QuietMapParts>();
        parts.textTabs = std::make_unique<bench::QuietMapParts>();
        parts.linkAnimator = std::make_unique<bench::QuietMapParts>();
        parts.highlighter = std::make_unique<bench::QuietMapParts>();
        parts.scale = std::make_unique<bench::QuietMapParts>();
        parts.agents = std::make_unique<bench::QuietMapParts>();
        parts.changes = std::make_shared<bench::QuietMapParts>();
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        items->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->willSetParent(document->Root());
        view->beMap();
        std::mt19937 random(1);
        std::uniform_real_distribution<double> at(0, kSpread);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            double const x = at(random), y = at(random);
            LayoutInfo* record = view->InfoFor(note, true);
            record->SetFrame(SRect(x, y, x + kWidth, y + kHeight));
            record->SetVisible(true);
            record->SetInUse(true);
            frames.push_back(record->Frame());
        }
        for (int step = 0; step < kSteps; ++step) {
            SRect port = kPort;
            port.Offset(0, step * kStep);
            ports.push_back(port);
        }
        view->manageViews(ports.front());
    }
    ~Scene() { view->willClose(); }

    bench::QuietMapParts surface;
    KlxMapItemManager* items = nullptr;
    std::unique_ptr<Hypertext> document;
    std::shared_ptr<KlxMap> view;
    std::vector<SRect> frames;
    std::vector<SRect> ports;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// Both in each iteration, timed apart, so the ratio compares like with like; the scroll goes
// down and back, so each iteration starts where the last ended.
void BM_ItemPassPerWheelStep(benchmark::State& state) {
    Scene& scene = TheScene();
    double passSeconds = 0;
    double loopSeconds = 0;
    std::size_t seen = 0;
    bool down = true;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) scene.view->manageViews(scene.ports[down ? i : kSteps - 1 - i]);
        auto const middle = std::chrono::steady_clock::now();
        for (SRect const& port : scene.ports)
            for (SRect const& frame : scene.frames) seen += frame.Overlaps(port) ? 1 : 0;
        auto const end = std::chrono::steady_clock::now();
        down = !down;
        passSeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
        benchmark::DoNotOptimize(seen);
    }
    double const steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["pass_ms_per_step"] = passSeconds * 1000 / steps;
    state.counters["loop_ms_per_step"] = loopSeconds * 1000 / steps;
    state.counters["ratio"] = loopSeconds > 0 ? passSeconds / loopSeconds : 0;
    state.counters["items"] = static_cast<double>(scene.view->subviews().size());
    state.SetLabel("ratio: the pass over a plain loop testing the same frames against the same zones");
}
BENCHMARK(BM_ItemPassPerWheelStep)->Unit(benchmark::kMillisecond);

}  // namespace
