#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/support/DisplayTest.h"
#include "views/map/gtk/ItemTiles.h"

namespace weft {
namespace {

// The toolkit registers its kinds of node as it starts.
using LayerTiles = test::DisplayTest<>;

// An item as the layer's snapshot places it: its own node, kept while it draws the same,
// under a translation made afresh.
RenderNodeRef Placed(GskRenderNode* own, float x, float y) {
    graphene_point_t const at = GRAPHENE_POINT_INIT(x, y);
    GskTransform* moved = gsk_transform_translate(nullptr, &at);
    RenderNodeRef placed(gsk_transform_node_new(own, moved));
    gsk_transform_unref(moved);
    return placed;
}

GskRenderNode* Square(float red, float alpha, float size) {
    GdkRGBA const colour{red, 0.5f, 0.2f, alpha};
    graphene_rect_t const area = GRAPHENE_RECT_INIT(0, 0, size, size);
    return gsk_color_node_new(&colour, &area);
}

// The pixels of a node drawn over grey at the scale, of the layer's part from the point given.
std::vector<unsigned char> Pixels(GskRenderNode* node, int width, int height, int scale, double left = 0,
                                  double top = 0) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cg = cairo_create(surface);
    cairo_set_source_rgb(cg, 0.5, 0.5, 0.5);
    cairo_paint(cg);
    cairo_translate(cg, -left, -top);
    if (node != nullptr) gsk_render_node_draw(node, cg);
    cairo_destroy(cg);
    cairo_surface_flush(surface);
    unsigned char const* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * height * scale);
    cairo_surface_destroy(surface);
    return pixels;
}

std::vector<GskRenderNode*> Pictures(GskRenderNode* tiles) {
    std::vector<GskRenderNode*> pictures;
    for (guint i = 0; i < gsk_container_node_get_n_children(tiles); ++i)
        pictures.push_back(gsk_container_node_get_child(tiles, i));
    return pictures;
}

// Overlapping items across the tiles' edges, some translucent, at fractional places and at
// both scales: the tiles show what the items' own nodes show, stacked in the same order.
TEST_F(LayerTiles, TheTilesShowWhatTheItemsDraw) {
    struct Item {
        float x, y, size, red, alpha;
    } const items[] = {
        {10.5f, 20.25f, 400, 0.9f, 1}, {200, 180, 150, 0.1f, 0.6f}, {250.75f, 240, 30, 0.4f, 1},
        {500, 10, 90, 0.7f, 0.3f},     {-40, 300, 80, 0.2f, 1},     {900, 900, 50, 1, 1},
    };
    for (int scale : {1, 2}) {
        std::vector<RenderNodeRef> drawn;
        std::vector<GskRenderNode*> whole;
        for (Item const& item : items) {
            GskRenderNode* own = Square(item.red, item.alpha, item.size);
            drawn.push_back(Placed(own, item.x, item.y));
            whole.push_back(drawn.back().get());
            gsk_render_node_unref(own);
        }
        RenderNodeRef const expected(gsk_container_node_new(whole.data(), whole.size()));
        ItemTiles tiles;
        RenderNodeRef const shown = tiles.draw(drawn, SRect(0, 0, 640, 480), scale);
        ASSERT_NE(shown, nullptr);
        std::vector<unsigned char> const want = Pixels(expected.get(), 640, 480, scale);
        std::vector<unsigned char> const got = Pixels(shown.get(), 640, 480, scale);
        ASSERT_EQ(got.size(), want.size());
        // Translucent items are laid on a clear tile before the tile is laid on what is below:
        // a level of rounding apart at most.
        std::size_t apart = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (std::abs(int(want[i]) - int(got[i])) > 1) ++apart;
        EXPECT_EQ(apart, 0u) << "at scale " << scale;
    }
}

