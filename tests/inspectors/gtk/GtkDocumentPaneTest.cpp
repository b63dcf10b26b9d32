/*
 * Runs the document pane and the badge picker as real GTK widgets and checks both what they show
 * and what they store. Each test makes its widgets, sends signals or toggles buttons as a user
 * would, and calls Settle() so that GTK's pending work is done before the next check. Results are
 * read twice where it matters: from the widget's list model and from the document.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/window.h>

#include <cairo.h>

#include <filesystem>

#include "foundation/files/SFile.h"
#include "inspectors/gtk/GtkBadgePicker.h"
#include "inspectors/gtk/GtkDocumentPane.h"
#include "inspectors/gtk/GtkInspectorWindow.h"
#include "model/agents/StampList.h"
#include "model/attributes/AttributeInfo.h"
#include "tests/inspectors/InspectorFixture.h"
#include "tests/support/DisplayTest.h"

namespace weft::test {
namespace {

class DocumentPaneWindow : public DisplayTest<InspectorTest> {
protected:
    // Handles whatever is ready and returns as soon as nothing is, without blocking. A timer that
    // isn't due yet is not waited for.
    static void Settle() {
        while (Glib::MainContext::get_default()->iteration(false)) {
        }
    }
};

TEST_F(DocumentPaneWindow, AStampAddedInTheStampsTabShowsAsARow) {
    GtkInspectorWindow shell(*inspector);
    Open("stamps");
    Settle();
    GtkDocumentPane& pane = shell.documentPane();
    EXPECT_EQ(pane.get_current_page(), 4);
    g_signal_emit_by_name(pane.addStampButton().gobj(), "clicked");
    Settle();
    auto* rows = G_LIST_MODEL(pane.stampTable().get_model()->gobj());
    ASSERT_EQ(g_list_model_get_n_items(rows), 1u);
    // The call returns a new reference, which the unref at the end gives back.
    GObject* row = static_cast<GObject*>(g_list_model_get_item(rows, 0));
    EXPECT_STREQ(gtk_string_object_get_string(GTK_STRING_OBJECT(row)), "stamp name");
    EXPECT_EQ(AttributeInfo(document.get()).GetStamps().Get(0).GetName(), "stamp name");
    g_object_unref(row);
}

TEST_F(DocumentPaneWindow, ThePickerShowsTheFamiliesAndOnlyAChosenCellWritesTheBadge) {
    // The image must be in the user's badge folder before the picker looks there. Its name without
    // the extension is the badge value expected below.
    std::filesystem::path const file = std::filesystem::path(SFile::UserBadgeFolder().UnixPath()) / "dot.png";
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    ASSERT_EQ(cairo_surface_write_to_png(image, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);
    Gtk::Window window;
    window.present();
    auto picker = std::make_shared<GtkBadgePicker>();
    picker->forIn(NodeVector(std::vector<Node*>{notes[0]}), window, undo);
    Settle();
    EXPECT_TRUE(picker->popover().get_visible());
    ASSERT_GE(picker->families().size(), 2u);
    EXPECT_EQ(picker->families()[0]->get_label(), "User");
    picker->families()[1]->set_active(true);
    Settle();
    EXPECT_EQ(picker->picker().shownFamily(), 1);
    // Changing the family only changes the cells on show; the note's badge must stay empty until a
    // cell is activated.
    EXPECT_EQ(Value(notes[0], "Badge"), "");
    picker->families()[0]->set_active(true);
    Settle();
    ASSERT_EQ(g_list_model_get_n_items(G_LIST_MODEL(picker->grid().get_model()->gobj())), 2u);
    // Positions count from 0, so 1u is the second of the two cells.
    g_signal_emit_by_name(picker->grid().gobj(), "activate", 1u);
    Settle();
    EXPECT_EQ(Value(notes[0], "Badge"), "dot");
    picker->popover().popdown();
    Settle();
    // GTK wants a popover that was parented by hand to be unparented before its parent goes, and
    // the window goes when this test returns.
    picker->popover().unparent();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace weft::test
