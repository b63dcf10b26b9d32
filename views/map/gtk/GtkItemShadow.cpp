#include "views/map/gtk/GtkItemShadow.h"

#include <gtk/gtk.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "foundation/graphics/DC.h"
#include "views/map/drawing/MapItemShadow.h"
#include "views/map/drawing/Shape.h"

namespace weft {

namespace {

// Past this many kinds of shadow the pictures are made again as they are needed.
constexpr std::size_t kKeptPictures = 256;

// A shadow lies on the screen's pixels at one of this many places a pixel apart, each way: notes
// at scattered places then share a few pictures, and a shadow moved by at most half a step shows
// no difference.
constexpr float kPhasesAPixel = 8;

// The place on a grid of the steps, on the screen's pixels.
float OnPhaseGrid(float at, float scale) {
    return std::round(at * scale * kPhasesAPixel) / (scale * kPhasesAPixel);
}

using PictureKey = std::tuple<float, float, float, float, float, float, float, float, float, float, float, int>;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The node drawn by Cairo over the area, on the screen's pixels.
cairo_surface_t* Rendered(GskRenderNode* node, graphene_rect_t const& area, int scale) {
    int const width = static_cast<int>(std::lround(area.size.width * scale));
    int const height = static_cast<int>(std::lround(area.size.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cg = cairo_create(surface);
    cairo_translate(cg, -area.origin.x, -area.origin.y);
    gsk_render_node_draw(node, cg);
    cairo_destroy(cg);
    cairo_surface_flush(surface);
    return surface;
}

// One picture for every item whose shadow is the same, as large maps' notes mostly are. It is
// made on the screen's pixels as the shadow would fall on them, to the nearest of the steps, so
// that, drawn at whole pixels, it shows the pixels the renderer would have worked out in place.
void AppendPicture(GtkSnapshot* snapshot, GskRoundedRect const& outline, GskShadow const& cast,
                   ShadowPicture const& picture) {
    static std::map<PictureKey, std::unique_ptr<cairo_surface_t, SurfaceRelease>> pictures;
    float const scale = static_cast<float>(picture.scale);
    GskRenderNode* node = gsk_outset_shadow_node_new(&outline, &cast.color, cast.dx, cast.dy, 0, cast.radius);
    graphene_rect_t bounds;
    gsk_render_node_get_bounds(node, &bounds);
    gsk_render_node_unref(node);
    // The node's bounds on the screen's pixel grid, in the item's units.
    float const x = OnPhaseGrid(bounds.origin.x + float(picture.phase.x), scale);
    float const y = OnPhaseGrid(bounds.origin.y + float(picture.phase.y), scale);
    float const left = std::floor(x * scale) / scale, top = std::floor(y * scale) / scale;
    float const right = std::ceil((x + bounds.size.width) * scale) / scale;
    float const bottom = std::ceil((y + bounds.size.height) * scale) / scale;
    if (right <= left || bottom <= top) return;
    float const inX = x - left, inY = y - top;
    PictureKey const key{inX,           inY,           bounds.size.width, bounds.size.height,
                         cast.color.red, cast.color.green, cast.color.blue, cast.color.alpha,
                         cast.dx,       cast.dy,       cast.radius,       picture.scale};
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        if (pictures.size() >= kKeptPictures) pictures.clear();
        GskRoundedRect placed = outline;
        gsk_rounded_rect_offset(&placed, inX - bounds.origin.x, inY - bounds.origin.y);
        GskRenderNode* drawn = gsk_outset_shadow_node_new(&placed, &cast.color, cast.dx, cast.dy, 0, cast.radius);
        graphene_rect_t const area = GRAPHENE_RECT_INIT(0, 0, right - left, bottom - top);
        found = pictures.emplace(key, Rendered(drawn, area, picture.scale)).first;
        gsk_render_node_unref(drawn);
    }
    graphene_rect_t const at = GRAPHENE_RECT_INIT(left - float(picture.phase.x), top - float(picture.phase.y),
                                                  right - left, bottom - top);
    // Painted from a Cairo node, which keeps the picture itself: a texture would be copied out
    // again at every frame.
    cairo_t* cg = gtk_snapshot_append_cairo(snapshot, &at);
    cairo_set_source_surface(cg, found->second.get(), at.origin.x, at.origin.y);
    cairo_paint(cg);
    cairo_destroy(cg);
}

}  // namespace

void AppendItemShadow(Gtk::Snapshot& snapshot, ItemShadow const& shadow, ShadowPicture const* picture) {
    if (shadow.opacity <= 0 || shadow.rect.IsEmpty()) return;
    GtkSnapshot* snap = snapshot.gobj();
    GskShadow const cast{{float(shadow.colour.Red() / 65535.0), float(shadow.colour.Green() / 65535.0),
                          float(shadow.colour.Blue() / 65535.0), float(shadow.opacity)},
                         float(shadow.offset.x),
                         float(shadow.offset.y),
                         float(shadow.radius)};
    SRect const& r = shadow.rect;
    graphene_rect_t bounds =
        GRAPHENE_RECT_INIT(float(r.Left()), float(r.Top()), float(r.Width()), float(r.Height()));
    // A plain rectangle casts an outset shadow, whose blurred corners the renderers keep
    // between frames; any other outline is blurred afresh at every frame, on the processor
    // under software rendering.
    if (shadow.outline == nullptr || dynamic_cast<RectShape const*>(shadow.outline.get()) != nullptr) {
        GskRoundedRect outline;
        gsk_rounded_rect_init_from_rect(&outline, &bounds, 0);
        if (picture == nullptr)
            gtk_snapshot_append_outset_shadow(snap, &outline, &cast.color, cast.dx, cast.dy, 0, cast.radius);
        else
            AppendPicture(snap, outline, cast, *picture);
        return;
    }
    gtk_snapshot_push_shadow(snap, &cast, 1);
    cairo_t* cg = gtk_snapshot_append_cairo(snap, &bounds);
    {
        QuartzDC dc(cg);
        if (ShapePath const path = shadow.outline->CreatePath(&dc)) {
            cairo_new_path(cg);
            cairo_append_path(cg, path.get());
        }
        cairo_set_source_rgba(cg, 0, 0, 0, 1);
        cairo_fill(cg);
    }
    cairo_destroy(cg);
    gtk_snapshot_pop(snap);
}

}  // namespace weft
