#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

struct RenderNodeRelease {
    void operator()(GskRenderNode* node) const { gsk_render_node_unref(node); }
};
using RenderNodeRef = std::unique_ptr<GskRenderNode, RenderNodeRelease>;
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfaceRef = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The item layer's drawing under the Cairo renderer, as pictures of square tiles of the
// shown part instead of a tree of nodes for each item. That renderer goes over every node of
// the window at every frame, drawing each clipped to what changed: a frame that only fades a
// scrollbar in went over thousands of items, where it now paints a few dozen pictures, and
// only where the scrollbar is. A tile is painted whole, with the items in its part not shown
// yet, and keeps its picture for as long as the items reaching into the part of it shown draw
// the same: a scroll paints only the tiles it brings in, and the items made or given back
// beyond the view as it goes, reaching into a tile shown, neither paint it again nor draw. A
// tile painted again is painted only where the items drawing in it changed: the items made as
// a scroll goes come into a tile's part beyond the view a step or two after it was painted.
// A view shown afresh, none of its tiles standing (a switch of views, a jump, the window's
// first frame), paints only the parts of its tiles it shows, and the rest of them at rest: its
// first frame draws the items in view, not all those its tiles reach.
class ItemTiles {
public:
    // The layer's items near the shown part, in drawing order.
    class Items {
    public:
        virtual ~Items() = default;
        virtual std::size_t Count() const = 0;
        // Where the item may draw, in the layer's units.
        virtual SRect Reach(std::size_t item) const = 0;
        // The item's node as the layer's snapshot places it, made on first need and kept by the
        // items while the tiles draw; none when it draws nothing.
        virtual GskRenderNode* Node(std::size_t item) = 0;
    };

    // The tiles reaching into the shown part, whole: the part whose items are to be drawn.
    static SRect Reached(SRect const& shown);
    // How far the view moved from the one part to the other, when it only moved. The scrolled
    // window gives a part as a place and a page, and a size worked out at one place comes a
    // rounding away from the same size at another.
    static std::optional<SPoint> Step(SRect const& from, SRect const& to);
    // The pictures of the tiles reaching into the shown part, drawn at the screen's scale; none
    // when no item reaches into them. Asks for the nodes of the items reaching into the shown
    // part, and of those reaching into a tile only when it is painted.
    RenderNodeRef draw(Items& items, SRect const& shown, int scale);
    // Whether every tile reaching into the shown part is painted whole: else paintAhead over
    // that part, at rest, paints the rest of them.
    bool whole(SRect const& shown) const;
    using Clock = std::chrono::steady_clock;
    // Paints whole, with the items there now, the tiles a view of the part would show that would
    // be painted as it shows: the step to come, painted while the view rests after this one. Stops
    // at the first tile left to paint once past the time given, after painting at least one, so
    // that a frame at rest holds the next step no longer than that; true once none is left.
    bool paintAhead(Items& items, SRect const& next, int scale, Clock::time_point until);
    // Lets go of the pictures, and of the nodes they were drawn from.
    void clear() { tiles_.clear(); }
    // The next draw shows the view afresh, kept tiles standing where their items draw the same
    // (a map shown again): the others are painted only where it shows, as when none stands.
    void showAfresh() { afresh_ = true; }

private:
    struct Drawn {
        // Held so that no other node takes its place.
        RenderNodeRef node;
        graphene_rect_t bounds;
    };
    struct Tile {
        // The nodes reaching into the tile, in drawing order.
        std::vector<Drawn> drawn;
        SurfaceRef pixels;
        RenderNodeRef picture;
        // The part painted, when only the part a view shown afresh showed was: the pixels
        // beyond lack items.
        std::optional<SRect> only;
    };
    using Place = std::pair<int, int>;

    // Brings the tiles reaching into the part up to date, or, given a time, as many as it paints
    // whole before the first past it: false when some are left.
    bool settle(Items& items, SRect const& shown, std::optional<Clock::time_point> until = std::nullopt);
    static Tile painted(std::vector<Drawn> drawn, Place place, int scale);
    // Paints the tile again where the nodes drawn there now differ from those it was painted
    // with; false where they differ over most of it.
    static bool repainted(Tile& tile, std::vector<Drawn>& drawn, Place place, int scale);
    static RenderNodeRef Picture(cairo_surface_t* pixels, Place place);

    std::map<Place, Tile> tiles_;
    int scale_ = 0;
    bool afresh_ = false;
};

}  // namespace weft
