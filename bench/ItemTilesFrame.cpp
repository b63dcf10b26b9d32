// A frame of the map under the Cairo renderer that changes only the scrollbar: the renderer
// draws the whole tree of nodes, clipped to the scrollbar. The map's items as tiles of
// pictures, set beside the items' own nodes drawn the same way; the ratio of the two is
// reported as the counter "ratio" (tiles over items' nodes).
// Also the tiles a wheel step paints afresh over a crowded layer taller than the view:
// "tiles_per_step" and "paint_ms_per_step", beside drawing at each step every item's node that
// reaches into the view into a fresh picture of it ("anchor_ms_per_step", "ratio");
// "asked_per_step" is how many items' nodes a step asks for, of "near_per_step" items the layer
// hands the tiles. With the argument 1 the tiles of
// the step to come are painted ahead after each step, as the layer does while the view rests:
// "ahead_ms_per_step", not part of the step's own time, in slices of 4 ms or one tile
// ("ahead_slices_per_step", "ahead_longest_slice_ms").
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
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

// Nodes handed to the tiles as the layer hands its children, each reaching as far as its bounds.
struct NodeItems : ItemTiles::Items {
    explicit NodeItems(std::vector<RenderNodeRef> const& nodes) : nodes(nodes) {}
    std::size_t Count() const override { return nodes.size(); }
    SRect Reach(std::size_t item) const override {
        graphene_rect_t bounds;
        gsk_render_node_get_bounds(nodes[item].get(), &bounds);
        return SRect(bounds.origin.x, bounds.origin.y, bounds.origin.x + bounds.size.width,
                     bounds.origin.y + bounds.size.height);
    }
    GskRenderNode* Node(std::size_t item) override {
        ++asked;
        return nodes[item].get();
    }

    std::vector<RenderNodeRef> const& nodes;
    std::size_t asked = 0;
};

RenderNodeRef Draw(ItemTiles& tiles, std::vector<RenderNodeRef> const& nodes, SRect const& shown) {
    NodeItems items(nodes);
    return tiles.draw(items, shown, 1);
}

// A note as its widget draws it: a coloured body with its title, placed in the layer.
RenderNodeRef Item(int index, float x, float y) {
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
    graphene_point_t const at = GRAPHENE_POINT_INIT(x, y);
    GskTransform* moved = gsk_transform_translate(nullptr, &at);
    RenderNodeRef placed(gsk_transform_node_new(own, moved));
    gsk_transform_unref(moved);
    gsk_render_node_unref(own);
    return placed;
}

