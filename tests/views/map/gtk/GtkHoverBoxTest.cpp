/*
 * Shows a hover box on an overlay in a real window and follows its fade in and out. The fixture
 * waits for the window's layout before making the box, then the test steps through show, fadeTo
 * and hide, running the main loop while the opacity changes.
 */
#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <memory>

#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/map/gtk/GtkHoverBox.h"

namespace weft {
namespace {

class HoverBoxShell : public test::DisplayTest<> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        overlay.set_child(map);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(overlay);
        window->present();
        // A widget has no width until the window is laid out, and the box is placed within the
        // overlay.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return map.get_width() == 400; }, test::kPatience));
        box = std::make_unique<GtkHoverBox>(
            overlay, [this] { return pointer; }, [] { return false; });
    }
    void TearDown() override {
        // The box goes before the window is destroyed, because it works on the overlay inside it.
        box.reset();
        if (window != nullptr) window->destroy();
    }

    Gtk::DrawingArea map;
    Gtk::Overlay overlay;
    std::unique_ptr<Gtk::Window> window;
    std::unique_ptr<GtkHoverBox> box;
    SPoint pointer{20, 20};
};

TEST_F(HoverBoxShell, TheBoxFadesInBesideTheNoteAndOutOnCancel) {
    box->show(SRect(120, 10, 320, 110), "more about it", SFont("HelveticaNeue", 11));
    EXPECT_TRUE(box->isShowing());
    // show places the box at the rectangle's left edge but leaves it fully transparent; fadeTo is
    // what makes it visible.
    EXPECT_EQ(box->widget().get_opacity(), 0);
    EXPECT_EQ(box->widget().get_margin_start(), 120);
    EXPECT_EQ(box->text().get_text(), "more about it");
    box->fadeTo(0.5, 0.2);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([this] { return box->widget().get_opacity() >= 0.5; }, test::kPatience));
    box->fadeTo(0, 0.2);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([this] { return box->widget().get_opacity() <= 0; }, test::kPatience));
    box->hide();
    EXPECT_FALSE(box->isShowing());
}

}  // namespace
}  // namespace weft
