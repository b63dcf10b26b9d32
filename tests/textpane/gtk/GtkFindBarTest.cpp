/*
 * Runs the find bar in a real window on a display, with a second button below it that holds the
 * focus at the start. Tests open the bar or fill its search field, emit the GTK signals a user's
 * keys and clicks would cause, and then look at the popover's result list and at what the
 * fixture's view was told. The list mixes headings with results, so row counts and positions
 * include both. One test follows the results into a detached window, another the menu on a result.
 */
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include <memory>

#include "model/nodes/Node.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/FindFixture.h"
#include "textpane/gtk/GtkFindBar.h"
#include "textpane/gtk/GtkFindPopover.h"

namespace weft {
namespace {

class GtkFindBarTest : public test::DisplayTest<test::FindTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base class only leaves the base's SetUp, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        bar = std::make_unique<GtkFindBar>(view);
        box.append(*bar);
        box.append(other);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(500, 300);
        window->set_child(box);
        window->present();
        // The focus can only be placed sensibly once the window is shown and laid out, which a
        // nonzero width proves.
        ASSERT_TRUE(
            test::PumpMainLoopUntil([this] { return other.get_width() > 0; }, std::chrono::seconds(5)));
        other.grab_focus();
    }
    void TearDown() override {
        // TearDown also runs after a skip, when no window was made.
        if (window) window->destroy();
        // The condition never holds, so this simply runs the main loop for 50 ms to let the
        // window's closing finish.
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }

    // The box and the button are declared before the bar and the window, and so outlive both.
    Gtk::Box box{Gtk::Orientation::VERTICAL};
    Gtk::Button other{"other"};
    std::unique_ptr<GtkFindBar> bar;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(GtkFindBarTest, TogglingTwiceReturnsTheFocusAndEscapeHidesTheBar) {
    ASSERT_TRUE(bar->findBar().toggleVisibility());
    test::PumpMainLoopUntil([this] { return bar->searchField().has_focus(); }, std::chrono::seconds(2));
    EXPECT_TRUE(bar->get_reveal_child());
    EXPECT_EQ(bar->userAttributeButton().get_model()->get_n_items(), 1u);
    EXPECT_FALSE(bar->findBar().toggleVisibility());
    // The focus is back as soon as the bar is toggled off, with no turn of the main loop in
    // between.
    EXPECT_TRUE(other.has_focus());

    bar->findBar().toggleVisibility();
    // GTK's search entry emits "stop-search" when Escape is pressed.
    g_signal_emit_by_name(bar->searchField().gobj(), "stop-search");
    EXPECT_FALSE(bar->get_reveal_child());
}

TEST_F(GtkFindBarTest, AFindListsTheResultsUnderTheirHeadingsAndRemembersTheSearch) {
    Make("lantern", shown);
    Make("lantern too", elsewhere);
    bar->findBar().toggleVisibility();
    bar->searchField().set_text("lantern");
    g_signal_emit_by_name(bar->searchField().gobj(), "activate");
    ASSERT_NE(bar->popover(), nullptr);
    EXPECT_TRUE(bar->popover()->get_visible());
    // Two headings and one result under each make four rows.
    EXPECT_EQ(
        g_list_model_get_n_items(G_LIST_MODEL(bar->popover()->panel().resultView().get_model()->gobj())), 4u);
    EXPECT_EQ(view->searches, std::vector<std::string>{"lantern"});

    // Counting from 0, row 3 is the last one, the result under the second heading.
    g_signal_emit_by_name(bar->popover()->panel().resultView().gobj(), "activate", 3u);
    EXPECT_EQ(view->located.size(), 1u);
    EXPECT_EQ(view->focused.size(), 1u);
}

TEST_F(GtkFindBarTest, TheDetachButtonTearsThePopoverOffIntoAWindowOfItsOwn) {
    // The root's name supplies the first part of the detached window's title.
    document->Root()->SetName("Doc");
    Make("lantern", shown);
    bar->searchField().set_text("lantern");
    g_signal_emit_by_name(bar->searchField().gobj(), "activate");
    ASSERT_NE(bar->popover(), nullptr);
    g_signal_emit_by_name(bar->popover()->detachButton().gobj(), "clicked");
    auto* window = dynamic_cast<GtkFindWindow*>(bar->popover()->controller()->detachedWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->get_visible());
    EXPECT_EQ(window->get_title(), "Doc: Find");
    int width = 0, height = 0;
    window->get_default_size(width, height);
    // The frame asked for is the content's; the window may add its decorations.
    EXPECT_GE(width, 300);
    EXPECT_LT(width, 340);
    EXPECT_GE(height, 300);
    EXPECT_LT(height, 340);
    // A heading stays even with nothing under it: two headings and one result.
    EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(window->panel().resultView().get_model()->gobj())), 3u);
    window->close();
    test::PumpMainLoopUntil([window] { return !window->get_visible(); }, std::chrono::seconds(2));
    // Closing the detached window ends the search, so the view's find string is emptied.
    EXPECT_EQ(view->findString, "");
}

// The list's secondary-click gesture, as the pointer fires it.
GtkGesture* SecondaryClickOf(Gtk::Widget& list) {
    // The list model and each item fetched from it come with a reference of their own, which is
    // why both are released below. The gesture returned is borrowed and lives as long as the
    // widget keeps it.
    GListModel* controllers = gtk_widget_observe_controllers(list.gobj());
    GtkGesture* found = nullptr;
    for (guint i = 0; i < g_list_model_get_n_items(controllers) && found == nullptr; ++i) {
        auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_GESTURE_CLICK(controller) &&
            gtk_gesture_single_get_button(GTK_GESTURE_SINGLE(controller)) == GDK_BUTTON_SECONDARY)
            found = GTK_GESTURE(controller);
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    return found;
}

TEST_F(GtkFindBarTest, ASecondaryClickOnAResultOffersItsTextWindowAndOnAHeadingNothing) {
    Node* note = Make("lantern", shown);
    bar->searchField().set_text("lantern");
    g_signal_emit_by_name(bar->searchField().gobj(), "activate");
    ASSERT_NE(bar->popover(), nullptr);
    GtkFindPanel& panel = bar->popover()->panel();
    Gtk::ListView& list = panel.resultView();
    // The clicks below are given as points in the list, so its rows must have been laid out.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return list.get_height() > 40; }, std::chrono::seconds(5)));
    GtkGesture* click = SecondaryClickOf(list);
    ASSERT_NE(click, nullptr);

    g_signal_emit_by_name(click, "pressed", 1, 10.0, 3.0);
    EXPECT_FALSE(panel.contextMenu().get_visible()) << "the heading offered a menu";
    // Down the list to the first result's row.
    for (double y = 3; y < list.get_height() && !panel.contextMenu().get_visible(); y += 2)
        g_signal_emit_by_name(click, "pressed", 1, 10.0, y);
    ASSERT_TRUE(panel.contextMenu().get_visible());
    // The action carries no note, so the panel must have kept the one whose row was clicked.
    panel.activate_action("find.textWindow");
    EXPECT_EQ(view->textWindows, std::vector<Node*>{note});
}

}  // namespace
}  // namespace weft
