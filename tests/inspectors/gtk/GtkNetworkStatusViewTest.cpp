/*
 * Checks the network status indicator by taking snapshots of the widget and reading single pixels.
 * The fixture shows the widget in a 40 by 40 window and waits for its layout, so that fixed
 * coordinates, with the centre at (20, 20), can be compared with known greys. The test looks at
 * the indicator first without a status and then with one, whose arrival must cause a redraw.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <memory>

#include "exchange/web/SimplenoteStatus.h"
#include "inspectors/gtk/GtkNetworkStatusView.h"
#include "tests/exchange/web/SimplenoteFixture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetSnapshot.h"

namespace weft {
namespace {

// The grey level of a pixel; 0 where nothing is painted.
int Grey(cairo_surface_t* image, int x, int y) {
    // The stride is in bytes, so it is added to the byte pointer before the cast to whole pixels.
    auto const* row = reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image) +
                                                             y * cairo_image_surface_get_stride(image));
    // The lowest byte of an ARGB32 pixel is blue, which equals red and green in a grey, so one
    // channel is enough.
    return static_cast<int>(row[x] & 0xff);
}

class NetworkStatusWidget : public test::DisplayTest<test::SimplenoteTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        status->setHypertext(document.get());
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(40, 40);
        window->set_child(shell.widget());
        window->present();
        // The width stays below 40 until the window has been laid out, and a snapshot before that
        // would not match the coordinates used here.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return shell.widget().get_width() == 40; },
                                            std::chrono::seconds(10)));
    }
    void TearDown() override {
        // The window is still null when SetUp was skipped.
        if (window != nullptr) window->destroy();
    }

    std::shared_ptr<SimplenoteStatus> status = std::make_shared<SimplenoteStatus>();
    // Declared before the window, so it is destroyed after it and the window never outlives the
    // widget it holds.
    GtkNetworkStatusView shell;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(NetworkStatusWidget, DrawsTheIndicatorAtItsSizeAndTheStatusItIsGiven) {
    CairoSurfaceOwner off = test::Snapshot(shell.widget());
    EXPECT_EQ(Grey(off.get(), 20, 20), 0xBB);  // the bar
    // This point lies to the right of the centre and above it, inside the wedge; it is bare until
    // a status is set.
    EXPECT_EQ(Grey(off.get(), 28, 12), 0);

    status->setStep(15);
    shell.indicator().set(status);
    // Setting the status asks for a redraw, which shows the wedge's right half.
    EXPECT_TRUE(
        test::PumpMainLoopUntil([this] { return Grey(test::Snapshot(shell.widget()).get(), 28, 12) == 0xBB; },
                                std::chrono::seconds(10)));
    CairoSurfaceOwner half = test::Snapshot(shell.widget());
    // The mirror image of (28, 12) across the centre line: at step 15 the left half is still bare.
    EXPECT_EQ(Grey(half.get(), 12, 12), 0);
    EXPECT_EQ(Grey(half.get(), 20, 3), 0x77);  // the ring
}

}  // namespace
}  // namespace weft
