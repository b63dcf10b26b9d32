// Laying out a treemap of 100,000 notes (a container of 100 groups of 999 notes each) through
// the treemap's layout policy (weighing and pivot partition), set beside a plain squarified
// layout loop over the same weights and the same nesting, insets and title bands. The ratio
// of the two is reported as the counter "ratio" (policy time over plain loop time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/RecordingMapView.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace {

using namespace weft;

constexpr int kGroups = 100;
constexpr int kPerGroup = 999;
SRect const kPort(0, 0, 1024, 768);

// A view without items that keeps its records in a layout map.
class BenchView : public bench::RecordingMapView {
public:
    bool HasView() const override { return true; }
    SRect ViewBounds() const override { return SRect(0, 0, frame.Width(), frame.Height()); }
    SRect PortRect() const override { return kPort; }
    SRect BoundingBox() const override { return layout.BoundingBox(); }
    void SetFrameWithOffset(SRect const& rect, SPoint const&) override { frame = rect; }

    SRect frame;
};

struct Scene {
    Scene() {
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        Node* container = Node::Create("Container", document->Root());
        for (int g = 0; g < kGroups; ++g) {
            Node* group = Node::Create("Group " + std::to_string(g), container, container->YoungestSon());
            for (int i = 0; i < kPerGroup; ++i)
                Node::Create("Note " + std::to_string(i), group, group->YoungestSon());
        }
        view->parent = container;
        // The weights the plain loop lays out: a group weighs its own 1 and its notes'.
        groupWeights.assign(kGroups, 1.0 + kPerGroup);
        leafWeights.assign(kPerGroup, 1.0);
    }

    std::unique_ptr<Hypertext> document;
    std::shared_ptr<BenchView> view = std::make_shared<BenchView>();
    std::shared_ptr<TreemapLayoutPolicy> policy = std::make_shared<TreemapLayoutPolicy>();
    std::vector<double> groupWeights;
    std::vector<double> leafWeights;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// The worst aspect ratio of a row of areas laid along a side of the given length.
double Worst(double sum, double smallest, double largest, double side) {
    double const s2 = sum * sum;
    double const w2 = side * side;
    return std::max(w2 * largest / s2, s2 / (w2 * smallest));
}

// Squarified layout of the weights (in order) in the rectangle, appending the frames.
void Squarify(std::vector<double> const& weights, SRect rect, std::vector<SRect>& frames) {
    double total = 0;
    for (double w : weights) total += w;
    if (total <= 0) return;
    double const scale = rect.Width() * rect.Height() / total;
    std::size_t i = 0;
    while (i < weights.size()) {
        double const side = std::min(rect.Width(), rect.Height());
        double sum = weights[i] * scale, smallest = sum, largest = sum;
        std::size_t end = i + 1;
        while (end < weights.size()) {
            double const area = weights[end] * scale;
            double const next = Worst(sum + area, std::min(smallest, area), std::max(largest, area), side);
            if (next > Worst(sum, smallest, largest, side)) break;
            sum += area;
            smallest = std::min(smallest, area);
            largest = std::max(largest, area);
            ++end;
        }
        double const thickness = side > 0 ? sum / side : 0;
        double along = 0;
        bool const wide = rect.Width() >= rect.Height();
        for (std::size_t k = i; k < end; ++k) {
            double const length = thickness > 0 ? weights[k] * scale / thickness : 0;
            if (wide)
                frames.emplace_back(rect.Left(), rect.Top() + along, rect.Left() + thickness,
                                    rect.Top() + along + length);
            else
                frames.emplace_back(rect.Left() + along, rect.Top(), rect.Left() + along + length,
                                    rect.Top() + thickness);
            along += length;
        }
        if (wide)
            rect.SetLeft(rect.Left() + thickness);
        else
            rect.SetTop(rect.Top() + thickness);
        i = end;
    }
}

// The same nesting as the treemap: the container's groups below its title band, each group's
// notes below its own.
std::size_t PlainLayout(Scene const& scene, std::vector<SRect>& frames) {
    frames.clear();
    auto inner = [](SRect rect) {
        rect.Inset(4, 4);
        rect.SetTop(rect.Top() + 12);
        return rect;
    };
    Squarify(scene.groupWeights, inner(kPort), frames);
    std::size_t const groups = frames.size();
    for (std::size_t g = 0; g < groups; ++g) Squarify(scene.leafWeights, inner(frames[g]), frames);
    return frames.size();
}

// Both in each iteration, timed apart, so the ratio compares like with like.
void BM_LayOutTreemap(benchmark::State& state) {
    Scene& scene = TheScene();
    Node* container = scene.view->parent;
    std::vector<SRect> frames;
    double policySeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        scene.policy->Prepare(scene.view, scene.view, container);
        scene.policy->Layout(scene.view, scene.view, container);
        auto const middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainLayout(scene, frames));
        auto const end = std::chrono::steady_clock::now();
        policySeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["notes"] = static_cast<double>(frames.size() + 1);
    state.counters["policy_ms_per_layout"] = policySeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms_per_layout"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = loopSeconds > 0 ? policySeconds / loopSeconds : 0;
}
BENCHMARK(BM_LayOutTreemap)->Unit(benchmark::kMillisecond);

}  // namespace
