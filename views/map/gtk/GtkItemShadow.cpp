#include "views/map/gtk/GtkItemShadow.h"

#include <gtk/gtk.h>

#include "foundation/graphics/DC.h"
#include "views/map/drawing/MapItemShadow.h"
#include "views/map/drawing/Shape.h"

namespace weft {

void AppendItemShadow(Gtk::Snapshot& snapshot, ItemShadow const& shadow) {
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
        gtk_snapshot_append_outset_shadow(snap, &outline, &cast.color, cast.dx, cast.dy, 0, cast.radius);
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
