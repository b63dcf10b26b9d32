// Finding what lies under the pointer on a map of many laid-out notes: the note through the
// map's geometry helper, then the part through that note's item, set beside a plain loop over
// the same body frames. The ratio of the two is reported as the counter "ratio" (helpers'
// time over plain loop time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "controllers/KlxMapGeometry.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/TChangeable.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemGeometry.h"

namespace {

using namespace weft;

// Builds one scene on first use, a grid of notes each with a layout record and an installed item,
// and keeps it for the whole run. Each iteration then sends the same points first through the
// geometry helper and the item found, then through a plain list of body frames. Both sides take
// the points as they are, so the body frames and the helper have to share one coordinate system.
constexpr int kNotes = 5000;
constexpr int kColumns = 100;
// A note's body plus the 128 that ViewMargin() returns. The grid steps by these same sizes, so
// frames touch but never overlap: 100 columns by 50 rows cover 24,800 by 9,400.
constexpr double kWidth = 120 + 128;
constexpr double kHeight = 60 + 128;
constexpr int kPoints = 100000;

// A title bar across the body's top, a badge in its corner and an expand widget.
class BenchDrawingPolicy : public DrawingPolicy {
public:
    // Copies by this class's own type, so a class derived from it needs its own Clone() or its
    // copies lose what it adds.
    std::shared_ptr<DrawingPolicy> Clone() const override {
        return std::make_shared<BenchDrawingPolicy>(*this);
    }
    bool IsMap() const override { return true; }
    SRect TitleBarRect(LayoutInfo const*, SRect const& body) const override {
        return SRect(body.Left(), body.Top(), body.Right(), body.Top() + 20);
    }
    // Lies within the title bar's strip, as the widget does. For a body from (64, 64) to (184,
    // 124) the bar spans y 64 to 84, the badge x 168 to 184 and the widget x 64 to 76.
    SRect BadgeRect(LayoutInfo const*, SRect const& body) const override {
        return SRect(body.Right() - 16, body.Top(), body.Right(), body.Top() + 16);
    }
    SRect WidgetRect(LayoutInfo const*, SRect const& body) const override {
        return SRect(body.Left(), body.Top(), body.Left() + 12, body.Top() + 12);
    }
};

class BenchLayoutPolicy : public LayoutPolicy {
public:
    std::shared_ptr<LayoutPolicy> Clone() const override {
        return std::make_shared<BenchLayoutPolicy>(*this);
    }
    double ViewMargin() const override { return 128; }
};

struct Scene {
    Scene() {
        // Services and the policy maker are installed process-wide, ahead of the document and view
        // built under them.
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        ViewState::InstallPolicyMaker(ViewState::kMap, [] {
            return ViewState::Policies{std::make_shared<BenchDrawingPolicy>(),
                                       std::make_shared<BenchLayoutPolicy>()};
        });
        document = std::make_unique<Hypertext>();
        MapParts parts = bench::QuietParts();
        auto shape = std::make_unique<KlxMapGeometry>();
        // The raw pointer is taken before the part is moved into the view, because initForMap()
        // needs a view that exists only after the move.
        geometry = shape.get();
        parts.geometry = std::move(shape);
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        geometry->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->setParent(document->Root());
        view->beMap();
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            // Note 101 falls in column 1 of row 1, at (248, 188).
            double const x = (i % kColumns) * kWidth;
            double const y = (i / kColumns) * kHeight;
            LayoutInfo* record = view->InfoFor(note, true);
            record->SetFrame(SRect(x, y, x + kWidth, y + kHeight));
            record->SetVisible(true);
            record->SetInUse(true);
            auto controller = MapItemController::Make({}, nullptr);
            record->SetController(controller);
            // The item gets the same frame as its record; the benchmark later subtracts this
            // frame's corner to reach the item's own coordinates.
            controller->itemView()->doSetFrame(record->Frame());
            controller->willInstallIn(view, record);
            bodies.push_back(record->BodyFrame());
        }
        SRect const box = view->BoundingBox();
        // The whole map counts as visible, and the points are drawn from the same box, so they
        // fall in the gaps between bodies as well as on them.
        view->setVisibleRect(box);
        // The fixed seed gives a build the same points on each run.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(box.Left(), box.Right());
        std::uniform_real_distribution<double> down(box.Top(), box.Bottom());
        for (int i = 0; i < kPoints; ++i) points.emplace_back(across(random), down(random));
    }

    // Declared before the view, which is given its address, so it would outlive the view on
    // destruction.
    bench::QuietMapParts surface;
    KlxMapGeometry* geometry = nullptr;
    std::unique_ptr<Hypertext> document;
    std::shared_ptr<KlxMap> view;
    std::vector<SRect> bodies;
    std::vector<SPoint> points;
};

Scene& TheScene() {
    // Never deleted, so no teardown runs at exit.
    static auto* scene = new Scene();
    return *scene;
}

// Both passes in each iteration, timed apart, so the ratio compares like with like.
void BM_HitTestingPoints(benchmark::State& state) {
    // The scene is built here, before the timed loop starts.
    Scene& scene = TheScene();
    double helperSeconds = 0;
    double loopSeconds = 0;
    // Mixes part codes with hit counts, so its value means nothing; it only gives both passes a
    // result that has to be worked out.
    long found = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        for (SPoint const& point : scene.points) {
            Node* note = scene.geometry->nodeAtScreen(point, {});
            if (note == nullptr) continue;
            // Neither the record nor the item is checked, since the scene gave one of each to
            // every note.
            auto* item = static_cast<MapItemView*>(scene.view->InfoFor(note)->View());
            SRect const frame = item->Frame();
            // With an item's frame at (248, 188), the point (320, 260) becomes (72, 72).
            found += item->geometry()->partHitBy(SPoint(point.x - frame.Left(), point.y - frame.Top()));
        }
        auto const middle = std::chrono::steady_clock::now();
        // Stops at the first body hit, while a point on no body is tested against all 5,000.
        for (SPoint const& point : scene.points)
            for (SRect const& body : scene.bodies)
                if (body.HitBy(point)) {
                    ++found;
                    break;
                }
        auto const end = std::chrono::steady_clock::now();
        helperSeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
        benchmark::DoNotOptimize(found);
    }
    state.counters["helpers_ms"] = helperSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    // The iteration count would cancel out, so the totals are divided directly: 10 ms against 40
    // ms gives 0.25. A loop time of zero reports 0 instead of dividing by it.
    state.counters["ratio"] = loopSeconds > 0 ? helperSeconds / loopSeconds : 0;
    state.SetLabel("ratio: the helpers over a plain loop over the same body frames");
}
BENCHMARK(BM_HitTestingPoints)->Unit(benchmark::kMillisecond);

}  // namespace
