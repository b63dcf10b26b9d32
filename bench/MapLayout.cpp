// Laying out a map of 5,000 notes (4,000 at the top level, 1,000 of them holding a child drawn
// inside) through the map's layout policy, set beside a plain loop computing the same frames
// from the same attributes. The ratio of the two is reported as the counter "ratio" (policy
// time over plain loop time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/RecordingMapView.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/map/drawing/MapLayoutPolicy.h"

namespace {

using namespace weft;

// Fills a document once with a grid of notes, every fourth holding a child, then in each iteration
// lays it out through the policy and works out the same frames by hand. The view joins the two
// sides: the policy leaves its offset there, and the plain loop reads it afterwards, so the loop
// has to run second.
constexpr int kTopLevel = 4000;
constexpr int kColumns = 80;
constexpr int kEveryNthHolds = 4;
// The view and the plain loop both take scale and margin from here, which keeps the two sides
// working from the same figures.
constexpr double kScale = 32;
constexpr double kMargin = 128;
SRect const kPort(0, 0, 1024, 768);

// A view without items that keeps its records in a layout map.
class BenchView : public bench::RecordingMapView {
public:
    double MapScale() const override { return kScale; }
    double Margin() const override { return kMargin; }
    bool HasView() const override { return true; }
    // Starts at (0, 0) whatever the frame's position; only the frame's size counts.
    SRect ViewBounds() const override { return SRect(0, 0, frame.Width(), frame.Height()); }
    SRect PortRect() const override { return kPort; }
    SRect BoundingBox() const override { return layout.BoundingBox(); }
    // Frame and offset are stored together and stay until the next call, so a later iteration
    // starts with what the last layout left.
    void SetFrameWithOffset(SRect const& rect, SPoint const& at) override {
        frame = rect;
        offset = at;
    }
    SPoint Offset() const override { return offset; }

    SRect frame;
    SPoint offset;
};

struct Scene {
    Scene() {
        auto attributes = bench::NoteAttributes();
        // The three attributes are added as numbers before the services are installed and any note
        // sets them.
        for (char const* name : {"Width", "Height", "InteriorScale"})
            attributes.emplace_back(name, AttributeType::kNumber);
        DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
        document = std::make_unique<Hypertext>();
        for (int i = 0; i < kTopLevel; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            // Notes are 4 by 2 units on a pitch of 5 by 3, which leaves a gap of one unit, or 32
            // points, between neighbours.
            note->SetDouble("Xpos", (i % kColumns) * 5);
            note->SetDouble("Ypos", (i / kColumns) * 3);
            note->SetDouble("Width", 4);
            note->SetDouble("Height", 2);
            // Notes 0, 4, 8 and so on go on to get a child. As 80 columns divide by 4, the holders
            // stand in the same 20 columns of each of the 50 rows.
            if (i % kEveryNthHolds != 0) continue;
            note->SetDouble("InteriorScale", 2);
            Node* child = Node::Create("Child " + std::to_string(i), note);
            child->SetDouble("Xpos", -1);
            child->SetDouble("Ypos", 0);
            child->SetDouble("Width", 2);
            child->SetDouble("Height", 1);
        }
    }

    std::unique_ptr<Hypertext> document;
    std::shared_ptr<BenchView> view = std::make_shared<BenchView>();
    std::shared_ptr<MapLayoutPolicy> policy = std::make_shared<MapLayoutPolicy>();
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// The frames the policy gives, computed directly.
std::size_t PlainFrames(Node const* root, SPoint const& offset, std::vector<SRect>& frames) {
    // Clearing keeps the vector's capacity, so iterations after the first need not allocate again.
    frames.clear();
    for (Node* note = root->Son(); note != nullptr; note = note->Brother()) {
        double const w = note->GetDouble("Width");
        double const h = note->GetDouble("Height");
        // Note 81 has Xpos 5 and Ypos 3, so with no offset its frame starts at 160 - 64 = 96 and
        // 96 - 64 = 32, and ends at 348 and 220.
        double const left = note->GetDouble("Xpos") * kScale - kMargin / 2 + offset.x;
        double const top = note->GetDouble("Ypos") * kScale - kMargin / 2 + offset.y;
        frames.emplace_back(left, top, left + kMargin + kScale * w - 4, top + kMargin + kScale * h - 4);
        double interior = note->GetDouble("InteriorScale");
        // Zero stands for no scaling, and would otherwise be a divisor below.
        if (interior == 0) interior = 1;
        for (Node* child = note->Son(); child != nullptr; child = child->Brother()) {
            // A child's place is measured from the middle of its parent, in the parent's own
            // coordinates, so neither the view's offset nor the margin enters. Here x is -16 + 64
            // = 48 and the width 32, which centres the child in the parent's 128 points. Only one
            // level of children is walked, as deep as the scene goes.
            double const x = child->GetDouble("Xpos") * kScale / interior + kScale * w / 2;
            double const y = child->GetDouble("Ypos") * kScale / interior + kScale * h / 2;
            frames.emplace_back(x, y, x + kScale * child->GetDouble("Width") / interior,
                                y + kScale * child->GetDouble("Height") / interior);
        }
    }
    // The count, 5,000 for this scene, gives the caller a value to hand to DoNotOptimize.
    return frames.size();
}

// Both passes in each iteration, timed apart, so the ratio compares like with like.
void BM_LayOutMap(benchmark::State& state) {
    Scene& scene = TheScene();
    Node* root = scene.document->Root();
    std::vector<SRect> frames;
    double policySeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        // Preparing is timed as part of the policy's cost.
        scene.policy->Prepare(scene.view, scene.view, root);
        scene.policy->Layout(scene.view, scene.view, root);
        auto const middle = std::chrono::steady_clock::now();
        // The offset is read after the layout above has had its chance to set it.
        benchmark::DoNotOptimize(PlainFrames(root, scene.view->offset, frames));
        auto const end = std::chrono::steady_clock::now();
        policySeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["policy_ms_per_layout"] = policySeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms_per_layout"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    // Taken from the totals, as both cover the same number of iterations; 0 if the loop took no
    // measurable time.
    state.counters["ratio"] = loopSeconds > 0 ? policySeconds / loopSeconds : 0;
    state.SetLabel("ratio: the policy over a plain loop computing the same frames");
}
BENCHMARK(BM_LayOutMap)->Unit(benchmark::kMillisecond);

}  // namespace
