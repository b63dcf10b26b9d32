// 5,000 notes of mixed shapes, borders, titles and short badges redrawn through the map's
// drawing policy into one image surface, next to Cairo and Pango drawing the same outlines
// and titles raw, in the same run. The notes are drawn as inside a container, where the
// scribes draw titles themselves. "ratio" is how many times longer the policy takes.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

constexpr int kNotes = 5000;
constexpr int kSize = 1024;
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
            double const x = 4 + (i % 10) * 100, y = 4 + (i / 10 % 16) * 64;
            weft::SRect const body(x, y, x + 96, y + 60);
            record->SetFrame(body);
            record->SetDrawingRect(body);
            record->SetInside(true);
            records.push_back(record);
            paths.push_back(weft::Shape::Create(record)->CreatePath(&dc));
            titles.push_back("Note " + std::to_string(i));
        }
    }

    weft::CairoSurfaceOwner surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize),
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

void DrawRaw(Scene& scene, cairo_t* cg) {
    weft::PangoFontDescriptionPtr font(pango_font_description_from_string("Sans 11"));
    for (std::size_t i = 0; i < scene.records.size(); ++i) {
        weft::SRect const body = scene.records[i]->DrawingRect();
        cairo_new_path(cg);
        if (cairo_path_t const* path = scene.paths[i].get()) cairo_append_path(cg, path);
        cairo_set_source_rgba(cg, 0.2, 0.4, 0.8, 1);
        cairo_fill_preserve(cg);
        cairo_set_source_rgba(cg, 0.125, 0.125, 0.125, 1);
        cairo_stroke(cg);
        weft::PangoLayoutPtr title(pango_cairo_create_layout(cg));
        pango_layout_set_font_description(title.get(), font.get());
        pango_layout_set_width(title.get(), static_cast<int>((body.Width() - 8) * PANGO_SCALE));
        pango_layout_set_text(title.get(), scene.titles[i].c_str(), -1);
        cairo_move_to(cg, body.Left() + 4, body.Top() + 2);
        pango_cairo_show_layout(cg, title.get());
    }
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
    for (auto _ : state) DrawRaw(scene, cg.get());
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_RawCairoAndPango)->Unit(benchmark::kMillisecond);

void BM_MapDrawingToRawRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene& scene = TheScene();
    weft::QuartzDC dc(scene.surface.get());
    weft::CairoContextOwner cg(cairo_create(scene.surface.get()), cairo_destroy);
    Clock::duration policy{};
    Clock::duration raw{};
    for (auto _ : state) {
        auto const start = Clock::now();
        DrawPolicy(scene, &dc);
        auto const middle = Clock::now();
        DrawRaw(scene, cg.get());
        policy += middle - start;
        raw += Clock::now() - middle;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(policy).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_MapDrawingToRawRatio)->Unit(benchmark::kMillisecond);

}  // namespace
