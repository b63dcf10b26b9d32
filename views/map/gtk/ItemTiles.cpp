#include "views/map/gtk/ItemTiles.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/SameSize.h"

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

// Where a node may change pixels: its bounds, and the pixels its edges' smoothing touches.
SRect Spill(graphene_rect_t const& bounds) {
    constexpr double kSmoothing = 2;
    return SRect(bounds.origin.x - kSmoothing, bounds.origin.y - kSmoothing,
                 bounds.origin.x + bounds.size.width + kSmoothing,
                 bounds.origin.y + bounds.size.height + kSmoothing);
}

int TileAt(double at) {
    return static_cast<int>(std::floor(at / kTile));
}

SRect TileArea(int column, int row) {
    return SRect(column * kTile, row * kTile, (column + 1) * kTile, (row + 1) * kTile);
}

// Touching counts: a tile is painted again rather than shown with a pixel amiss.
bool Reaches(graphene_rect_t const& bounds, SRect const& part) {
    return bounds.origin.x <= part.Right() && part.Left() <= bounds.origin.x + bounds.size.width &&
           bounds.origin.y <= part.Bottom() && part.Top() <= bounds.origin.y + bounds.size.height;
}

// Touching counts here too: a node is looked at wherever a tile may be asked about it.
bool Touches(SRect const& reach, SRect const& part) {
    return reach.Left() <= part.Right() && part.Left() <= reach.Right() && reach.Top() <= part.Bottom() &&
           part.Top() <= reach.Bottom();
}

// Whether the nodes reaching into the part are the same, in the same order: then the pixels
// there are too, whatever the nodes reaching only elsewhere draw.
template <class Drawn>
bool SameIn(std::vector<Drawn> const& kept, std::vector<Drawn> const& now, SRect const& part) {
    auto k = kept.begin();
    auto n = now.begin();
    while (true) {
        while (k != kept.end() && !Reaches(k->bounds, part)) ++k;
        while (n != now.end() && !Reaches(n->bounds, part)) ++n;
        if (k == kept.end() || n == now.end()) return k == kept.end() && n == now.end();
        if (!SameDrawing(k->node.get(), n->node.get())) return false;
        ++k;
        ++n;
    }
}

}  // namespace

SRect ItemTiles::Reached(SRect const& shown) {
    if (shown.IsEmpty()) return shown;
    return SRect(TileAt(shown.Left()) * kTile, TileAt(shown.Top()) * kTile,
                 (TileAt(std::nextafter(shown.Right(), shown.Left())) + 1) * kTile,
                 (TileAt(std::nextafter(shown.Bottom(), shown.Top())) + 1) * kTile);
}

std::optional<SPoint> ItemTiles::Step(SRect const& from, SRect const& to) {
    if (from == to || !SameSize(from, to)) return std::nullopt;
    return SPoint(to.Left() - from.Left(), to.Top() - from.Top());
}

RenderNodeRef ItemTiles::draw(Items& items, SRect const& shown, int scale) {
    if (scale != scale_) tiles_.clear();
    scale_ = scale;
    settle(items, shown);
    afresh_ = false;
    SRect const reached = Reached(shown);
    // The tiles a step either way reaches are kept: those painted ahead, and those a step back
    // shows again.
    SRect kept = reached;
    kept.Inflate(kTile, kTile);
    std::vector<GskRenderNode*> pictures;
    for (auto tile = tiles_.begin(); tile != tiles_.end();) {
        SRect const area = TileArea(tile->first.first, tile->first.second);
        if (!area.Overlaps(kept)) {
            tile = tiles_.erase(tile);
            continue;
        }
        if (!shown.IsEmpty() && area.Overlaps(reached)) pictures.push_back(tile->second.picture.get());
        ++tile;
    }
    if (pictures.empty()) return nullptr;
    return RenderNodeRef(gsk_container_node_new(pictures.data(), pictures.size()));
}

