#include "views/map/gtk/ItemTiles.h"

#include <algorithm>
#include <cmath>

namespace weft {

namespace {

// In the layer's units, on whole pixels: a tile's picture copies the pixels the items would
// have drawn there, and a view holds a few dozen.
constexpr int kTile = 256;

// A parent places each child under a translation made afresh at every snapshot, over the
// node the child keeps for as long as it has not changed.
bool SameDrawing(GskRenderNode* a, GskRenderNode* b) {
    if (a == b) return true;
    if (gsk_render_node_get_node_type(a) != GSK_TRANSFORM_NODE ||
        gsk_render_node_get_node_type(b) != GSK_TRANSFORM_NODE)
        return false;
    return gsk_transform_node_get_child(a) == gsk_transform_node_get_child(b) &&
           gsk_transform_equal(gsk_transform_node_get_transform(a), gsk_transform_node_get_transform(b));
}

bool SameDrawings(std::vector<RenderNodeRef> const& kept, std::vector<GskRenderNode*> const& drawn) {
    return std::equal(kept.begin(), kept.end(), drawn.begin(), drawn.end(),
                      [](RenderNodeRef const& a, GskRenderNode* b) { return SameDrawing(a.get(), b); });
}

int TileAt(double at) {
    return static_cast<int>(std::floor(at / kTile));
}

}  // namespace

SRect ItemTiles::Reached(SRect const& shown) {
    if (shown.IsEmpty()) return shown;
    return SRect(TileAt(shown.Left()) * kTile, TileAt(shown.Top()) * kTile,
                 (TileAt(std::nextafter(shown.Right(), shown.Left())) + 1) * kTile,
                 (TileAt(std::nextafter(shown.Bottom(), shown.Top())) + 1) * kTile);
}

RenderNodeRef ItemTiles::draw(std::vector<RenderNodeRef> const& drawn, SRect const& shown, int scale) {
    if (scale != scale_) tiles_.clear();
    scale_ = scale;
    // The nodes reaching into each tile of the shown part, in drawing order, whether or not
    // they reach into the shown part itself.
    SRect const reached = Reached(shown);
    std::map<Place, std::vector<GskRenderNode*>> reaching;
    for (RenderNodeRef const& node : drawn) {
        graphene_rect_t bounds;
        gsk_render_node_get_bounds(node.get(), &bounds);
        double const left = std::max<double>(bounds.origin.x, reached.Left());
        double const top = std::max<double>(bounds.origin.y, reached.Top());
        double const right = std::min<double>(bounds.origin.x + bounds.size.width, reached.Right());
        double const bottom = std::min<double>(bounds.origin.y + bounds.size.height, reached.Bottom());
        if (left >= right || top >= bottom) continue;
        for (int x = TileAt(left); x <= TileAt(std::nextafter(right, left)); ++x)
            for (int y = TileAt(top); y <= TileAt(std::nextafter(bottom, top)); ++y)
                reaching[{x, y}].push_back(node.get());
    }
    std::map<Place, Tile> kept;
    std::vector<GskRenderNode*> pictures;
    for (auto const& [place, nodes] : reaching) {
        auto before = tiles_.find(place);
        Tile tile = before != tiles_.end() && SameDrawings(before->second.drawn, nodes)
                        ? std::move(before->second)
                        : painted(nodes, place, scale);
        pictures.push_back(tile.picture.get());
        kept.emplace(place, std::move(tile));
    }
    tiles_ = std::move(kept);
    if (pictures.empty()) return nullptr;
    return RenderNodeRef(gsk_container_node_new(pictures.data(), pictures.size()));
}

ItemTiles::Tile ItemTiles::painted(std::vector<GskRenderNode*> const& drawn, Place place, int scale) {
    Tile tile;
    for (GskRenderNode* node : drawn) tile.drawn.emplace_back(gsk_render_node_ref(node));
    graphene_rect_t const area = GRAPHENE_RECT_INIT(float(place.first * kTile), float(place.second * kTile),
                                                    float(kTile), float(kTile));
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile * scale, kTile * scale);
    cairo_surface_set_device_scale(pixels, scale, scale);
    cairo_t* cg = cairo_create(pixels);
    cairo_translate(cg, -area.origin.x, -area.origin.y);
    for (GskRenderNode* node : drawn) gsk_render_node_draw(node, cg);
    cairo_destroy(cg);
    cairo_surface_flush(pixels);
    // Painted from a Cairo node, whose recording keeps the pixels for as long as it lasts: let
    // go of before it, they would be copied out for it first.
    tile.picture.reset(gsk_cairo_node_new(&area));
    cairo_t* cp = gsk_cairo_node_get_draw_context(tile.picture.get());
    cairo_set_source_surface(cp, pixels, area.origin.x, area.origin.y);
    cairo_paint(cp);
    cairo_destroy(cp);
    static cairo_user_data_key_t const kPixels{};
    cairo_surface_set_user_data(
        gsk_cairo_node_get_surface(tile.picture.get()), &kPixels, pixels,
        [](void* kept) { cairo_surface_destroy(static_cast<cairo_surface_t*>(kept)); });
    return tile;
}

}  // namespace weft
