// A frame of 1,000 notes of mixed shapes, borders, titles and short badges, 1600 by 1000,
// drawn through the map's drawing policy into one image surface, next to Cairo and Pango
// drawing the same outlines and titles raw with one reused layout, in alternating rounds of
// the same run. The notes are drawn as inside a container, where the scribes draw titles
// themselves. "ratio" is the median policy frame over the median raw frame, each timed in the
// drawing thread's processor time so that a busy machine does not blur it.
// The recorded case draws as the program does: each note into a recording of its own, as a map
// item's drawing area records it, replayed by the renderer into a fresh image of the item that
// is then laid on the frame; its anchor draws the raw notes through the same recordings.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/Median.h"
#include "bench/ThreadClock.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PangoHandles.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/Shape.h"

namespace {

constexpr int kNotes = 1000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// Forty columns of twenty-five rows fill the frame.
constexpr int kColumns = 40;
constexpr double kCell = 40;
char const* const kShapes[] = {"", "oval", "diamond", "left tag", "cloud", "hex", "lozenge", "bubble"};
char const* const kBevels[] = {"none", "plain", "raised"};

struct Scene {
    Scene() {
        weft::platform::AdoptMainThread();
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        document = std::make_unique<weft::Hypertext>();
        weft::NodeMaker maker(document.get());
        weft::Node* container = maker.Make("Container", document->Root(), nullptr, 0, 0);
        weft::QuartzDC dc(surface.get());
        for (int i = 0; i < kNotes; ++i) {
            weft::Node* note = maker.Make("Note " + std::to_string(i), container, nullptr, 0, 0);
            note->Set("Shape", kShapes[i % std::size(kShapes)]);
            note->Set("BorderBevel", kBevels[i % std::size(kBevels)]);
            note->SetDouble("Border", 1 + i % 3);
            note->Set("Color", i % 2 ? "#3366cc" : "#cc6633");
            note->Set("BorderColor", "#202020");
            if (i % 4 == 0) note->Set("Badge", "ab");
            weft::LayoutInfo* record = layout.CreateFor(note);
            double const x = 2 + (i % kColumns) * kCell, y = 2 + (i / kColumns) * kCell;
            weft::SRect const body(x, y, x + kCell - 4, y + kCell - 4);
            record->SetFrame(body);
            record->SetDrawingRect(body);
            record->SetInside(true);
            records.push_back(record);
            paths.push_back(weft::Shape::Create(record)->CreatePath(&dc));
            titles.push_back("Note " + std::to_string(i));
        }
    }

    weft::CairoSurfaceOwner surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight),
                                    cairo_surface_destroy};
    std::unique_ptr<weft::Hypertext> document;
    weft::LayoutMap layout;
    std::vector<weft::LayoutInfo*> records;
    std::vector<weft::ShapePath> paths;
    std::vector<std::string> titles;
    weft::MapDrawingPolicy policy;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void DrawPolicy(Scene& scene, weft::DC* dc) {
    scene.policy.SetDC(dc);
    for (weft::LayoutInfo* record : scene.records)
        scene.policy.Draw(record, record->DrawingRect(), scene.layout, false, true);
}

void DrawPolicyNote(Scene& scene, cairo_t* cg, std::size_t i) {
    weft::QuartzDC dc(cg);
    scene.policy.SetDC(&dc);
    weft::LayoutInfo* record = scene.records[i];
    scene.policy.Draw(record, record->DrawingRect(), scene.layout, false, true);
    scene.policy.SetDC(nullptr);
}

// The anchor: the same outlines filled and stroked, and each title wrapped to its note's width
// by one layout made once, as a hand-written map view would.
constexpr char kAnchor[] =
    "anchor: raw Cairo fills and strokes the same outlines and Pango draws the same titles with one reused "
    "PangoLayout";

void DrawRawNote(Scene& scene, cairo_t* cg, PangoLayout* title, std::size_t i) {
    weft::SRect const body = scene.records[i]->DrawingRect();
    cairo_new_path(cg);
    if (cairo_path_t const* path = scene.paths[i].get()) cairo_append_path(cg, path);
    cairo_set_source_rgba(cg, 0.2, 0.4, 0.8, 1);
    cairo_fill_preserve(cg);
    cairo_set_source_rgba(cg, 0.125, 0.125, 0.125, 1);
    cairo_stroke(cg);
    pango_layout_set_width(title, static_cast<int>((body.Width() - 8) * PANGO_SCALE));
    pango_layout_set_text(title, scene.titles[i].c_str(), -1);
    cairo_move_to(cg, body.Left() + 4, body.Top() + 2);
    pango_cairo_show_layout(cg, title);
}

void DrawRaw(Scene& scene, cairo_t* cg, PangoLayout* title) {
    for (std::size_t i = 0; i < scene.records.size(); ++i) DrawRawNote(scene, cg, title, i);
}

