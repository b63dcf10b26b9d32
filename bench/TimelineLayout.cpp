// A timeline of 10,000 dated notes in 5 bands: one layout pass (range, bands, measuring and
// placing every note a band places) and one step of dragging a note's body (new dates, every
// box re-placed, the bands assembled again), each set beside plain work on plain structs in
// the same run: a loop computing the same x positions, and a sorted sweep stacking boxes of
// the same sizes in their bands. The counters "layout_ratio" and "drag_ratio" report the
// timeline's time over the plain time.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/RecordingMapView.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace {

using namespace weft;

constexpr int kNotes = 10000;
constexpr int kBands = 5;
constexpr int kPlacedPerBand = 500;
constexpr double kDay = 86400;

// The view of the pass: it keeps the records and sizes nothing.
class BenchView : public bench::RecordingMapView {
public:
    bool HasView() const override { return true; }
    SRect ViewBounds() const override { return SRect(0, 0, 1500, 800); }
    SRect PortRect() const override { return SRect(0, 0, 1500, 800); }
    SRect BoundingBox() const override { return {}; }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}
};

// The band list says once a pass that a band holds more notes than it places.
GLogWriterOutput Quiet(GLogLevelFlags, GLogField const*, gsize, gpointer) {
    return G_LOG_WRITER_HANDLED;
}

struct PlainNote {
    double start;
    double end;
    int band;
    double x = 0;
    double width = 0;
    double y = 0;
};

struct Scene {
    Scene() {
        g_log_set_writer_func(Quiet, nullptr, nullptr);
        using T = AttributeType;
        auto attributes = bench::NoteAttributes();
        for (char const* name : {"StartDate", "EndDate", "TimelineStart", "TimelineEnd"})
            attributes.push_back({name, T::kDate});
        for (char const* name : {"TimelineBand", "TimelineBandLabelOpacity"})
            attributes.push_back({name, T::kNumber});
        for (char const* name : {"Separator", "ReadOnly", "TimelineAliases", "TimelineDescendants"})
            attributes.push_back({name, T::kBoolean});
        for (char const* name : {"TimelineStartAttribute", "TimelineEndAttribute", "TimelineBandLabels"})
            attributes.push_back({name, T::kString});
        DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
        document = std::make_unique<Hypertext>();
        container = Node::Create("timeline", document->Root());
        view->parent = container;
        STime const first(1, 1, 2000);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), container, container->YoungestSon());
            double const start = (i * 7919 % 3650) * kDay;
            double const length = (i % 3 == 0) ? 0 : (i % 20 + 1) * kDay;
            note->SetTime("StartDate", first.AddSeconds(start));
            if (length > 0) note->SetTime("EndDate", first.AddSeconds(start + length));
            note->SetLong("TimelineBand", i % kBands);
            plain.push_back(
                {first.SecondsSince1970() + start, first.SecondsSince1970() + start + length, i % kBands});
        }
        policy->Prepare(view, view, container);
        policy->Layout(view, view, container);
        dragged = view->layout.Get(container->Son());
        for (PlainNote& note : plain) note.width = 182;
    }

    // The plain x of every note, as the mapping gives them.
    double PlainPositions() {
        TimelineInfo const& timeline = view->layout.GetTimeline();
        double const first = timeline.First().SecondsSince1970();
        double const span = timeline.Last().SecondsSince1970() - first;
        double sum = 0;
        for (PlainNote& note : plain) {
            double const start = std::clamp(note.start, first, first + span);
            double const end = std::clamp(note.end, first, first + span);
            note.x = timeline.XStart() + timeline.Width() * (start - first) / span;
            note.width = std::max(150.0, timeline.Width() * (end - start) / span) + 32;
            sum += note.x;
        }
        return sum;
    }

    // The same boxes stacked by a sweep: each band's placed notes by x, each below the
    // boxes before it that share its time.
    double PlainSweep() {
        std::vector<std::vector<PlainNote*>> bands(kBands);
        for (PlainNote& note : plain)
            if (bands[note.band].size() < kPlacedPerBand) bands[note.band].push_back(&note);
        double top = 38;
        double bottom = 0;
        for (auto& band : bands) {
            std::sort(band.begin(), band.end(), [](PlainNote* a, PlainNote* b) { return a->x < b->x; });
            std::vector<PlainNote*> open;
            for (PlainNote* note : band) {
                std::erase_if(open, [note](PlainNote* other) { return other->x + other->width <= note->x; });
                std::vector<double> taken;
                for (PlainNote* other : open) taken.push_back(other->y);
                std::sort(taken.begin(), taken.end());
                double y = top;
                for (double other : taken)
                    if (y < other + 27 && other < y + 59) y = other + 27;
                note->y = y;
                open.push_back(note);
                bottom = std::max(bottom, y + 54);
            }
            top = bottom + 48;
        }
        return bottom;
    }

    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    std::shared_ptr<BenchView> view = std::make_shared<BenchView>();
    std::shared_ptr<TimelineLayoutPolicy> policy = std::make_shared<TimelineLayoutPolicy>();
    LayoutInfo* dragged = nullptr;
    std::vector<PlainNote> plain;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_TimelineLayoutPass(benchmark::State& state) {
    Scene& scene = TheScene();
    double passSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        scene.policy->Prepare(scene.view, scene.view, scene.container);
        scene.policy->Layout(scene.view, scene.view, scene.container);
        auto const middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.PlainPositions());
        benchmark::DoNotOptimize(scene.PlainSweep());
        auto const end = std::chrono::steady_clock::now();
        passSeconds += Seconds(start, middle);
        plainSeconds += Seconds(middle, end);
    }
    state.counters["pass_ms"] = passSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["layout_ratio"] = plainSeconds > 0 ? passSeconds / plainSeconds : 0;
    state.SetLabel("layout_ratio: the pass over a plain loop computing the same x positions");
}
BENCHMARK(BM_TimelineLayoutPass)->Unit(benchmark::kMillisecond);

// The drag goes back and forth, so the note stays where it started.
void BM_TimelineBodyDragStep(benchmark::State& state) {
    Scene& scene = TheScene();
    SRect const frame = scene.dragged->Frame();
    SPoint const offset(10, 10);
    double stepSeconds = 0;
    double plainSeconds = 0;
    bool back = false;
    for (auto _ : state) {
        SPoint const pointer(frame.Left() + offset.x + (back ? 0 : 40), frame.Top() + offset.y);
        back = !back;
        auto const start = std::chrono::steady_clock::now();
        scene.policy->TrackDrag(scene.dragged, pointer, offset, 0);
        auto const middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.PlainPositions());
        auto const end = std::chrono::steady_clock::now();
        stepSeconds += Seconds(start, middle);
        plainSeconds += Seconds(middle, end);
    }
    scene.policy->Dragging(nullptr);
    state.counters["step_ms"] = stepSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["drag_ratio"] = plainSeconds > 0 ? stepSeconds / plainSeconds : 0;
    state.SetLabel("drag_ratio: the step over a sorted sweep stacking boxes of the same sizes");
}
BENCHMARK(BM_TimelineBodyDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
