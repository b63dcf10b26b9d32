/*
 * Shows the plot widget in a real window and reads pixel alpha from snapshots of it: before a
 * sample is shown, the left edge must be painted and the centre clear; afterwards the right edge
 * must be painted.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "foundation/graphics/DC.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetSnapshot.h"
#include "views/map/gtk/GtkSamplePlot.h"

namespace weft {
namespace {

unsigned AlphaAt(cairo_surface_t* surface, int x, int y) {
    // The stride counts bytes and may include padding, so the row is found before the cast to
    // pixels.
    unsigned char const* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // Assumes 32-bit ARGB pixels, alpha in the top byte of the native word: 0x80000000 gives 128.
    return reinterpret_cast<uint32_t const*>(row)[x] >> 24;
}

using SamplePlotWidget = test::DisplayTest<>;

TEST_F(SamplePlotWidget, DrawsItsOutlinedSample) {
    auto widget = std::make_unique<GtkSamplePlot>();
    widget->set_size_request(60, 40);
    Gtk::Window window;
    window.set_child(*widget);
    window.present();
    // Layout happens in the main loop; a width of zero would put the later width - 1 at -1.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return widget->get_mapped() && widget->get_width() > 0; },
                                        test::kPatience));
    int const width = widget->get_width(), height = widget->get_height();
    CairoSurfaceOwner const drawn = test::Snapshot(*widget, width, height);
    EXPECT_GT(AlphaAt(drawn.get(), 0, height / 2), 0u);  // the outline
    EXPECT_EQ(AlphaAt(drawn.get(), width / 2, height / 2), 0u);
    // Showing a plot asks the widget for a drawing, which it then makes.
    widget->sample().show("bar(1)", nullptr);
    // The condition never holds, so the loop runs the full 50 ms and the result means nothing.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_GT(AlphaAt(test::Snapshot(*widget, width, height).get(), width - 1, height / 2), 0u);
    window.unset_child();
}

}  // namespace
}  // namespace weft