bool ItemTiles::paintAhead(Items& items, SRect const& next, int scale, Clock::time_point until) {
    return scale != scale_ || settle(items, next, until);
}

bool ItemTiles::settle(Items& items, SRect const& shown, std::optional<Clock::time_point> until) {
    if (shown.IsEmpty()) return true;
    SRect const reached = Reached(shown);
    // A pixel's room: the view may lie a fraction of a point off whole pixels.
    SRect seen = shown;
    seen.Inflate(1, 1);
    std::vector<std::size_t> near;
    std::vector<Drawn> visible;
    auto const drawn = [&items](std::size_t item, SRect const& part, std::vector<Drawn>& into) {
        GskRenderNode* node = items.Node(item);
        if (node == nullptr) return;
        graphene_rect_t bounds;
        gsk_render_node_get_bounds(node, &bounds);
        if (Reaches(bounds, part)) into.push_back({RenderNodeRef(gsk_render_node_ref(node)), bounds});
    };
    for (std::size_t item = 0; item < items.Count(); ++item) {
        SRect const reach = items.Reach(item);
        if (!Touches(reach, reached)) continue;
        near.push_back(item);
        if (Touches(reach, seen)) drawn(item, seen, visible);
    }
    // A tile whose items in the part shown draw the same stands; one painted only in part stands
    // only for a view within that part, and not at all where the tiles are painted whole.
    auto const stands = [&](Place const& place) {
        auto const tile = tiles_.find(place);
        if (tile == tiles_.end()) return false;
        SRect const part = TileArea(place.first, place.second).Intersect(seen);
        if (tile->second.only && (until || !tile->second.only->Contains(part))) return false;
        return SameIn(tile->second.drawn, visible, part);
    };
    std::vector<Place> stale;
    std::size_t count = 0;
    for (int row = TileAt(reached.Top()); row < TileAt(reached.Bottom()); ++row) {
        for (int column = TileAt(reached.Left()); column < TileAt(reached.Right()); ++column, ++count)
            if (!stands({column, row})) stale.push_back({column, row});
    }
    bool const inPart = !until && (afresh_ || stale.size() == count);
    bool settledOne = false;
    for (Place const& place : stale) {
        if (until && settledOne && Clock::now() >= *until) return false;
        SRect const area = TileArea(place.first, place.second);
        SRect const part = inPart ? area.Intersect(seen) : area;
        std::vector<Drawn> reaching;
        for (std::size_t item : near)
            if (Touches(items.Reach(item), part)) drawn(item, part, reaching);
        auto before = tiles_.find(place);
        // A tile no item reaches into is looked at again each time, and takes no slice.
        if (reaching.empty()) {
            tiles_.erase(place);
            continue;
        }
        settledOne = true;
        if (inPart || before == tiles_.end() || before->second.only ||
            !repainted(before->second, reaching, place, scale_)) {
            Tile& tile = tiles_[place] = painted(std::move(reaching), place, scale_);
            if (part != area) tile.only = part;
        }
    }
    return true;
}

bool ItemTiles::whole(SRect const& shown) const {
    if (shown.IsEmpty()) return true;
    SRect const reached = Reached(shown);
    for (int row = TileAt(reached.Top()); row < TileAt(reached.Bottom()); ++row) {
        for (int column = TileAt(reached.Left()); column < TileAt(reached.Right()); ++column) {
            auto const tile = tiles_.find({column, row});
            if (tile != tiles_.end() && tile->second.only) return false;
        }
    }
    return true;
}

ItemTiles::Tile ItemTiles::painted(std::vector<Drawn> drawn, Place place, int scale) {
    Tile tile;
    tile.drawn = std::move(drawn);
    tile.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile * scale, kTile * scale));
    cairo_surface_set_device_scale(tile.pixels.get(), scale, scale);
    cairo_t* cg = cairo_create(tile.pixels.get());
    cairo_translate(cg, -place.first * kTile, -place.second * kTile);
    for (Drawn const& node : tile.drawn) gsk_render_node_draw(node.node.get(), cg);
    cairo_destroy(cg);
    cairo_surface_flush(tile.pixels.get());
    tile.picture = Picture(tile.pixels.get(), place);
    return tile;
}

