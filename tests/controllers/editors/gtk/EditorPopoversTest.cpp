/*
 * Opens the GTK editors over live widgets and checks that a choice made in them reaches the
 * container node, the undo and the painted backdrop. The fixture lays an empty map box over the
 * backdrop in a shown window, and the editors attach their popovers to that box or to a map item.
 * Showing and painting happen on the main loop, so the tests pump it until the expected state
 * appears. Painting is judged by counting pixels in a snapshot.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/box.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <memory>

#include "controllers/KlxMapDrag.h"
#include "controllers/editors/gtk/GtkGridEditor.h"
#include "controllers/editors/gtk/GtkMapBackgroundEditor.h"
#include "model/nodes/NodeFacade.h"
#include "tests/controllers/editors/EditorsFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetSnapshot.h"
#include "views/map/gtk/GtkBackdropView.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemView.h"
#include "views/map/items/gtk/GtkMapItem.h"

namespace weft {
namespace {

// How many pixels hold some blue.
int BluePixels(cairo_surface_t* image) {
    // Each pixel is read as a 32-bit word with blue in the lowest byte, as in cairo's RGB24 and
    // ARGB32 formats; an image in another format would be misread. Only blue above 0x40, 64 of
    // 255, counts, which leaves out faint traces.
    int count = 0;
    // The stride is in bytes and may include padding, so a row's address is worked out on the byte
    // pointer before the cast.
    int const stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        auto const* row =
            reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image) + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
            if ((row[x] & 0xff) > 0x40) ++count;
    }
    return count;
}

class EditorPopovers : public test::DisplayTest<test::EditorsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip inside the base SetUp() only returns from that function, so it has to be checked
        // here. The window then stays null, which TearDown() allows for.
        if (IsSkipped()) return;
        // The map lies over the backdrop and draws nothing here.
        layers.set_child(backdrop);
        layers.add_overlay(map);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(layers);
        window->present();
        // A snapshot needs a backdrop with a size, and the widget has none until the window is
        // laid out at its 400 by 300.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return backdrop.get_width() == 400; }, test::kPatience));
    }
    void TearDown() override {
        if (window != nullptr) window->destroy();
    }

    GtkBackdropView backdrop;
    Gtk::Box map;
    Gtk::Overlay layers;
    // Comes last so that it is destroyed first, ahead of the overlay and the widgets inside it.
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(EditorPopovers, ChoosingLinesRepaintsTheBackdrop) {
    NodeFacade const look(container);
    // Red ground and blue accent keep the two apart: blue can only come from a pattern drawn in
    // the accent colour.
    look.Set("MapBackgroundColor", "#ff0000");
    look.Set("MapBackgroundColor2", "#0000ff");
    backdrop.view().set(container);
    GtkMapBackgroundEditor editor;
    editor.openFor(container, map, undo, [this](bool focus) {
        backdrop.view().setHasFocus(focus);
        backdrop.view().set(container);
    });
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&editor] { return editor.popover().get_visible(); }, test::kPatience));
    EXPECT_EQ(BluePixels(test::Snapshot(backdrop).get()), 0);

    // Selecting the entry is enough for the editor to store it, with no change method called here.
    // The attribute is there at once, but the repaint has to be waited for.
    editor.patternButton().set_selected(3);
    EXPECT_EQ(NodeFacade(container).GetString("MapBackgroundPattern"), "lines");
    EXPECT_EQ(undo->UndoActionName(), "Set Map Background Pattern");
    EXPECT_TRUE(test::PumpMainLoopUntil([this] { return BluePixels(test::Snapshot(backdrop).get()) > 0; },
                                        test::kPatience));
}

TEST_F(EditorPopovers, ASeparatorCannotBeChosen) {
    GtkMapBackgroundEditor editor;
    editor.openFor(container, map, undo, {});
    editor.patternButton().set_selected(1);
    // The condition never holds, so the loop runs for the full time and a late reaction to the
    // separator would still be caught.
    test::PumpMainLoopUntil([] { return false; }, test::kShort);
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(editor.patternButton().get_selected(), 2u);
}

TEST_F(EditorPopovers, EnterInTheRowFieldWritesTheRows) {
    GtkGridEditor editor;
    editor.openFor(container, map, undo);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&editor] { return editor.popover().get_visible(); }, test::kPatience));
    editor.rowField().set_text("7");
    // As Enter does.
    g_signal_emit_by_name(editor.rowField().gobj(), "activate");
    EXPECT_EQ(NodeFacade(container).GetLong("GridRows"), 7);
    EXPECT_EQ(undo->UndoActionName(), "Set Grid");
}

TEST_F(EditorPopovers, AnItemsGridWidgetOpensTheEditorBesideTheItem) {
    auto controller = GtkMapItem::MakeController(std::make_unique<KlxMapDrag>());
    auto* item = dynamic_cast<GtkMapItem*>(controller->itemView()->surface());
    ASSERT_NE(item, nullptr);
    map.append(*item);
    GtkGridEditor editor;
    editor.openFor(container, *controller->itemView());
    // The popover hangs on the item's own widget, not on the map box, which is what places it
    // beside the item.
    EXPECT_EQ(editor.popover().get_parent(), item);
    EXPECT_TRUE(
        test::PumpMainLoopUntil([&editor] { return editor.popover().get_visible(); }, test::kPatience));
    // The box outlives the local controller, so the item leaves it while the controller is still
    // there.
    map.remove(*item);
}

}  // namespace
}  // namespace weft
