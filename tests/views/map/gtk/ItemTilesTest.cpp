#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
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

// Nodes handed to the tiles as the layer hands its children, each reaching as far as its
// bounds; notes which were asked for.
struct NodeItems : ItemTiles::Items {
    explicit NodeItems(std::vector<RenderNodeRef> const& nodes) : nodes(nodes), asked(nodes.size(), false) {}
    std::size_t Count() const override { return nodes.size(); }
    SRect Reach(std::size_t item) const override {
        graphene_rect_t bounds;
        gsk_render_node_get_bounds(nodes[item].get(), &bounds);
        return SRect(bounds.origin.x, bounds.origin.y, bounds.origin.x + bounds.size.width,
                     bounds.origin.y + bounds.size.height);
    }
    GskRenderNode* Node(std::size_t item) override {
        asked[item] = true;
        return nodes[item].get();
    }

    std::vector<RenderNodeRef> const& nodes;
    std::vector<bool> asked;
};

RenderNodeRef Draw(ItemTiles& tiles, std::vector<RenderNodeRef> const& drawn, SRect const& shown, int scale) {
    NodeItems items(drawn);
    return tiles.draw(items, shown, scale);
}

// As the layer draws a view and then, at rest, paints whole the tiles a view shown afresh
// painted only in part.
RenderNodeRef DrawAtRest(ItemTiles& tiles, std::vector<RenderNodeRef> const& drawn, SRect const& shown,
                         int scale) {
    NodeItems items(drawn);
    tiles.draw(items, shown, scale);
    while (!tiles.paintAhead(items, shown, scale, {})) {
    }
    return tiles.draw(items, shown, scale);
}

std::vector<GskRenderNode*> Pictures(GskRenderNode* tiles) {
    std::vector<GskRenderNode*> pictures;
    for (guint i = 0; i < gsk_container_node_get_n_children(tiles); ++i)
        pictures.push_back(gsk_container_node_get_child(tiles, i));
    return pictures;
}

