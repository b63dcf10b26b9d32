// A frame of the map under the Cairo renderer that changes only the scrollbar: the renderer
// draws the whole tree of nodes, clipped to the scrollbar. The map's items as tiles of
// pictures, set beside the items' own nodes drawn the same way; the ratio of the two is
// reported as the counter "ratio" (tiles over items' nodes).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/VirtualDisplay.h"
#include "views/map/gtk/ItemTiles.h"

namespace {

using namespace weft;

constexpr int kItems = 3000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// A note as its widget draws it: a coloured body with its title, placed in the layer.
RenderNodeRef Item(int index) {
    graphene_rect_t const body = GRAPHENE_RECT_INIT(0, 0, 90, 50);
    GskRenderNode* own = gsk_cairo_node_new(&body);
    cairo_t* cg = gsk_cairo_node_get_draw_context(own);
    cairo_set_source_rgb(cg, 1, 0.3 + 0.1 * (index % 7), 0);
    cairo_paint(cg);
    PangoLayout* title = pango_cairo_create_layout(cg);
    pango_layout_set_text(title, ("Note " + std::to_string(index)).c_str(), -1);
    cairo_set_source_rgb(cg, 0, 0, 0);
    cairo_move_to(cg, 4, 4);
    pango_cairo_show_layout(cg, title);
    g_object_unref(title);
    cairo_destroy(cg);
    graphene_point_t const at =
        GRAPHENE_POINT_INIT(float(5 + index * 37 % (kWidth - 100)), float(5 + index * 53 % (kHeight - 60)));
    GskTransform* moved = gsk_transform_translate(nullptr, &at);
    RenderNodeRef placed(gsk_transform_node_new(own, moved));
    gsk_transform_unref(moved);
    gsk_render_node_unref(own);
    return placed;
}

struct Scene {
    Scene() {
        for (int i = 0; i < kItems; ++i) items.push_back(Item(i));
        std::vector<GskRenderNode*> all;
        for (RenderNodeRef const& item : items) all.push_back(item.get());
        nodes.reset(gsk_container_node_new(all.data(), all.size()));
        pictures = tiles.draw(items, SRect(0, 0, kWidth, kHeight), 1);
        frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    }
    ~Scene() { cairo_surface_destroy(frame); }

    std::vector<RenderNodeRef> items;
    RenderNodeRef nodes;
    ItemTiles tiles;
    RenderNodeRef pictures;
    cairo_surface_t* frame = nullptr;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// One frame of the scrollbar's fade: the tree drawn, clipped to where the scrollbar lies.
void DrawUnderScrollbar(Scene& scene, GskRenderNode* tree) {
    cairo_t* cg = cairo_create(scene.frame);
    cairo_rectangle(cg, kWidth - 8, 40, 6, 230);
    cairo_clip(cg);
    gsk_render_node_draw(tree, cg);
    cairo_destroy(cg);
}

double SecondsPerFrame(Scene& scene, GskRenderNode* tree, int frames) {
    auto const start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) DrawUnderScrollbar(scene, tree);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_ScrollbarFrameOverItemTiles(benchmark::State& state) {
    if (!test::VirtualDisplay::StartGtk()) {
        state.SkipWithError("no virtual display");
        return;
    }
    Scene& scene = TheScene();
    for (auto _ : state) DrawUnderScrollbar(scene, scene.pictures.get());
    double const tiles = SecondsPerFrame(scene, scene.pictures.get(), 20);
    double const nodes = SecondsPerFrame(scene, scene.nodes.get(), 20);
    state.counters["ratio"] = tiles / nodes;
}
BENCHMARK(BM_ScrollbarFrameOverItemTiles)->Unit(benchmark::kMillisecond);

// Painting every tile afresh, as when the map is first shown.
void BM_PaintingEveryTile(benchmark::State& state) {
    if (!test::VirtualDisplay::StartGtk()) {
        state.SkipWithError("no virtual display");
        return;
    }
    Scene& scene = TheScene();
    for (auto _ : state) {
        ItemTiles fresh;
        benchmark::DoNotOptimize(fresh.draw(scene.items, SRect(0, 0, kWidth, kHeight), 1));
    }
}
BENCHMARK(BM_PaintingEveryTile)->Unit(benchmark::kMillisecond);

}  // namespace
