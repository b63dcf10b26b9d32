// One change delivery that moves 5,000 notes of the container a map shows: the map's change
// helper answers its three questions for every note and the view is laid out once, through
// the map's layout policy. Set beside a plain loop computing the same frames from the same
// attributes; the ratio of the two is reported as the counter "ratio" (delivery time over
// plain loop time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "controllers/map/KlxMapLayout.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/document/DocumentObject.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/MainQueue.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/KlxMapChanges.h"
#include "views/map/drawing/MapLayoutPolicy.h"

namespace {

using namespace weft;

constexpr int kNotes = 5000;
constexpr int kColumns = 100;
constexpr double kScale = 32;
constexpr double kMargin = KlxMap::kMapMargin;

class BenchDrawingPolicy : public DrawingPolicy {
public:
    std::shared_ptr<DrawingPolicy> Clone() const override {
        return std::make_shared<BenchDrawingPolicy>(*this);
    }
    bool IsMap() const override { return true; }
};

// Counts the view's redraws: a moved note asks for no redraw of its own, so each one here
// follows a new layout.
struct CountingSurface : bench::QuietMapParts {
    void setNeedsDisplay() override { ++displays; }
    long displays = 0;
};

// The document object the delivery reaches the view through.
class BenchDocument : public DocumentObject {
public:
    std::vector<std::shared_ptr<Changeable>> Changeables() const override { return views; }
    bool Closing() const override { return false; }
    void WillDelete(Node*) override {}
    void SetModified(bool) override {}
    void UpdateChangeCount() override {}
    platform::WorkQueue* WorkQueue() const override { return nullptr; }
    ErrorList* Errors() const override { return nullptr; }
    void AddView(std::shared_ptr<Changeable> view) override { views.push_back(std::move(view)); }
    void RemoveView(Changeable*) override {}
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}

    std::vector<std::shared_ptr<Changeable>> views;
};

struct Scene {
    Scene() {
        platform::AdoptMainThread();
        auto attributes = bench::NoteAttributes();
        for (char const* name : {"Width", "Height", "InteriorScale"})
            attributes.emplace_back(name, AttributeType::kNumber);
        DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
        ViewState::InstallPolicyMaker(ViewState::kMap, [] {
            return ViewState::Policies{std::make_shared<BenchDrawingPolicy>(),
                                       std::make_shared<MapLayoutPolicy>()};
        });
        document = std::make_unique<Hypertext>();
        document->SetDocument(owner);
        container = Node::Create("container", document->Root());
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), container);
            note->SetDouble("Xpos", (i % kColumns) * 5);
            note->SetDouble("Ypos", (i / kColumns) * 3);
            note->SetDouble("Width", 4);
            note->SetDouble("Height", 2);
            notes.push_back(note);
        }

        MapParts parts = bench::QuietParts();
        auto driver = std::make_unique<KlxMapLayout>();
        KlxMapLayout* layout = driver.get();
        parts.layoutDriver = std::move(driver);
        parts.changes = changes;
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        layout->initForMap(view);
        changes->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->setParent(container);
        view->beMap();
        view->setVisibleRect(SRect(0, 0, 1e6, 1e6));
        view->updateGeometry();
        for (Node* note : notes) view->InfoFor(note)->SetVisible(true);
    }

    CountingSurface surface;
    std::shared_ptr<BenchDocument> owner = std::make_shared<BenchDocument>();
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    std::vector<Node*> notes;
    std::shared_ptr<KlxMapChanges> changes = std::make_shared<KlxMapChanges>(MapServices{});
    std::shared_ptr<KlxMap> view;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// The frames the layout policy gives the notes, computed directly.
std::size_t PlainFrames(std::vector<Node*> const& notes, SPoint const& offset, std::vector<SRect>& frames) {
    frames.clear();
    for (Node const* note : notes) {
        double const w = note->GetDouble("Width");
        double const h = note->GetDouble("Height");
        double const left = note->GetDouble("Xpos") * kScale - kMargin / 2 + offset.x;
        double const top = note->GetDouble("Ypos") * kScale - kMargin / 2 + offset.y;
        frames.emplace_back(left, top, left + kMargin + kScale * w - 4, top + kMargin + kScale * h - 4);
    }
    return frames.size();
}

// Both in each iteration, timed apart, so the ratio compares like with like.
void BM_DeliverMovesOfShownNotes(benchmark::State& state) {
    Scene& scene = TheScene();
    std::vector<SRect> frames;
    double deliverySeconds = 0;
    double loopSeconds = 0;
    long const displays = scene.surface.displays;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        {
            StChanges batch(scene.document.get());
            for (Node* note : scene.notes) note->Changed(Moved);
        }
        auto const middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainFrames(scene.notes, scene.view->offset(), frames));
        auto const end = std::chrono::steady_clock::now();
        deliverySeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
    }
    // Each delivery laid the notes out once, where the plain loop puts them.
    if (scene.surface.displays - displays != static_cast<long>(state.iterations()))
        state.SkipWithError("a delivery did not lay the view out once");
    else if (scene.view->InfoFor(scene.notes.back())->Frame() != frames.back())
        state.SkipWithError("the delivery's frames differ from the plain loop's");
    state.counters["delivery_ms"] = deliverySeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = loopSeconds > 0 ? deliverySeconds / loopSeconds : 0;
    state.SetLabel("ratio: the delivery over a plain loop computing the same frames");
}
BENCHMARK(BM_DeliverMovesOfShownNotes)->Unit(benchmark::kMillisecond);

}  // namespace
