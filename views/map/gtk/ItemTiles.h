#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

struct RenderNodeRelease {
    void operator()(GskRenderNode* node) const { gsk_render_node_unref(node); }
};
using RenderNodeRef = std::unique_ptr<GskRenderNode, RenderNodeRelease>;

// The item layer's drawing under the Cairo renderer, as pictures of square tiles of the
// shown part instead of a tree of nodes for each item. That renderer goes over every node of
// the window at every frame, drawing each clipped to what changed: a frame that only fades a
// scrollbar in went over thousands of items, where it now paints a few dozen pictures, and
// only where the scrollbar is. A tile keeps its picture for as long as the items reaching
// into it draw the same. A tile is painted whole, with the items in its part not shown yet,
// so that scrolling paints only the tiles it brings in, not those it moves items into.
class ItemTiles {
public:
    // The tiles reaching into the shown part, whole: the part whose items are to be drawn.
    static SRect Reached(SRect const& shown);
    // The nodes of the layer's children reaching into the tiles of the shown part, in drawing
    // order, as its snapshot places them, drawn over those tiles at the screen's scale; none
    // when nothing reaches into them.
    RenderNodeRef draw(std::vector<RenderNodeRef> const& drawn, SRect const& shown, int scale);
    // Lets go of the pictures, and of the nodes they were drawn from.
    void clear() { tiles_.clear(); }

private:
    struct Tile {
        // The items reaching into the tile, held so that no other node takes their place.
        std::vector<RenderNodeRef> drawn;
        RenderNodeRef picture;
    };
    using Place = std::pair<int, int>;

    static Tile painted(std::vector<GskRenderNode*> const& drawn, Place place, int scale);

    std::map<Place, Tile> tiles_;
    int scale_ = 0;
};

}  // namespace weft