bool ItemTiles::repainted(Tile& tile, std::vector<Drawn>& drawn, Place place, int scale) {
    // The nodes kept and drawn now, matched in drawing order: a pixel that none of the others
    // reaches is drawn by the same nodes in the same order.
    std::optional<SRect> changed;
    auto const differs = [&changed](graphene_rect_t const& bounds) {
        SRect const reach = Spill(bounds);
        changed = changed ? changed->Union(reach) : reach;
    };
    std::size_t from = 0;
    for (Drawn const& kept : tile.drawn) {
        std::size_t at = from;
        while (at < drawn.size() && !SameDrawing(kept.node.get(), drawn[at].node.get())) ++at;
        if (at == drawn.size()) {
            differs(kept.bounds);
            continue;
        }
        for (; from < at; ++from) differs(drawn[from].bounds);
        from = at + 1;
    }
    for (; from < drawn.size(); ++from) differs(drawn[from].bounds);
    SRect const area = TileArea(place.first, place.second);
    SRect part = changed ? changed->Intersect(area) : SRect();
    if (!part.IsEmpty()) {
        // On whole pixels, which are then drawn afresh.
        part = SRect(std::floor(part.Left() * scale) / scale, std::floor(part.Top() * scale) / scale,
                     std::ceil(part.Right() * scale) / scale, std::ceil(part.Bottom() * scale) / scale);
        if (part.Width() * part.Height() > 0.75 * kTile * kTile) return false;
        // The nodes reaching the part are drawn whole, as a tile painted afresh draws them: a
        // blur drawn under a clip would blur only what lies within it.
        SurfaceRef const fresh(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile * scale, kTile * scale));
        cairo_surface_set_device_scale(fresh.get(), scale, scale);
        cairo_t* cg = cairo_create(fresh.get());
        cairo_translate(cg, -area.Left(), -area.Top());
        for (Drawn const& node : drawn)
            if (Spill(node.bounds).Overlaps(part)) gsk_render_node_draw(node.node.get(), cg);
        cairo_destroy(cg);
        cairo_surface_flush(fresh.get());
        cairo_t* cp = cairo_create(tile.pixels.get());
        cairo_translate(cp, -area.Left(), -area.Top());
        cairo_rectangle(cp, part.Left(), part.Top(), part.Width(), part.Height());
        cairo_clip(cp);
        cairo_set_operator(cp, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cp, fresh.get(), area.Left(), area.Top());
        cairo_paint(cp);
        cairo_destroy(cp);
        cairo_surface_flush(tile.pixels.get());
        tile.picture = Picture(tile.pixels.get(), place);
    }
    tile.drawn = std::move(drawn);
    return true;
}

RenderNodeRef ItemTiles::Picture(cairo_surface_t* pixels, Place place) {
    graphene_rect_t const area = GRAPHENE_RECT_INIT(float(place.first * kTile), float(place.second * kTile),
                                                    float(kTile), float(kTile));
    // Painted from a Cairo node, whose recording keeps the pixels for as long as it lasts: let
    // go of before it, or painted again, they are copied out for it first.
    RenderNodeRef picture(gsk_cairo_node_new(&area));
    cairo_t* cp = gsk_cairo_node_get_draw_context(picture.get());
    cairo_set_source_surface(cp, pixels, area.origin.x, area.origin.y);
    cairo_paint(cp);
    cairo_destroy(cp);
    static cairo_user_data_key_t const kPixels{};
    cairo_surface_set_user_data(
        gsk_cairo_node_get_surface(picture.get()), &kPixels, cairo_surface_reference(pixels),
        [](void* kept) { cairo_surface_destroy(static_cast<cairo_surface_t*>(kept)); });
    return picture;
}

}  // namespace weft