// Scrolling snapshots every item again under new translations: a tile whose items draw the
// same keeps its picture, and only the tiles an item that changed reaches into are painted
// again. Tiles wholly outside the shown part are not painted at all.
TEST_F(LayerTiles, ATileKeepsItsPictureWhileItsItemsDrawTheSame) {
    GskRenderNode* left = Square(0.2f, 1, 100);
    GskRenderNode* right = Square(0.8f, 1, 100);
    GskRenderNode* far = Square(0.5f, 1, 100);
    ItemTiles tiles;
    SRect const shown(0, 0, 600, 200);
    auto draw = [&](GskRenderNode* second) {
        std::vector<RenderNodeRef> drawn;
        drawn.push_back(Placed(left, 20, 20));
        drawn.push_back(Placed(second, 400, 20));
        drawn.push_back(Placed(far, 2000, 2000));
        return tiles.draw(drawn, shown, 1);
    };
    RenderNodeRef const first = draw(right);
    std::vector<GskRenderNode*> const before = Pictures(first.get());
    ASSERT_EQ(before.size(), 2u) << "a tile for each of the two shown items";

    RenderNodeRef const again = draw(right);
    EXPECT_EQ(Pictures(again.get()), before);

    GskRenderNode* changed = Square(0.9f, 1, 100);
    RenderNodeRef const after = draw(changed);
    std::vector<GskRenderNode*> const repainted = Pictures(after.get());
    ASSERT_EQ(repainted.size(), 2u);
    EXPECT_EQ(repainted[0], before[0]);
    EXPECT_NE(repainted[1], before[1]);
    for (GskRenderNode* node : {left, right, far, changed}) gsk_render_node_unref(node);
}

// A tile is painted whole, with the items in its part not shown yet: scrolling within the tiles
// shown paints none afresh, though it brings items into view. An item changed while out of view
// but within a shown tile shows its change once scrolled in.
TEST_F(LayerTiles, ScrollingWithinTheShownTilesPaintsNoneAfresh) {
    GskRenderNode* top = Square(0.2f, 1, 100);
    GskRenderNode* across = Square(0.8f, 1, 100);
    GskRenderNode* below = Square(0.5f, 1, 100);
    GskRenderNode* changed = Square(0.9f, 1, 100);
    ItemTiles tiles;
    // Tiles are 256 points square: the one below lies in the first row of tiles, out of view.
    auto draw = [&](GskRenderNode* third, SRect const& shown) {
        std::vector<RenderNodeRef> drawn;
        drawn.push_back(Placed(top, 20, 20));
        drawn.push_back(Placed(across, 300, 180));
        drawn.push_back(Placed(third, 20, 230));
        std::vector<GskRenderNode*> whole;
        for (RenderNodeRef const& node : drawn) whole.push_back(node.get());
        RenderNodeRef const expected(gsk_container_node_new(whole.data(), whole.size()));
        RenderNodeRef shownTiles = tiles.draw(drawn, shown, 1);
        int const width = int(shown.Width()), height = int(shown.Height());
        EXPECT_EQ(Pixels(shownTiles.get(), width, height, 1, shown.Left(), shown.Top()),
                  Pixels(expected.get(), width, height, 1, shown.Left(), shown.Top()));
        return shownTiles;
    };
    RenderNodeRef const first = draw(below, SRect(0, 0, 600, 200));
    std::vector<GskRenderNode*> const before = Pictures(first.get());
    RenderNodeRef const scrolled = draw(below, SRect(0, 40, 600, 240));
    EXPECT_EQ(Pictures(scrolled.get()), before);

    RenderNodeRef const outOfView = draw(changed, SRect(0, 0, 600, 200));
    EXPECT_NE(Pictures(outOfView.get()), before);
    // Into the second row of tiles, which is painted as it comes into view; the first row's are kept.
    RenderNodeRef const lower = draw(changed, SRect(0, 100, 600, 300));
    std::vector<GskRenderNode*> const painted = Pictures(lower.get());
    EXPECT_EQ(painted.size(), 4u);
    for (GskRenderNode* picture : Pictures(outOfView.get()))
        EXPECT_NE(std::find(painted.begin(), painted.end(), picture), painted.end());
    for (GskRenderNode* node : {top, across, below, changed}) gsk_render_node_unref(node);
}

}  // namespace
}  // namespace weft