// The scrolled window gives the shown part as a place and a page: its size, worked out at each
// place, comes a rounding apart from one step to the next, and the view still only moved. A
// step taken for a resize would paint the tiles of a step that never comes.
TEST(LayerTilesStep, AViewMovedOnlyStepsWhateverItsSizeRoundsTo) {
    constexpr double kPage = 689.5;
    struct Case {
        char const* what;
        SRect from, to;
        std::optional<SPoint> step;
    } const cases[] = {
        {"down, the size a rounding apart", SRect(0, 391.2, 1000, 391.2 + kPage),
         SRect(0, 469.4, 1000, 469.4 + kPage), SPoint(0, 469.4 - 391.2)},
        {"up, the size a rounding apart", SRect(0, 547.6, 1000, 547.6 + kPage),
         SRect(0, 469.4, 1000, 469.4 + kPage), SPoint(0, 469.4 - 547.6)},
        {"sideways", SRect(10.5, 0, 810.5, 600), SRect(-30.25, 0, 769.75, 600), SPoint(-40.75, 0)},
        {"not moved", SRect(0, 78.2, 1000, 78.2 + kPage), SRect(0, 78.2, 1000, 78.2 + kPage), std::nullopt},
        {"taller", SRect(0, 0, 1000, 600), SRect(0, 20, 1000, 621), std::nullopt},
        {"narrower", SRect(0, 0, 1000, 600), SRect(0, 20, 999.5, 620), std::nullopt},
    };
    for (Case const& one : cases) {
        std::optional<SPoint> const step = ItemTiles::Step(one.from, one.to);
        ASSERT_EQ(step.has_value(), one.step.has_value()) << one.what;
        if (!step) continue;
        EXPECT_NEAR(step->x, one.step->x, 1e-9) << one.what;
        EXPECT_NEAR(step->y, one.step->y, 1e-9) << one.what;
    }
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
        RenderNodeRef const shown = Draw(tiles, drawn, SRect(0, 0, 640, 480), scale);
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
        return Draw(tiles, drawn, shown, 1);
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

// A tile is painted whole by the time the view rests, with the items in its part not shown yet:
// scrolling within the tiles shown paints none afresh, though it brings items into view. An item changed
// while out of view but within a shown tile does not paint it, and shows its change once scrolled in.
TEST_F(LayerTiles, ScrollingWithinTheShownTilesPaintsNoneAfresh) {
    GskRenderNode* top = Square(0.2f, 1, 100);
    GskRenderNode* across = Square(0.8f, 1, 100);
    GskRenderNode* below = Square(0.5f, 1, 100);
    GskRenderNode* changed = Square(0.9f, 1, 100);
    ItemTiles tiles;
    // Tiles are 256 points square: the one below lies in the first row of tiles, out of view.
    auto draw = [&](GskRenderNode* third, SRect const& shown, bool rest = false) {
        std::vector<RenderNodeRef> drawn;
        drawn.push_back(Placed(top, 20, 20));
        drawn.push_back(Placed(across, 300, 180));
        drawn.push_back(Placed(third, 20, 230));
        std::vector<GskRenderNode*> whole;
        for (RenderNodeRef const& node : drawn) whole.push_back(node.get());
        RenderNodeRef const expected(gsk_container_node_new(whole.data(), whole.size()));
        RenderNodeRef shownTiles = rest ? DrawAtRest(tiles, drawn, shown, 1) : Draw(tiles, drawn, shown, 1);
        int const width = int(shown.Width()), height = int(shown.Height());
        EXPECT_EQ(Pixels(shownTiles.get(), width, height, 1, shown.Left(), shown.Top()),
                  Pixels(expected.get(), width, height, 1, shown.Left(), shown.Top()));
        return shownTiles;
    };
    RenderNodeRef const first = draw(below, SRect(0, 0, 600, 200), true);
    std::vector<GskRenderNode*> const before = Pictures(first.get());
    RenderNodeRef const scrolled = draw(below, SRect(0, 40, 600, 240));
    EXPECT_EQ(Pictures(scrolled.get()), before);

    RenderNodeRef const outOfView = draw(changed, SRect(0, 0, 600, 200));
    EXPECT_EQ(Pictures(outOfView.get()), before);
    // Into the second row of tiles, which is painted as it comes into view; of the first row,
    // only the tile the changed item reaches into is painted again.
    RenderNodeRef const lower = draw(changed, SRect(0, 100, 600, 300));
    std::vector<GskRenderNode*> const painted = Pictures(lower.get());
    ASSERT_EQ(painted.size(), 4u);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(std::find(painted.begin(), painted.end(), before[0]), painted.end());
    EXPECT_NE(std::find(painted.begin(), painted.end(), before[1]), painted.end());
    for (GskRenderNode* node : {top, across, below, changed}) gsk_render_node_unref(node);
}

// A view shown afresh draws for its first frame only the items it shows, as whole tiles would
// show them, though a blurred one reaches across its edge. At rest its tiles are painted whole, a
// tile a slice, and scrolling within them then paints none, while new tiles a scroll brings
// beside standing ones are painted whole at once. Scrolled before it rests, it shows all the same.
TEST_F(LayerTiles, AViewShownAfreshDrawsOnlyWhatItShowsUntilItRests) {
    GskRenderNode* square = Square(0.4f, 1, 100);
    GskRenderNode* blurred = gsk_blur_node_new(square, 6);
    std::vector<RenderNodeRef> drawn;
    drawn.push_back(Placed(square, 20, 20));
    drawn.push_back(Placed(blurred, 300, 150));
    drawn.push_back(Placed(square, 40, 220));
    drawn.push_back(Placed(square, 100, 400));
    auto const pixelsOf = [](GskRenderNode* node, SRect const& view) {
        return Pixels(node, int(view.Width()), int(view.Height()), 1, view.Left(), view.Top());
    };
    // What tiles painted whole show.
    auto const wholly = [&](SRect const& view) {
        ItemTiles whole;
        return pixelsOf(DrawAtRest(whole, drawn, view, 1).get(), view);
    };
    SRect const shown(0, 0, 600, 200);
    SRect const within(0, 50, 600, 250);
    ItemTiles tiles;
    NodeItems items(drawn);
    RenderNodeRef const first = tiles.draw(items, shown, 1);
    EXPECT_EQ(items.asked, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(tiles.whole(shown));
    EXPECT_EQ(pixelsOf(first.get(), shown), wholly(shown));

    EXPECT_FALSE(tiles.paintAhead(items, shown, 1, {})) << "both tiles painted in one slice";
    while (!tiles.paintAhead(items, shown, 1, {})) {
    }
    EXPECT_TRUE(items.asked[2]);
    EXPECT_TRUE(tiles.whole(shown));
    RenderNodeRef const rested = tiles.draw(items, shown, 1);
    RenderNodeRef const scrolled = tiles.draw(items, within, 1);
    EXPECT_EQ(Pictures(scrolled.get()), Pictures(rested.get()));
    EXPECT_EQ(pixelsOf(scrolled.get(), within), wholly(within));
    SRect const lower(0, 150, 600, 350);
    RenderNodeRef const below = tiles.draw(items, lower, 1);
    EXPECT_TRUE(tiles.whole(lower));
    EXPECT_EQ(pixelsOf(below.get(), lower), wholly(lower));

    ItemTiles early;
    Draw(early, drawn, shown, 1);
    RenderNodeRef const moved = Draw(early, drawn, within, 1);
    EXPECT_EQ(pixelsOf(moved.get(), within), wholly(within));
    for (GskRenderNode* node : {square, blurred}) gsk_render_node_unref(node);
}

// A view shown again with its kept tiles (a map back from another view): a tile whose items
// draw the same stands, and one whose items changed meanwhile is painted only where the view
// shows, as when none stands, and whole at rest.
TEST_F(LayerTiles, KeptTilesOfAViewShownAgainStandAndTheOthersArePaintedWhereItShows) {
    GskRenderNode* square = Square(0.4f, 1, 100);
    GskRenderNode* changed = Square(0.9f, 1, 100);
    auto const items = [&](GskRenderNode* first) {
        std::vector<RenderNodeRef> drawn;
        drawn.push_back(Placed(first, 20, 20));
        drawn.push_back(Placed(square, 300, 150));
        // Below the view, in the first tile.
        drawn.push_back(Placed(square, 40, 220));
        return drawn;
    };
    SRect const shown(0, 0, 600, 200);
    auto const pixelsOf = [&shown](GskRenderNode* node) {
        return Pixels(node, int(shown.Width()), int(shown.Height()), 1, shown.Left(), shown.Top());
    };
    ItemTiles tiles;
    std::vector<RenderNodeRef> const before = items(square);
    std::vector<GskRenderNode*> const kept = Pictures(DrawAtRest(tiles, before, shown, 1).get());
    ASSERT_EQ(kept.size(), 2u);

    std::vector<RenderNodeRef> const after = items(changed);
    ItemTiles whole;
    std::vector<unsigned char> const want = pixelsOf(DrawAtRest(whole, after, shown, 1).get());
    tiles.showAfresh();
    NodeItems asked(after);
    RenderNodeRef const again = tiles.draw(asked, shown, 1);
    EXPECT_EQ(asked.asked, (std::vector<bool>{true, true, false}));
    std::vector<GskRenderNode*> const pictures = Pictures(again.get());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures[0], kept[0]);
    EXPECT_EQ(pictures[1], kept[1]) << "the tile whose items draw the same stands";
    EXPECT_EQ(pixelsOf(again.get()), want);
    EXPECT_FALSE(tiles.whole(shown));
    while (!tiles.paintAhead(asked, shown, 1, {})) {
    }
    EXPECT_TRUE(tiles.whole(shown));
    EXPECT_TRUE(asked.asked[2]);
    for (GskRenderNode* node : {square, changed}) gsk_render_node_unref(node);
}

// An item ending exactly on a tile's edge belongs to the tile it touches as much as to its own:
// with nothing changed, a step paints neither afresh.
TEST_F(LayerTiles, AnItemEndingOnATilesEdgeLetsItStand) {
    GskRenderNode* square = Square(0.3f, 1, 100);
    std::vector<RenderNodeRef> drawn;
    drawn.push_back(Placed(square, 156, 20));
    drawn.push_back(Placed(square, 256, 156));
    ItemTiles tiles;
    RenderNodeRef const first = DrawAtRest(tiles, drawn, SRect(0, 0, 600, 400), 1);
    RenderNodeRef const stepped = Draw(tiles, drawn, SRect(0, 37.5, 600, 437.5), 1);
    EXPECT_EQ(Pictures(stepped.get()), Pictures(first.get()));
    gsk_render_node_unref(square);
}

// A tile standing is not asked for the nodes of the items reaching only into its part not
// shown: an item made there as the view scrolls toward it is not drawn until its tile is painted
// or it comes into view.
TEST_F(LayerTiles, AStandingTileAsksOnlyForTheItemsShown) {
    GskRenderNode* shownSquare = Square(0.2f, 1, 100);
    GskRenderNode* beyond = Square(0.8f, 1, 100);
    ItemTiles tiles;
    std::vector<RenderNodeRef> drawn;
    drawn.push_back(Placed(shownSquare, 20, 20));
    ASSERT_NE(Draw(tiles, drawn, SRect(0, 0, 600, 200), 1), nullptr);
    drawn.push_back(Placed(beyond, 20, 220));
    NodeItems items(drawn);
    RenderNodeRef const again = tiles.draw(items, SRect(0, 0, 600, 200), 1);
    EXPECT_TRUE(items.asked[0]);
    EXPECT_FALSE(items.asked[1]);
    for (GskRenderNode* node : {shownSquare, beyond}) gsk_render_node_unref(node);
}

// Tiles painted ahead for the step to come are shown by it as they are, pixel for pixel as
// tiles painted then would be; an item changed in view after they were painted shows its change.
// Painted a tile a slice, a step that comes before the last slice paints what is left.
TEST_F(LayerTiles, TilesPaintedAheadShowWhatTilesPaintedOnDemandShow) {
    std::vector<GskRenderNode*> owns;
    std::vector<RenderNodeRef> drawn;
    for (int i = 0; i < 24; ++i) {
        owns.push_back(Square(float(i % 5) / 5, i % 3 == 0 ? 0.5f : 1, float(60 + 7 * i)));
        drawn.push_back(Placed(owns.back(), float(37 * i % 500) + 0.5f, float(53 * i % 700)));
    }
    SRect const shown(0, 100, 500, 300);
    // Two tiles below the shown ones come into view.
    SRect const next(0, 420.5, 500, 620.5);
    struct Case {
        bool change;
        bool stepBeforeTheLastSlice;
    };
    for (auto [change, early] : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        ItemTiles tiles;
        ASSERT_NE(Draw(tiles, drawn, shown, 1), nullptr);
        NodeItems ahead(drawn);
        bool done = tiles.paintAhead(ahead, next, 1, {});
        EXPECT_FALSE(done) << "the step's new tiles painted in one slice";
        while (!done && !early) done = tiles.paintAhead(ahead, next, 1, {});
        std::vector<RenderNodeRef> now;
        for (RenderNodeRef const& node : drawn) now.emplace_back(gsk_render_node_ref(node.get()));
        GskRenderNode* changed = Square(0.9f, 1, 50);
        if (change) now[4] = Placed(changed, 200, 250);
        NodeItems items(now);
        RenderNodeRef const stepped = tiles.draw(items, next, 1);
        ItemTiles fresh;
        RenderNodeRef const onDemand = Draw(fresh, now, next, 1);
        EXPECT_EQ(Pixels(stepped.get(), 500, 200, 1, next.Left(), next.Top()),
                  Pixels(onDemand.get(), 500, 200, 1, next.Left(), next.Top()))
            << (change ? "changed" : "unchanged") << (early ? ", stepped early" : "");
        if (!change && !early) {
            // Nothing painted: only the items in view were asked for.
            for (std::size_t item = 0; item < now.size(); ++item) {
                if (items.asked[item]) {
                    EXPECT_TRUE(items.Reach(item).Overlaps(SRect(-1, 419.5, 501, 621.5)));
                }
            }
        }
        gsk_render_node_unref(changed);
    }
    for (GskRenderNode* own : owns) gsk_render_node_unref(own);
}

// A tile painted again only where an item came shows what a tile painted afresh shows, at both
// scales, though a blurred item reaches across the edge of that part: the blur takes in what lies
// beyond the edge too.
TEST_F(LayerTiles, ATilePaintedAgainWhereAnItemCameShowsWhatAFreshTileShows) {
    GskRenderNode* body = Square(0.3f, 1, 120);
    GskRenderNode* blurred = gsk_blur_node_new(body, 8);
    GskRenderNode* below = Square(0.6f, 1, 200);
    GskRenderNode* came = Square(0.9f, 0.6f, 40);
    SRect const shown(0, 0, 256, 256);
    for (int scale : {1, 2}) {
        std::vector<RenderNodeRef> before;
        before.push_back(Placed(below, 30.25f, 40.5f));
        before.push_back(Placed(blurred, 20.5f, 30));
        ItemTiles tiles;
        ASSERT_NE(Draw(tiles, before, shown, scale), nullptr);
        std::vector<RenderNodeRef> after;
        for (RenderNodeRef const& node : before) after.emplace_back(gsk_render_node_ref(node.get()));
        after.push_back(Placed(came, 120.5f, 150.25f));
        RenderNodeRef const kept = Draw(tiles, after, shown, scale);
        ItemTiles fresh;
        RenderNodeRef const afresh = Draw(fresh, after, shown, scale);
        EXPECT_EQ(Pixels(kept.get(), 256, 256, scale), Pixels(afresh.get(), 256, 256, scale))
            << "at scale " << scale;
    }
    for (GskRenderNode* own : {body, blurred, below, came}) gsk_render_node_unref(own);
}

// A crowd of overlapping items, some translucent, scrolled over down and back by fractions of a
// point, with items made near the view and given back far from it as the layer's items are, one
// changing its look out of view and one raised to the top in view, each step painted ahead as the
// last went: at every step, the tiles kept or painted ahead show the shown part pixel for pixel
// as tiles all painted afresh do, at both scales.
TEST_F(LayerTiles, KeptTilesShowWhatFreshTilesShowWhileScrolling) {
    constexpr int kCrowd = 160;
    constexpr double kWidth = 600;
    constexpr double kHeight = 400;
    struct Item {
        float x, y;
        GskRenderNode* own;
    };
    std::vector<Item> crowd;
    unsigned seed = 7;
    auto const next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(below));
    };
    for (int i = 0; i < kCrowd; ++i)
        crowd.push_back({float(next(560)) + 0.25f, float(next(1800)) + 0.5f,
                         Square(float(next(100)) / 100, next(4) == 0 ? 0.5f : 1, float(40 + next(80)))});
    for (int scale : {1, 2}) {
        std::vector<int> order(kCrowd);
        for (int i = 0; i < kCrowd; ++i) order[i] = i;
        std::vector<bool> made(kCrowd, false);
        std::vector<SRect> views;
        for (double top = 0; top < 1200; top += 97.3) views.emplace_back(0, top, kWidth, top + kHeight);
        for (std::size_t back = views.size() - 1; back-- > 0;) views.push_back(views[back]);
        ItemTiles kept;
        for (std::size_t step = 0; step < views.size(); ++step) {
            SRect const& shown = views[step];
            SRect near = shown;
            near.Inflate(200, 200);
            SRect far = shown;
            far.Inflate(400, 400);
            if (step == 6) {
                // Below the view, within a tile shown.
                for (Item& item : crowd)
                    if (item.y > shown.Bottom() + 20 && item.y < ItemTiles::Reached(shown).Bottom() - 20) {
                        gsk_render_node_unref(item.own);
                        item.own = Square(0.95f, 1, 60);
                        break;
                    }
            }
            if (step == 12) {
                for (std::size_t at = 0; at < order.size(); ++at)
                    if (crowd[order[at]].y > shown.Top() && crowd[order[at]].y < shown.Bottom() - 50) {
                        int const raised = order[at];
                        order.erase(order.begin() + std::ptrdiff_t(at));
                        order.push_back(raised);
                        break;
                    }
            }
            std::vector<RenderNodeRef> drawn;
            for (int i : order) {
                Item const& item = crowd[i];
                graphene_rect_t bounds;
                gsk_render_node_get_bounds(item.own, &bounds);
                SRect const frame(item.x, item.y, item.x + bounds.size.width, item.y + bounds.size.height);
                made[i] = frame.Overlaps(near) || (made[i] && frame.Overlaps(far));
                if (made[i]) drawn.push_back(Placed(item.own, item.x, item.y));
            }
            RenderNodeRef const shownTiles = Draw(kept, drawn, shown, scale);
            ItemTiles fresh;
            RenderNodeRef const freshTiles = Draw(fresh, drawn, shown, scale);
            ASSERT_EQ(Pixels(shownTiles.get(), int(kWidth), int(kHeight), scale, shown.Left(), shown.Top()),
                      Pixels(freshTiles.get(), int(kWidth), int(kHeight), scale, shown.Left(), shown.Top()))
                << "at step " << step << " and scale " << scale;
            // The next step painted ahead as the view rests, with the items made for this one.
            if (step + 1 < views.size()) {
                SRect next = shown;
                next.Offset(0, shown.Top() - (step > 0 ? views[step - 1].Top() : 0));
                NodeItems items(drawn);
                // A tile a slice, as on the busiest machine.
                while (!kept.paintAhead(items, next, scale, {})) {
                }
            }
        }
    }
    for (Item const& item : crowd) gsk_render_node_unref(item.own);
}

}  // namespace
}  // namespace weft
