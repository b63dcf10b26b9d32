/*
 * Checks the map's corner cursors and the overlay that lies above its items. The first two tests
 * run under the display fixture, because they read cursor textures and lay out a real window. The
 * last needs no display: it passes view names, front to back, and the overlay's index to a static
 * check.
 */
#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/map/drawing/KlxOverlayView.h"
#include "views/map/gtk/GtkOverlayView.h"
#include "views/map/gtk/MapItemCursors.h"

namespace weft {
namespace {

using OverlayAndCursors = test::DisplayTest<>;

TEST_F(OverlayAndCursors, TheCornerCursorsAreOurImagesWithTheirHotSpotAtEightEight) {
    for (auto const& cursor : {MapItemCursors::cursor1(), MapItemCursors::cursor3(),
                               MapItemCursors::cursor5(), MapItemCursors::cursor7()}) {
        ASSERT_TRUE(cursor);
        ASSERT_TRUE(cursor->get_texture());
        EXPECT_EQ(cursor->get_texture()->get_width(), 16);
        EXPECT_EQ(cursor->get_hotspot_x(), 8);
        EXPECT_EQ(cursor->get_hotspot_y(), 8);
    }
    // Equal pointers show that a repeated call hands back the same cursor.
    EXPECT_EQ(MapItemCursors::cursor1(), MapItemCursors::cursor1());
}

TEST_F(OverlayAndCursors, AClickOnTheOverlayReachesTheWidgetBelow) {
    Gtk::Window window;
    window.set_default_size(200, 100);
    Gtk::Overlay overlay;
    Gtk::Button below("below");
    GtkOverlayView view;
    overlay.set_child(below);
    overlay.add_overlay(view);
    window.set_child(overlay);
    window.present();
    // Picking works on allocated sizes, so both widgets must be laid out first.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return view.get_width() > 0 && below.get_width() > 0; },
                                        std::chrono::seconds(5)));
    Gtk::Widget* picked = overlay.pick(50, 50);
    ASSERT_NE(picked, nullptr);
    // The pick may land on a child inside the button, such as its label.
    EXPECT_TRUE(picked == &below || picked->is_ancestor(below));
    // The overlay is a local declared after the window and is destroyed first, so it is detached
    // here.
    window.unset_child();
}

TEST(OverlayValidation, AnOverlayNotInFrontIsReportedWithWhatCoversIt) {
    EXPECT_TRUE(KlxOverlayView::validate({"overlay", "items"}, 0).empty());
    EXPECT_EQ(KlxOverlayView::validate({"popover", "overlay", "items"}, 1),
              (std::vector<std::string>{"overlay is beneath popover"}));
    EXPECT_EQ(KlxOverlayView::validate({"items"}, -1), (std::vector<std::string>{"overlay is missing."}));
}

}  // namespace
}  // namespace weft