// Each note recorded apart, in the map's coordinates, over its cell; the recording replayed into
// a fresh image of the cell and the image laid on the frame, as the renderer does with an
// item's drawing.
template <typename DrawNote>
void DrawRecorded(Scene& scene, cairo_t* frame, DrawNote const& drawNote) {
    for (std::size_t i = 0; i < scene.records.size(); ++i) {
        weft::SRect const body = scene.records[i]->DrawingRect();
        cairo_rectangle_t const cell{body.Left() - 2, body.Top() - 2, body.Width() + 4, body.Height() + 4};
        weft::CairoSurfaceOwner const recording(
            cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &cell), cairo_surface_destroy);
        {
            weft::CairoContextOwner const cg(cairo_create(recording.get()), cairo_destroy);
            drawNote(cg.get(), i);
        }
        weft::CairoSurfaceOwner const item(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cell.width),
                                       static_cast<int>(cell.height)),
            cairo_surface_destroy);
        {
            weft::CairoContextOwner const replay(cairo_create(item.get()), cairo_destroy);
            cairo_translate(replay.get(), -cell.x, -cell.y);
            cairo_set_source_surface(replay.get(), recording.get(), 0, 0);
            cairo_paint(replay.get());
        }
        cairo_set_source_surface(frame, item.get(), cell.x, cell.y);
        cairo_paint(frame);
    }
}

weft::PangoLayoutPtr AnchorLayout(cairo_t* cg) {
    weft::PangoLayoutPtr title(pango_cairo_create_layout(cg));
    weft::PangoFontDescriptionPtr font(pango_font_description_from_string("Sans 11"));
    pango_layout_set_font_description(title.get(), font.get());
    pango_layout_set_wrap(title.get(), PANGO_WRAP_WORD_CHAR);
    return title;
}

void BM_MapDrawingPolicy(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::QuartzDC dc(scene.surface.get());
    for (auto _ : state) DrawPolicy(scene, &dc);
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_MapDrawingPolicy)->Unit(benchmark::kMillisecond);

void BM_RawCairoAndPango(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::CairoContextOwner cg(cairo_create(scene.surface.get()), cairo_destroy);
    weft::PangoLayoutPtr title = AnchorLayout(cg.get());
    for (auto _ : state) DrawRaw(scene, cg.get(), title.get());
    state.SetItemsProcessed(state.iterations() * kNotes);
    state.SetLabel(kAnchor);
}
BENCHMARK(BM_RawCairoAndPango)->Unit(benchmark::kMillisecond);

using weft::bench::Median;

// Times the policy's frame and the anchor's, alternating, and prints their medians and ratio.
template <typename Policy, typename Raw>
void TimeAgainstRaw(benchmark::State& state, Policy const& drawPolicy, Raw const& drawRaw,
                    char const* anchor) {
    using Clock = weft::bench::ThreadClock;
    std::vector<double> policy;
    std::vector<double> raw;
    for (auto _ : state) {
        auto const start = Clock::now();
        drawPolicy();
        auto const middle = Clock::now();
        drawRaw();
        policy.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        raw.push_back(std::chrono::duration<double, std::milli>(Clock::now() - middle).count());
    }
    double const policyMs = Median(policy);
    double const rawMs = Median(raw);
    state.counters["policy_ms"] = policyMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["ratio"] = rawMs > 0 ? policyMs / rawMs : 0;
    state.SetLabel(anchor);
}

void BM_MapDrawingToRawRatio(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::QuartzDC dc(scene.surface.get());
    weft::CairoContextOwner cg(cairo_create(scene.surface.get()), cairo_destroy);
    weft::PangoLayoutPtr title = AnchorLayout(cg.get());
    TimeAgainstRaw(
        state, [&] { DrawPolicy(scene, &dc); }, [&] { DrawRaw(scene, cg.get(), title.get()); }, kAnchor);
}
// Nine rounds, so that the median is a steady frame and not the first, which lays out every title.
BENCHMARK(BM_MapDrawingToRawRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_RecordedMapDrawingPolicy(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::CairoContextOwner frame(cairo_create(scene.surface.get()), cairo_destroy);
    auto const policyNote = [&](cairo_t* cg, std::size_t i) { DrawPolicyNote(scene, cg, i); };
    for (auto _ : state) DrawRecorded(scene, frame.get(), policyNote);
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_RecordedMapDrawingPolicy)->Unit(benchmark::kMillisecond);

constexpr char kRecordedAnchor[] =
    "anchor: raw Cairo fills and strokes the same outlines and Pango draws the same titles with one reused "
    "PangoLayout, each note recorded and replayed as the policy's are";

void BM_RecordedMapDrawingToRawRatio(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::CairoContextOwner frame(cairo_create(scene.surface.get()), cairo_destroy);
    weft::PangoLayoutPtr title = AnchorLayout(frame.get());
    auto const policyNote = [&](cairo_t* cg, std::size_t i) { DrawPolicyNote(scene, cg, i); };
    auto const rawNote = [&](cairo_t* cg, std::size_t i) { DrawRawNote(scene, cg, title.get(), i); };
    TimeAgainstRaw(
        state, [&] { DrawRecorded(scene, frame.get(), policyNote); },
        [&] { DrawRecorded(scene, frame.get(), rawNote); }, kRecordedAnchor);
}
BENCHMARK(BM_RecordedMapDrawingToRawRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
