// One step of dragging a note on a map of 5,000 laid-out notes: the body part gathers the
// notes that sticky notes carry along, then takes the drag step itself (the move of every
// dragged note and the map's guide update), set beside a plain loop that compares the four
// edges of the same frames with the dragged note's. The ratio of the two is reported as the
// counter "ratio" (drag step time over plain loop time). The map's own guides take part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/bundles/BundleMoveMaker.h"
#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "controllers/KlxMapGeometry.h"
#include "model/document/Hypertext.h"
#include "model/edits/MoveActionMaker.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeSelection.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemPartBody.h"
#include "views/map/links/MapGuides.h"

namespace {

using namespace weft;

constexpr int kNotes = 5000;
constexpr int kColumns = 100;
// Every this many notes one is a sticky adornment lying over its right neighbour.
constexpr int kStickyEvery = 50;
// The dragged note carries this many of the sticky adornments.
constexpr int kCarriedSticky = 4;
constexpr double kWidth = 120 + 128;
constexpr double kHeight = 60 + 128;
constexpr double kScale = 32;
constexpr double kThreshold = 10;

class BenchDrawingPolicy : public DrawingPolicy {
public:
    std::shared_ptr<DrawingPolicy> Clone() const override {
        return std::make_shared<BenchDrawingPolicy>(*this);
    }
    bool IsMap() const override { return true; }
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
        auto attributes = bench::NoteAttributes();
        for (char const* name : {"Width", "Height", "InteriorScale", "MapScrollX", "MapScrollY"})
            attributes.push_back({name, AttributeType::kNumber});
        for (char const* name : {"Lock", "Sticky"}) attributes.push_back({name, AttributeType::kBoolean});
        DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
        MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
        ViewState::InstallPolicyMaker(ViewState::kMap, [] {
            return ViewState::Policies{std::make_shared<BenchDrawingPolicy>(),
                                       std::make_shared<BenchLayoutPolicy>()};
        });
        document = std::make_unique<Hypertext>();
        MapParts parts = bench::QuietParts();
        parts.guides = std::make_unique<MapGuides>();
        auto shape = std::make_unique<KlxMapGeometry>();
        KlxMapGeometry* geometry = shape.get();
        parts.geometry = std::move(shape);
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        geometry->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->setParent(document->Root());
        view->beMap();

        Node* root = document->Root();
        NodeMaker maker(document.get());
        for (int i = 0; i < kNotes; ++i) {
            std::string const name = "Note " + std::to_string(i);
            bool const sticky = i % kStickyEvery == 0;
            Node* note = sticky ? maker.MakeAdornment(name, root, root->YoungestSon(), 0, 0, false)
                                : Node::Create(name, root);
            note->SetBoolean("Sticky", sticky);
            // A sticky adornment reaches half over its right neighbour.
            double const x = (i % kColumns) * kWidth;
            double const y = static_cast<double>(i / kColumns) * kHeight;
            double const width = sticky ? kWidth * 1.5 : kWidth;
            note->SetDouble("Xpos", (x + 64) / kScale);
            note->SetDouble("Ypos", (y + 64) / kScale);
            note->SetDouble("Width", (width - 128) / kScale);
            note->SetDouble("Height", (kHeight - 128) / kScale);
            LayoutInfo* record = view->InfoFor(note, true);
            record->SetFrame(SRect(x, y, x + width, y + kHeight));
            record->SetVisible(true);
            record->SetInUse(true);
            frames.push_back(record->Frame());
            if (sticky && static_cast<int>(selection.size()) < kCarriedSticky) selection.push_back(note);
        }
        dragged = view->InfoFor(root->Son());
        for (auto it = root->Son(); it != nullptr; it = it->Brother())
            if (!it->IsAdornment()) {
                dragged = view->InfoFor(it);
                break;
            }
        controller = MapItemController::Make({}, nullptr);
        dragged->SetController(controller);
        controller->itemView()->doSetFrame(dragged->Frame());
        controller->willInstallIn(view, dragged);
        NodeSelection(dragged->GetNode()).Select(false);
        for (Node* note : selection) NodeSelection(note).Select(true);
        part = MapItemPart::For(12, *controller->itemView());
        body = static_cast<MapItemPartBody*>(part.get());
        // The press gathers what moves along; every step below drags it.
        part->MouseDown({SPoint(80, 80), {}, 1});
    }

    bench::QuietMapParts surface;
    std::unique_ptr<Hypertext> document;
    std::shared_ptr<KlxMap> view;
    std::shared_ptr<MapItemController> controller;
    LayoutInfo* dragged = nullptr;
    std::unique_ptr<MapItemPart> part;
    MapItemPartBody* body = nullptr;
    NodeVector::Sequence selection;
    std::vector<SRect> frames;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// Both passes in each iteration, timed apart, so the ratio compares like with like. The drag
// steps go back and forth, so the notes stay where they started.
void BM_DragStepAmongNotes(benchmark::State& state) {
    Scene& scene = TheScene();
    NodeVector selected(scene.selection);
    selected.Add(scene.dragged->GetNode());
    double stepSeconds = 0;
    double loopSeconds = 0;
    double gatherSeconds = 0;
    long gathered = 0;
    long aligned = 0;
    bool back = false;
    for (auto _ : state) {
        SRect const frame = scene.dragged->Frame();
        ItemMouseEvent const step{SPoint(back ? 80 : 96, 80), {}, 1};
        back = !back;
        auto const start = std::chrono::steady_clock::now();
        gathered += scene.body->AddSticky(selected).size();
        auto const gatheredAt = std::chrono::steady_clock::now();
        scene.body->MouseDraggedMap(step);
        auto const middle = std::chrono::steady_clock::now();
        for (SRect const& other : scene.frames)
            if (std::abs(other.Top() - frame.Top()) < kThreshold ||
                std::abs(other.Bottom() - frame.Bottom()) < kThreshold ||
                std::abs(other.Left() - frame.Left()) < kThreshold ||
                std::abs(other.Right() - frame.Right()) < kThreshold)
                ++aligned;
        auto const end = std::chrono::steady_clock::now();
        stepSeconds += std::chrono::duration<double>(middle - start).count();
        gatherSeconds += std::chrono::duration<double>(gatheredAt - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
        benchmark::DoNotOptimize(gathered);
        benchmark::DoNotOptimize(aligned);
    }
    state.counters["step_ms"] = stepSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["gather_ms"] = gatherSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = loopSeconds > 0 ? stepSeconds / loopSeconds : 0;
    state.SetLabel("ratio: the drag step over a plain loop comparing the same frames' edges");
}
BENCHMARK(BM_DragStepAmongNotes)->Unit(benchmark::kMillisecond);

}  // namespace
