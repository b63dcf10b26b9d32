/*
 * Puts the hint overlay into a real GTK window, with a recording hint view attached, and checks
 * when it shows, what it draws and that clicks pass through it. SetUp stacks the overlay on a
 * drawing area and waits for the window's size, so the test can count on 600 by 400 pixels. The
 * test then goes from an empty root, where hints are wanted, to a root with one note, where they
 * are hidden.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "model/nodes/Node.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetSnapshot.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/hints/HintFakes.h"
#include "views/hints/KlxHintView.h"
#include "views/hints/gtk/GtkHintOverlay.h"

namespace weft {
namespace {

// Whether any pixel of the rectangle is mostly blue, as the headline's sketch colour is.
bool SketchColourIn(cairo_surface_t* image, int left, int top, int right, int bottom) {
    int const stride = cairo_image_surface_get_stride(image);
    for (int y = top; y < bottom; ++y) {
        // The stride counts bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        auto const* row =
            reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image) + y * stride);
        for (int x = left; x < right; ++x) {
            int const red = static_cast<int>((row[x] >> 16) & 0xff);
            int const blue = static_cast<int>(row[x] & 0xff);
            // Blue 0xc0 with red 0x40 counts, as 192 is above 64 and above 128; white does not, as
            // 255 is not above 510.
            if (blue > 0x40 && blue > 2 * red) return true;
        }
    }
    return false;
}

class HintOverlay : public test::DisplayTest<test::ViewsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        widget.attach(hints);
        // The hints lie over the view they explain.
        layers.set_child(view);
        layers.add_overlay(widget.widget());
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(600, 400);
        window->set_child(layers);
        window->present();
        // The size comes with the main loop, not with present().
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return view.get_width() == 600; }, test::kPatience));
    }
    void TearDown() override {
        // The window is still null when SetUp returned early for a skipped test.
        if (window != nullptr) window->destroy();
    }

    bool Wrote(std::string const& text) const {
        return std::find(hints->texts.begin(), hints->texts.end(), text) != hints->texts.end();
    }

    std::shared_ptr<test::RecordingHintView> hints = std::make_shared<test::RecordingHintView>();
    GtkHintOverlay widget;
    Gtk::Overlay layers;
    Gtk::DrawingArea view;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(HintOverlay, ShowsTheOutlineHintsUntilTheRootHasANote) {
    Node* root = document->Root();
    EXPECT_FALSE(widget.widget().get_visible());

    ASSERT_TRUE(KlxHintView::HintsWanted(root));
    hints->Show(1);
    EXPECT_TRUE(widget.widget().get_visible());
    EXPECT_EQ(widget.widget().get_opacity(), 1);
    // Showing the overlay does not lay it out at once; the bounds and the snapshot below need its
    // final width.
    ASSERT_TRUE(
        test::PumpMainLoopUntil([this] { return widget.widget().get_width() == 600; }, test::kPatience));
    EXPECT_EQ(hints->Bounds(), SRect(0, 0, 600, 400));
    CairoSurfaceOwner const image = test::Snapshot(widget.widget());
    EXPECT_TRUE(Wrote("This is a Weftwander outline"));
    EXPECT_TRUE(SketchColourIn(image.get(), 125, 150, 375, 174));  // the headline
    // Clicks go to the view under the hints.
    EXPECT_EQ(layers.pick(300, 200), &view);

    Node::Create("first", root);
    ASSERT_FALSE(KlxHintView::HintsWanted(root));
    hints->Hide();
    EXPECT_FALSE(widget.widget().get_visible());
    EXPECT_EQ(widget.widget().get_opacity(), 0);
}

}  // namespace
}  // namespace weft