struct Scene {
    Scene() {
        for (int i = 0; i < kItems; ++i)
            items.push_back(Item(i, float(5 + i * 37 % (kWidth - 100)), float(5 + i * 53 % (kHeight - 60))));
        std::vector<GskRenderNode*> all;
        for (RenderNodeRef const& item : items) all.push_back(item.get());
        nodes.reset(gsk_container_node_new(all.data(), all.size()));
        pictures = Draw(tiles, items, SRect(0, 0, kWidth, kHeight));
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

// The first frame of a view shown afresh, as when the map is first shown: every tile painted, as
// far as the view shows it.
void BM_PaintingEveryTile(benchmark::State& state) {
    if (!test::VirtualDisplay::StartGtk()) {
        state.SkipWithError("no virtual display");
        return;
    }
    Scene& scene = TheScene();
    for (auto _ : state) {
        ItemTiles fresh;
        benchmark::DoNotOptimize(Draw(fresh, scene.items, SRect(0, 0, kWidth, kHeight)));
    }
}
BENCHMARK(BM_PaintingEveryTile)->Unit(benchmark::kMillisecond);

// The wheel moves a view 1000 points high by 100 points a step, down a layer three views tall,
// as crowded as the view above. Items are made within 200 points of the shown part and given
// back beyond 400.
struct TallScene {
    static constexpr int kViews = 3;
    static constexpr double kStep = 100;

    TallScene() {
        for (int i = 0; i < kItems * kViews; ++i) {
            items.push_back(Item(i, float(5 + i * 37 % (kWidth - 100)), float(5 + i * 53 % (kHeight * kViews - 60))));
            graphene_rect_t bounds;
            gsk_render_node_get_bounds(items.back().get(), &bounds);
            frames.emplace_back(bounds.origin.x, bounds.origin.y, bounds.origin.x + bounds.size.width,
                                bounds.origin.y + bounds.size.height);
        }
        made.assign(items.size(), false);
    }

    // The items the layer hands the tiles for the shown part: those made reaching into its tiles.
    std::vector<RenderNodeRef> handed(SRect const& shown) {
        SRect near = shown;
        near.Inflate(200, 200);
        SRect far = shown;
        far.Inflate(400, 400);
        for (std::size_t i = 0; i < items.size(); ++i)
            made[i] = frames[i].Overlaps(near) || (made[i] && frames[i].Overlaps(far));
        return reaching(shown);
    }
    // The items made reaching into the tiles of the part.
    std::vector<RenderNodeRef> reaching(SRect const& part) const {
        SRect const reached = ItemTiles::Reached(part);
        std::vector<RenderNodeRef> handed;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (made[i] && frames[i].Overlaps(reached)) handed.emplace_back(gsk_render_node_ref(items[i].get()));
        return handed;
    }

    std::vector<RenderNodeRef> items;
    std::vector<SRect> frames;
    std::vector<bool> made;
};

std::vector<GskRenderNode*> Pictures(GskRenderNode* tiles) {
    std::vector<GskRenderNode*> pictures;
    if (tiles == nullptr) return pictures;
    for (guint i = 0; i < gsk_container_node_get_n_children(tiles); ++i)
        pictures.push_back(gsk_container_node_get_child(tiles, i));
    return pictures;
}

// The plain way to show the view: every item's node reaching into it drawn into a fresh picture.
SurfaceRef DrawnPlainly(std::vector<RenderNodeRef> const& nodes, SRect const& view) {
    SurfaceRef frame(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(view.Width()), int(view.Height())));
    cairo_t* cg = cairo_create(frame.get());
    cairo_translate(cg, -view.Left(), -view.Top());
    for (RenderNodeRef const& node : nodes) {
        graphene_rect_t bounds;
        gsk_render_node_get_bounds(node.get(), &bounds);
        SRect const reach(bounds.origin.x, bounds.origin.y, bounds.origin.x + bounds.size.width,
                          bounds.origin.y + bounds.size.height);
        if (reach.Overlaps(view)) gsk_render_node_draw(node.get(), cg);
    }
    cairo_destroy(cg);
    cairo_surface_flush(frame.get());
    return frame;
}

// Each iteration scrolls down the layer and back; the items are handed afresh at each step, as
// the layer's snapshot does, and only the drawing is timed.
void BM_TilesPaintedPerWheelStep(benchmark::State& state) {
    if (!test::VirtualDisplay::StartGtk()) {
        state.SkipWithError("no virtual display");
        return;
    }
    static auto* scene = new TallScene();
    bool const ahead = state.range(0) != 0;
    int const steps = static_cast<int>((kHeight * (TallScene::kViews - 1)) / TallScene::kStep);
    std::vector<SRect> views;
    for (int step = 0; step <= steps; ++step)
        views.emplace_back(0, step * TallScene::kStep, kWidth, kHeight + step * TallScene::kStep);
    for (int step = steps - 1; step > 0; --step) views.push_back(views[step]);
    using Clock = std::chrono::steady_clock;
    double painting = 0;
    double anchor = 0;
    double painted = 0;
    double asked = 0;
    double near = 0;
    double stepped = 0;
    double aheadSeconds = 0;
    double longestSlice = 0;
    double slices = 0;
    ItemTiles tiles;
    std::vector<RenderNodeRef> const first = scene->handed(views.back());
    RenderNodeRef shown = Draw(tiles, first, views.back());
    // Painted whole as the view rests, as the layer paints a view shown afresh.
    NodeItems resting(first);
    tiles.paintAhead(resting, views.back(), 1, Clock::time_point::max());
    shown = tiles.draw(resting, views.back(), 1);
    SRect last = views.back();
    for (auto _ : state) {
        for (SRect const& view : views) {
            std::vector<RenderNodeRef> const handed = scene->handed(view);
            std::vector<GskRenderNode*> const before = Pictures(shown.get());
            NodeItems items(handed);
            auto const start = Clock::now();
            shown = tiles.draw(items, view, 1);
            auto const drawn = Clock::now();
            benchmark::DoNotOptimize(DrawnPlainly(handed, view));
            anchor += std::chrono::duration<double>(Clock::now() - drawn).count();
            painting += std::chrono::duration<double>(drawn - start).count();
            for (GskRenderNode* picture : Pictures(shown.get()))
                painted += std::find(before.begin(), before.end(), picture) == before.end() ? 1 : 0;
            asked += static_cast<double>(items.asked);
            near += static_cast<double>(handed.size());
            ++stepped;
            if (ahead) {
                SRect next = view;
                next.Offset(view.Left() - last.Left(), view.Top() - last.Top());
                std::vector<RenderNodeRef> const there = scene->reaching(next);
                // In slices of the layer's length, each as a frame at rest paints it.
                NodeItems nearNext(there);
                bool done = false;
                while (!done) {
                    auto const before = Clock::now();
                    done = tiles.paintAhead(nearNext, next, 1, before + std::chrono::milliseconds(4));
                    double const slice = std::chrono::duration<double>(Clock::now() - before).count();
                    aheadSeconds += slice;
                    longestSlice = std::max(longestSlice, slice);
                    ++slices;
                }
            }
            last = view;
        }
    }
    state.counters["tiles_per_step"] = painted / stepped;
    state.counters["paint_ms_per_step"] = painting * 1000 / stepped;
    state.counters["anchor_ms_per_step"] = anchor * 1000 / stepped;
    state.counters["ratio"] = anchor > 0 ? painting / anchor : 0;
    state.counters["asked_per_step"] = asked / stepped;
    state.counters["near_per_step"] = near / stepped;
    state.counters["ahead_ms_per_step"] = aheadSeconds * 1000 / stepped;
    if (ahead) {
        state.counters["ahead_slices_per_step"] = slices / stepped;
        state.counters["ahead_longest_slice_ms"] = longestSlice * 1000;
    }
    state.SetLabel(std::string(ahead ? "painted ahead" : "not painted ahead") +
                   "; anchor: the items' nodes reaching the view drawn into a fresh picture of it at each step");
}
BENCHMARK(BM_TilesPaintedPerWheelStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
