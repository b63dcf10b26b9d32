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
    gtk_snapshot_push_shadow(snap, &cast, 1);
    SRect const& r = shadow.rect;
    graphene_rect_t bounds =
        GRAPHENE_RECT_INIT(float(r.Left()), float(r.Top()), float(r.Width()), float(r.Height()));
    cairo_t* cg = gtk_snapshot_append_cairo(snap, &bounds);
    {
        QuartzDC dc(cg);
        if (shadow.outline) {
            if (ShapePath const path = shadow.outline->CreatePath(&dc)) {
                cairo_new_path(cg);
                cairo_append_path(cg, path.get());
            }
        } else {
            cairo_rectangle(cg, r.Left(), r.Top(), r.Width(), r.Height());
        }
        cairo_set_source_rgba(cg, 0, 0, 0, 1);
        cairo_fill(cg);
    }
    cairo_destroy(cg);
    gtk_snapshot_pop(snap);
}

}  // namespace weft
