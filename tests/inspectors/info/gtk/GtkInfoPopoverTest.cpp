/*
 * Opens the real Get Info pop-over and its detached window on a display and checks what the
 * widgets show. The document and the note come from InfoTest, and the pop-over is opened on a
 * button in a small window. GTK does much of its work from the main loop, so each step is followed
 * by Settle before the widgets are read. The last test also feeds the book panel image bytes made
 * in memory.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gdkmm/pixbuf.h>
#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <string>

#include "formats/settings/NodeSettings.h"
#include "inspectors/info/GetInfoPanels.h"
#include "inspectors/info/gtk/GtkInfoPanels.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "tests/inspectors/info/InfoFixture.h"
#include "tests/support/DisplayTest.h"

namespace weft::test {
namespace {

class InfoPopoverTest : public DisplayTest<InfoTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is tested here before
        // any widget is shown.
        if (IsSkipped()) return;
        window = std::make_unique<Gtk::Window>();
        window->set_child(anchor);
        window->present();
        Settle();
    }
    // Also runs after a skipped SetUp, when popover and window are both null. The pop-over is
    // taken down first, while the window holding its anchor still exists.
    void TearDown() override {
        if (popover != nullptr) popover->popdown();
        Settle();
        window.reset();
        Settle();
    }

    static void Settle() {
        // Handles what is ready without blocking and stops when nothing is left, so a timer that
        // is not yet due is not waited for.
        while (Glib::MainContext::get_default()->iteration(false)) {
        }
    }

    std::unique_ptr<Gtk::Window> window;
    Gtk::Button anchor{"anchor"};
    // Not owned. It must be null once the pop-over has gone, because TearDown uses it.
    GtkInfoPopover* popover = nullptr;
};

TEST_F(InfoPopoverTest, GetInfoOpensBesideItsAnchorOnTheRememberedPanelWithInactiveRowsDimmed) {
    // Written before Open, which reads it to choose the first panel.
    NodeSettings(note).GetInfoPane("info");
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    ASSERT_TRUE(popover->get_visible());
    EXPECT_EQ(popover->get_parent(), &anchor);
    EXPECT_EQ(popover->view().nameField().get_text().raw(), "A");
    EXPECT_EQ(popover->controller().selectedPanel(), 4);
    auto* shown = dynamic_cast<GtkNoteInfoPanel*>(popover->view().currentPanelView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->field(3).get_text().raw(), "0");
    Gtk::Label* agent = popover->view().rowLabel(0);
    Gtk::Label* info = popover->view().rowLabel(4);
    ASSERT_TRUE(agent != nullptr && info != nullptr);
    EXPECT_TRUE(agent->has_css_class("dim-label"));
    EXPECT_FALSE(info->has_css_class("dim-label"));
}

TEST_F(InfoPopoverTest, ChoosingARowInTheListShowsItsPanelAndRemembersIt) {
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    auto selection = std::dynamic_pointer_cast<Gtk::SingleSelection>(popover->view().paneList().get_model());
    ASSERT_NE(selection, nullptr);
    // Selects through the list's own model, as a click would, so the path from the widget to the
    // controller is tested too.
    selection->set_selected(1);
    Settle();
    EXPECT_EQ(NodeSettings(note).GetInfoPane(), "attributes");
    EXPECT_NE(dynamic_cast<GtkAttributeInfoPanel*>(popover->view().currentPanelView()), nullptr);
}

TEST_F(InfoPopoverTest, ADetachedWindowIsTitledWithPanelAndNoteAndClosesWhenTheNoteIsDeleted) {
    NodeSettings(note).GetInfoPane("text");
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    // Emits the button's signal directly, so its handler runs without a pointer event.
    g_signal_emit_by_name(popover->detachButton().gobj(), "clicked");
    Settle();
    GtkInfoWindow* detached = popover->detachedWindow();
    ASSERT_NE(detached, nullptr);
    EXPECT_TRUE(detached->get_visible());
    EXPECT_FALSE(popover->get_visible());
    EXPECT_EQ(detached->get_title().raw(), "text: A");
    // The pop-over is hidden, but its registry stays open as long as the detached window is up.
    EXPECT_FALSE(popover->controller().panels().popoverHasClosed());

    // As the document tells its listeners of a note the user deleted.
    note->Hide(true);
    popover->controller().detachedController()->willDelete(note);
    Settle();
    EXPECT_FALSE(detached->get_visible());
    EXPECT_TRUE(popover->controller().panels().popoverHasClosed());
    popover = nullptr;  // it goes by itself once nothing of it is up
    Settle();
}

// A PNG's first bytes, declaring the size, with its header's check sum.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // Highest byte first, as PNG wants it: 100000 is 0x000186A0 and gives 00 01 86 A0.
    auto big = [](std::uint32_t n) {
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)};
    };
    // The length 5 is given because the literal contains zero bytes, which would otherwise end it
    // early.
    std::string chunk = "IHDR" + big(width) + big(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : chunk) {
        crc ^= c;
        // The CRC-32 of PNG, one bit at a time. When the low bit is 1, 0u - 1u is all ones and the
        // polynomial is mixed in; when it is 0, the mask is 0 and the step is a plain shift.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The 13 counts the header's data, 4 + 4 + 5 bytes, without the four letters of its type,
    // although the check sum covers those too.
    return std::string("\x89PNG\r\n\x1a\n", 8) + big(13) + chunk + big(~crc) + std::string(64 * 1024, '\0');
}

TEST_F(InfoPopoverTest, TheBookPanelShowsTheBookAndDecodesOnlyCoversOfASensibleSize) {
    note->Set("ISBN", "978-0-306-40615-7");
    note->Set("Publisher", "Their Press");
    NodeSettings(note).GetInfoPane("book");
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    auto* book = dynamic_cast<GtkBookInfoPanel*>(popover->view().currentPanelView());
    ASSERT_NE(book, nullptr);
    // The 978 prefix and the last digit are dropped, leaving 030640615. Weighted from 10 down to 2
    // the digits add up to 130, and 130 + 2 is a multiple of 11, so the new check digit is 2.
    EXPECT_EQ(book->value(0).get_text().raw(), "0306406152");
    EXPECT_EQ(book->value(3).get_text().raw(), "Their Press");

    // The header is well formed but declares ten billion pixels, so the size has to be judged
    // before any decoding. Neither this nor plain text may leave a picture behind.
    book->showCover(PngHeader(100000, 100000));
    book->showCover("not an image");
    EXPECT_EQ(book->cover().get_paintable(), nullptr);
    auto pixels = Gdk::Pixbuf::create(Gdk::Colorspace::RGB, true, 8, 4, 6);
    pixels->fill(0x336699ff);
    gchar* buffer = nullptr;
    gsize size = 0;
    pixels->save_to_buffer(buffer, size, "png");
    book->showCover(std::string(buffer, size));
    // The buffer was allocated by the library and is freed here; the string passed to showCover is
    // a copy.
    g_free(buffer);
    ASSERT_NE(book->cover().get_paintable(), nullptr);
    // The picture is 4 wide and 6 high, so a width of 4 also shows that the sides were not
    // swapped.
    EXPECT_EQ(book->cover().get_paintable()->get_intrinsic_width(), 4);
}

}  // namespace
}  // namespace weft::test
