// The pass that gives the notes near the view their items, at each step of a scroll over a map
// as crowded as the hundred-thousand-note benchmark document: most notes in view lie wholly
// under others, and get none. Set beside a plain loop testing the same frames against the same
// zones; the ratio of the two is reported as the counter "ratio" (pass time over loop time).
// The argument spreads the same notes that many times as far each way: at 1 the crowd of the
// benchmark document, at 32 notes that seldom touch, as in a map laid out by hand.
// Also the layout a switch to the map runs over the same crowd, with how many item passes it
// makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "bench/ThreadClock.h"
#include "controllers/map/KlxMapLayout.h"
#include "controllers/KlxMapItemManager.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/MainQueue.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TChangeable.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapPolicies.h"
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
// Points per unit of a note's position and size, at the map's default scale.
constexpr double kScale = 32;
constexpr double kStep = 100;
SRect const kPort(400, 400, 2000, 1400);

struct Scene {
    explicit Scene(double spread) {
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
        std::uniform_real_distribution<double> at(0, kSpread * spread);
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

Scene& TheScene(int spread) {
    static std::map<int, Scene*> scenes;
    Scene*& scene = scenes[spread];
    if (scene == nullptr) scene = new Scene(spread);
    return *scene;
}

// Both in each iteration, timed apart, so the ratio compares like with like; the scroll goes
// down and back, so each iteration starts where the last ended.
void BM_ItemPassPerWheelStep(benchmark::State& state) {
    Scene& scene = TheScene(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_ItemPassPerWheelStep)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// A surface that keeps the notes where they stand on screen as the view grows, as the window's
// does: each new size of the view tells it of the part shown.
struct FollowingSurface : bench::QuietMapParts {
    void layoutNow() override {
        if (auto map = view.lock()) map->scrolled(map->portRect());
    }
    std::weak_ptr<KlxMap> view;
};

// Counts the passes that decide which notes have items: each visits every note of the map.
class CountingItemManager : public KlxMapItemManager {
public:
    using KlxMapItemManager::KlxMapItemManager;
    void manageViewsForNode(Node* note, SRect const& port) override {
        ++passes;
        KlxMapItemManager::manageViewsForNode(note, port);
    }
    void installViewsIfVisible(std::span<LayoutInfo* const> records, SRect const& rect) override {
        ++passes;
        KlxMapItemManager::installViewsIfVisible(records, rect);
    }
    int passes = 0;
};

// The same crowd of notes, placed by their attributes and laid out by the map's own policy and
// layout driver, as a switch to the map lays them out.
struct LaidOutScene {
    LaidOutScene() {
        platform::AdoptMainThread();
        auto attributes = bench::NoteAttributes();
        for (char const* name : {"Width", "Height", "InteriorScale"})
            attributes.emplace_back(name, AttributeType::kNumber);
        DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
        InstallMapPolicies();
        document = std::make_unique<Hypertext>();
        std::mt19937 random(1);
        std::uniform_real_distribution<double> at(0, kSpread / kScale);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            note->SetDouble("Xpos", at(random));
            note->SetDouble("Ypos", at(random));
            note->SetDouble("Width", 6);
            note->SetDouble("Height", 4);
            notes.push_back(note);
        }
        MapParts parts = bench::QuietParts();
        auto manager = std::make_unique<CountingItemManager>([] { return MapItemController::Make({}, nullptr); });
        items = manager.get();
        parts.itemManager = std::move(manager);
        auto driver = std::make_unique<KlxMapLayout>();
        KlxMapLayout* layout = driver.get();
        parts.layoutDriver = std::move(driver);
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        surface.view = view;
        items->initForMap(view);
        layout->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->setVisibleRect(kPort);
        view->setParent(document->Root());
        view->beMap();
        view->doLayoutAndRedraw();
    }
    ~LaidOutScene() { view->willClose(); }

    FollowingSurface surface;
    CountingItemManager* items = nullptr;
    std::unique_ptr<Hypertext> document;
    std::vector<Node*> notes;
    std::shared_ptr<KlxMap> view;
};

LaidOutScene& TheLaidOutScene() {
    static auto* scene = new LaidOutScene();
    return *scene;
}

// The layout a switch to the map runs, in the thread's processor time, beside a plain loop that
// works each note's frame out of its attributes and tests it against the view. "item_passes" is
// how many passes over every note one switch makes; "ratio" the switch over the loop.
void BM_SwitchToMap(benchmark::State& state) {
    LaidOutScene& scene = TheLaidOutScene();
    using Clock = bench::ThreadClock;
    auto seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    double switchSeconds = 0;
    double loopSeconds = 0;
    int passes = 0;
    std::size_t seen = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        int const before = scene.items->passes;
        scene.view->doLayoutAndRedraw();
        passes += scene.items->passes - before;
        auto const middle = Clock::now();
        for (Node const* note : scene.notes) {
            double const x = note->GetDouble("Xpos") * kScale, y = note->GetDouble("Ypos") * kScale;
            SRect const frame(x, y, x + note->GetDouble("Width") * kScale, y + note->GetDouble("Height") * kScale);
            seen += frame.Overlaps(kPort) ? 1 : 0;
        }
        auto const end = Clock::now();
        switchSeconds += seconds(middle - start);
        loopSeconds += seconds(end - middle);
        benchmark::DoNotOptimize(seen);
    }
    double const switches = static_cast<double>(state.iterations());
    state.counters["switch_ms"] = switchSeconds * 1000 / switches;
    state.counters["loop_ms"] = loopSeconds * 1000 / switches;
    state.counters["item_passes"] = passes / switches;
    state.counters["ratio"] = loopSeconds > 0 ? switchSeconds / loopSeconds : 0;
    state.counters["items"] = static_cast<double>(scene.view->subviews().size());
    state.SetLabel("ratio: the switch's layout over a plain loop placing each note and testing it against the view");
}
BENCHMARK(BM_SwitchToMap)->Unit(benchmark::kMillisecond);

}  // namespace
