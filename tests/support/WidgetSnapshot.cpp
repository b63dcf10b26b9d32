/*
 * Renders a widget off screen by recording its paintable into a GTK snapshot and replaying the
 * resulting render node on a cairo image.
 */
#include "tests/support/WidgetSnapshot.h"

#include <gtk/gtk.h>
#include <gtkmm/widget.h>

namespace weft::test {

CairoSurfaceOwner Snapshot(Gtk::Widget& widget, int width, int height) {
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                            cairo_surface_destroy);
    GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, width, height);
    // This call consumes the snapshot and gives null when nothing was recorded, which leaves the
    // new image transparent.
    if (GskRenderNode* node = gtk_snapshot_free_to_node(snapshot)) {
        CairoContextOwner const cg(cairo_create(image.get()), cairo_destroy);
        gsk_render_node_draw(node, cg.get());
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    // Pending drawing must reach the pixels before a caller reads them directly.
    cairo_surface_flush(image.get());
    return image;
}

CairoSurfaceOwner Snapshot(Gtk::Widget& widget) {
    return Snapshot(widget, widget.get_width(), widget.get_height());
}

}  // namespace weft::test
