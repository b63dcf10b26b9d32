// 5,000 note bodies drawn through Shape::Draw, cycling through every shape kind, into one image
// surface, next to Cairo filling and stroking the same outlines, taken out once beforehand,
// in the same run. "ratio" is how many times longer the shapes take.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Fills.h"
#include "views/map/drawing/Shape.h"

namespace {

// Compares two ways of drawing the same set of note bodies. A single Scene, built on first use and
// shared by the three benchmarks, holds the records, the ready-made outlines and the surface.
// DrawShapes and DrawRaw step through records and paths with the same index, so draw i has the
// same outline on both sides. The surface is not cleared between passes; each one paints over the
// last.
constexpr int kDraws = 5000;
// Large enough for the grid the constructor lays out: 17 kinds in rows of five reach x = 8 + 400 +
// 90 = 498 and y = 8 + 300 + 60 = 368.
constexpr int kSize = 512;
// Each string serves both as a note's name and as its Shape value. 5,000 draws over 17 kinds make
// 294 full rounds and two more draws, so the first two kinds are drawn once more than the rest.
char const* const kKinds[] = {"rectangle", "oval",   "diamond", "left tag",  "right tag", "down tag",
                              "up tag",    "bubble", "hex",     "lozenge",   "cloud",     "leaf",
                              "lotus",     "banner", "arrow",   "container", "agent"};

struct Scene {
    Scene() {
        weft::platform::AdoptMainThread();
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        document = std::make_unique<weft::Hypertext>();
        weft::NodeMaker maker(document.get());
        int i = 0;
        for (char const* kind : kKinds) {
            weft::Node* note = maker.Make(kind, document->Root(), nullptr, 0, 0);
            // Shape::Create receives only the record, so the kind has to reach it through the
            // note.
            note->Set("Shape", kind);
            note->Set("Color", "#3366cc");
            note->Set("Color2", "#99ccff");
            note->Set("BorderColor", "#202020");
            auto record = std::make_unique<weft::LayoutInfo>(note);
            // Integer division picks the row. For i = 7, x = 8 + 2 * 100 = 208 and y = 8 + 1 * 100
            // = 108.
            double const x = 8 + (i % 5) * 100, y = 8 + (i / 5) * 100;
            record->SetDrawingRect(weft::SRect(x, y, x + 90, y + 60));
            records.push_back(std::move(record));
            ++i;
        }
        // The same outlines for Cairo alone.
        weft::QuartzDC dc(surface.get());
        // Runs once the records have their rectangles, since the outlines are made from them, and
        // keeps paths in the order of records.
        for (auto const& record : records)
            paths.push_back(weft::Shape::Create(record.get())->CreatePath(&dc));
    }

    weft::CairoSurfaceOwner surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize),
                                    cairo_surface_destroy};
    std::unique_ptr<weft::Hypertext> document;
    // Declared after the document, so the records are destroyed before the notes they were made
    // for.
    std::vector<std::unique_ptr<weft::LayoutInfo>> records;
    std::vector<weft::ShapePath> paths;
    weft::Fills fills;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void DrawShapes(Scene& scene, weft::DC* dc) {
    for (int i = 0; i < kDraws; ++i) {
        weft::LayoutInfo const* record = scene.records[i % scene.records.size()].get();
        // The Shape is made anew for every draw, so its creation counts in the time; the raw side
        // has its outlines ready.
        weft::Shape::Create(record)->Draw(dc, record, 1, &scene.fills);
    }
}

void DrawRaw(Scene& scene, cairo_t* cg) {
    for (int i = 0; i < kDraws; ++i) {
        cairo_path_t const* path = scene.paths[i % scene.paths.size()].get();
        cairo_new_path(cg);
        // A null path leaves the current path empty, and the fill and stroke below then paint
        // nothing.
        if (path != nullptr) cairo_append_path(cg, path);
        // The note's Color #3366cc as fractions: 51/255, 102/255 and 204/255.
        cairo_set_source_rgba(cg, 0.2, 0.4, 0.8, 1);
        // Keeps the path for the stroke; plain cairo_fill would clear it.
        cairo_fill_preserve(cg);
        cairo_set_source_rgba(cg, 0.125, 0.125, 0.125, 1);
        cairo_stroke(cg);
    }
}

void BM_ShapeDraw(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::QuartzDC dc(scene.surface.get());
    for (auto _ : state) DrawShapes(scene, &dc);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ShapeDraw)->Unit(benchmark::kMillisecond);

void BM_RawCairo(benchmark::State& state) {
    Scene& scene = TheScene();
    weft::CairoContextOwner cg(cairo_create(scene.surface.get()), cairo_destroy);
    for (auto _ : state) DrawRaw(scene, cg.get());
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_RawCairo)->Unit(benchmark::kMillisecond);

void BM_ShapeDrawToRawCairoRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene& scene = TheScene();
    weft::QuartzDC dc(scene.surface.get());
    weft::CairoContextOwner cg(cairo_create(scene.surface.get()), cairo_destroy);
    Clock::duration shapes{};
    Clock::duration raw{};
    for (auto _ : state) {
        auto const start = Clock::now();
        DrawShapes(scene, &dc);
        auto const middle = Clock::now();
        DrawRaw(scene, cg.get());
        shapes += middle - start;
        raw += Clock::now() - middle;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(shapes).count() / std::chrono::duration<double>(raw).count();
    state.SetLabel("ratio: Shape::Draw over Cairo filling and stroking the same outlines");
}
BENCHMARK(BM_ShapeDrawToRawCairoRatio)->Unit(benchmark::kMillisecond);

}  // namespace
