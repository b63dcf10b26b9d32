#include <cairo.h>
#include <gtest/gtest.h>
#include <gtkmm/widgetpaintable.h>
#include <gtkmm/window.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "foundation/graphics/DC.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/map/gtk/GtkSamplePlot.h"

namespace weft {
namespace {

// What the widget shows, drawn through its own render nodes into an image surface.
CairoSurfaceOwner Render(Gtk::Widget& widget, int width, int height) {
    auto const paintable = Gtk::WidgetPaintable::create(widget);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(GDK_PAINTABLE(paintable->gobj()), GDK_SNAPSHOT(snapshot), width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    CairoSurfaceOwner surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                              cairo_surface_destroy);
    CairoContextOwner const cg(cairo_create(surface.get()), cairo_destroy);
    if (node != nullptr) {
        gsk_render_node_draw(node, cg.get());
        gsk_render_node_unref(node);
    }
    cairo_surface_flush(surface.get());
    return surface;
}

unsigned AlphaAt(cairo_surface_t* surface, int x, int y) {
    unsigned char const* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<uint32_t const*>(row)[x] >> 24;
}

using SamplePlotWidget = test::DisplayTest<>;

TEST_F(SamplePlotWidget, DrawsItsOutlinedSample) {
    auto widget = std::make_unique<GtkSamplePlot>();
    widget->set_size_request(60, 40);
    Gtk::Window window;
    window.set_child(*widget);
    window.present();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return widget->get_mapped() && widget->get_width() > 0; },
                                        test::kPatience));
    int const width = widget->get_width(), height = widget->get_height();
    CairoSurfaceOwner const drawn = Render(*widget, width, height);
    EXPECT_GT(AlphaAt(drawn.get(), 0, height / 2), 0u);  // the outline
    EXPECT_EQ(AlphaAt(drawn.get(), width / 2, height / 2), 0u);
    // Showing a plot asks the widget for a drawing, which it then makes.
    widget->sample().show("bar(1)", nullptr);
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_GT(AlphaAt(Render(*widget, width, height).get(), width - 1, height / 2), 0u);
    window.unset_child();
}

}  // namespace
}  // namespace weft
