/*
 * Drives the GTK tab strip widget the way GTK would and checks the outcome on the shared strip
 * model, the recording host and the widget itself. Setup fills the strip with three tabs, attaches
 * it to the widget, shows it in a window and waits for the first draw, so each test starts from a
 * live widget. Input is emitted as signals on the widget's own controllers, found by type and
 * button. Menus are read twice over, from the menu model for titles and actions and from the built
 * widgets for what is disabled. Whatever GTK does later is awaited by pumping the main loop.
 */
#include <gdkmm/clipboard.h>
#include <giomm/menumodel.h>
#include <gtest/gtest.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/window.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/tabs/TabsFixture.h"
#include "views/framework/URLMaker.h"
#include "views/tabs/gtk/GtkTabStrip.h"

namespace weft {
namespace {

// Counts the times GTK had the strip draw itself afresh.
class CountingTabStrip : public GtkTabStrip {
public:
    // Stays 0 until the first frame, which is how setup knows that the widget is on screen.
    int drawn = 0;

protected:
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override {
        ++drawn;
        GtkTabStrip::snapshot_vfunc(snapshot);
    }
};

// Links that tell the view types apart.
struct FakeURLMaker : URLMaker {
    // Outline gives "link to outline", so a test can tell which tab's state reached the maker.
    std::string forViewState(ViewState const& state) const override {
        return "link to " + state.viewTypeString();
    }
};

class TabStripShell : public test::DisplayTest<test::TabsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base setup returns only from that function, so this one must stop as well.
        // The window then stays null, which TearDown allows for.
        if (IsSkipped()) return;
        // The tabs are laid out before the window exists because its default width is taken from
        // the strip: three slots of 150 plus the two margins.
        Fill(3, 150);
        widget = std::make_unique<CountingTabStrip>();
        widget->attach(strip);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(static_cast<int>(strip->Width()),
                                 static_cast<int>(CorvelView::kShownHeight));
        window->set_child(*widget);
        window->present();
        // A failed assertion here keeps the test body from running against a widget that was never
        // drawn.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return widget->drawn > 0; }, test::kPatience));
    }
    void TearDown() override {
        if (window != nullptr) window->destroy();
        // The installed maker is global, so it is removed here lest one test's links reach the
        // next.
        URLMaker::Install(nullptr);
    }

    // The widget's controller of the type; for a gesture, the one for the button.
    GtkEventController* Controller(GType type, unsigned button = 0) const {
        // The list model comes with a reference of its own, released once the search ends.
        GListModel* controllers = gtk_widget_observe_controllers(GTK_WIDGET(widget->gobj()));
        GtkEventController* found = nullptr;
        for (guint i = 0; i < g_list_model_get_n_items(controllers) && found == nullptr; ++i) {
            // Each item also arrives with a reference, dropped at the end of the pass. The pointer
            // returned is therefore borrowed and stays good only while the widget keeps that
            // controller.
            auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
            // Only single-button gestures are compared by button. A motion controller matches on
            // type alone, so its callers leave the button at 0.
            if (G_TYPE_CHECK_INSTANCE_TYPE(controller, type) &&
                (!GTK_IS_GESTURE_SINGLE(controller) ||
                 gtk_gesture_single_get_button(GTK_GESTURE_SINGLE(controller)) == button))
                found = controller;
            g_object_unref(controller);
        }
        g_object_unref(controllers);
        return found;
    }
    // As GTK reports a press at the point, a drag to the offsets from it and the release.
    void Drag(SPoint const& at, std::vector<SPoint> const& offsets) const {
        GtkEventController* drag = Controller(GTK_TYPE_GESTURE_DRAG, GDK_BUTTON_PRIMARY);
        // A fatal assertion in a helper returns from the helper only; the calling test records the
        // failure and runs on.
        ASSERT_NE(drag, nullptr);
        // The beginning carries a point in the widget, while updates and the end carry distances
        // from that point. The end repeats the last update, and an empty list makes a press and
        // release without movement.
        g_signal_emit_by_name(drag, "drag-begin", at.x, at.y);
        for (SPoint const& offset : offsets) g_signal_emit_by_name(drag, "drag-update", offset.x, offset.y);
        SPoint const last = offsets.empty() ? SPoint() : offsets.back();
        g_signal_emit_by_name(drag, "drag-end", last.x, last.y);
    }
    void RightClick(SPoint const& at) const {
        GtkEventController* click = Controller(GTK_TYPE_GESTURE_CLICK, GDK_BUTTON_SECONDARY);
        ASSERT_NE(click, nullptr);
        g_signal_emit_by_name(click, "pressed", 1, at.x, at.y);
    }
    SPoint Middle(int index) const {
        SRect const frame = strip->tab(index)->Frame();
        return SPoint(frame.Center().x, 20);
    }
    // The menu's items: their titles and actions, a blank title for each separator.
    std::vector<std::pair<std::string, std::string>> MenuItems() const {
        std::vector<std::pair<std::string, std::string>> items;
        GMenuModel* menu = widget->menu().get_menu_model()->gobj();
        for (int s = 0; s < g_menu_model_get_n_items(menu); ++s) {
            // The blank goes before every section but the first, so two sections yield one
            // separator between them.
            if (s > 0) items.push_back({});
            GMenuModel* section = g_menu_model_get_item_link(menu, s, G_MENU_LINK_SECTION);
            for (int i = 0; i < g_menu_model_get_n_items(section); ++i) {
                // An attribute that is absent leaves its pointer untouched, so the null set here
                // is what turns a missing label or action into an empty string.
                gchar* label = nullptr;
                gchar* action = nullptr;
                g_menu_model_get_item_attribute(section, i, G_MENU_ATTRIBUTE_LABEL, "s", &label);
                g_menu_model_get_item_attribute(section, i, G_MENU_ATTRIBUTE_ACTION, "s", &action);
                items.push_back({label != nullptr ? label : "", action != nullptr ? action : ""});
                g_free(label);
                g_free(action);
            }
            g_object_unref(section);
        }
        return items;
    }
    // The titles of the menu's buttons that cannot be chosen.
    std::vector<std::string> DisabledItems() const {
        // Walks the popover's widget tree with a stack, last child first, so several disabled
        // titles would come out in reverse order.
        std::vector<std::string> disabled;
        std::vector<Gtk::Widget*> pending{&widget->menu()};
        while (!pending.empty()) {
            Gtk::Widget* next = pending.back();
            pending.pop_back();
            for (Gtk::Widget* child = next->get_first_child(); child != nullptr;
                 child = child->get_next_sibling())
                pending.push_back(child);
            // GtkModelButton is private to GTK and has no public type to test for, hence the
            // comparison by name. Sensitivity here takes the parents into account too.
            if (std::string(G_OBJECT_TYPE_NAME(next->gobj())) != "GtkModelButton" || next->is_sensitive())
                continue;
            gchar* text = nullptr;
            g_object_get(next->gobj(), "text", &text, nullptr);
            disabled.push_back(text != nullptr ? text : "");
            g_free(text);
        }
        return disabled;
    }

    // Declared before the window so that it is destroyed after it: the window lets go of its child
    // while the child still exists.
    std::unique_ptr<CountingTabStrip> widget;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(TabStripShell, AClickOnATabSelectsAndShowsIt) {
    CorvelTab* tab = strip->tab(2);
    ASSERT_FALSE(tab->selected());
    Drag(Middle(2), {});
    EXPECT_TRUE(tab->selected());
    EXPECT_FALSE(tab->active());
    EXPECT_EQ(host->shown.size(), 1u);
}

TEST_F(TabStripShell, DraggingATabSidewaysMovesItByThePointersOffset) {
    CorvelTab* dragged = strip->tab(0);
    double const slot = strip->tabWidth();
    // Offsets count from the press and do not add up: the second puts the pointer one slot from
    // where it began, not one and a half. The 2 points downwards must not disturb a sideways move.
    Drag(Middle(0), {SPoint(slot / 2, 0), SPoint(slot, 2)});
    EXPECT_EQ(strip->tab(1), dragged);
    EXPECT_EQ(dragged->Frame(), strip->frameForTabAtIndex(1));
    // A drag that reorders must not also count as a click, which would have shown the tab.
    EXPECT_TRUE(host->shown.empty());
}

TEST_F(TabStripShell, ThePointerMarksTheTabUnderItAndExpandsACollapsedStrip) {
    GtkEventController* pointer = Controller(GTK_TYPE_EVENT_CONTROLLER_MOTION);
    ASSERT_NE(pointer, nullptr);

    strip->hide();
    // A collapsed strip is 5 high, so y 3 lies inside it. Whether a tab can be closed serves as
    // the sign that the pointer is over it.
    g_signal_emit_by_name(pointer, "enter", Middle(0).x, 3.0);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_TRUE(strip->tab(0)->canBeClosed());
    g_signal_emit_by_name(pointer, "motion", Middle(1).x, 3.0);
    EXPECT_FALSE(strip->tab(0)->canBeClosed());
    EXPECT_TRUE(strip->tab(1)->canBeClosed());
    g_signal_emit_by_name(pointer, "leave");
    EXPECT_FALSE(strip->tab(1)->canBeClosed());
    EXPECT_TRUE(strip->isHidden());
}

TEST_F(TabStripShell, TheTabMenuListsItsItemsInOrderWithTheTabsOwnViewTypeDisabled) {
    strip->tab(1)->beTreemap();
    RightClick(Middle(1));
    std::vector<std::string> titles;
    for (auto const& item : MenuItems()) titles.push_back(item.first);
    EXPECT_EQ(titles, (std::vector<std::string>{"New Window", "Copy URL Of This Tab", "", "Map", "Outline",
                                                "Chart", "Attribute Browser", "Timeline", "Treemap"}));
    // The built buttons are polled, as they may take their state from the actions only after the
    // main loop has run.
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [this] { return DisabledItems() == std::vector<std::string>{"Treemap"}; }, test::kPatience));
}

TEST_F(TabStripShell, ARedrawRequestQueuesADrawAndTheWidgetFollowsTheStripsHeight) {
    // Draws still pending from setup are run off first, without blocking, so that a later rise in
    // the count can only follow the redraw request.
    while (g_main_context_iteration(nullptr, false)) {
    }
    int const before = widget->drawn;
    strip->tab(1)->redraw();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return widget->drawn > before; }, test::kPatience));

    strip->hide();
    EXPECT_EQ(widget->get_content_height(), 5);
    strip->show();
    EXPECT_EQ(widget->get_content_height(), 28);
}

TEST_F(TabStripShell, CopyURLReplacesTheClipboardWithTheMakersLink) {
    URLMaker::Install(std::make_shared<FakeURLMaker>());
    auto clipboard = widget->get_clipboard();
    // Gives the clipboard a known text, so the final comparison fails if copying does nothing.
    clipboard->set_text("held before");
    strip->tab(0)->beOutline();
    RightClick(Middle(0));
    std::string action;
    for (auto const& [title, name] : MenuItems())
        if (title == "Copy URL Of This Tab") action = name;
    // Activation goes through the menu widget, so the action has to be reachable from there; false
    // means that no such action was found.
    ASSERT_TRUE(widget->menu().activate_action(action));

    // Empty means that the read has not finished, which an empty string could not be told from.
    std::optional<std::string> text;
    clipboard->read_text_async([&](Glib::RefPtr<Gio::AsyncResult>& result) {
        try {
            // Finishing throws if the read failed. Keeping the message as the text ends the wait
            // at once and lets the comparison print the cause.
            text = clipboard->read_text_finish(result);
        } catch (Glib::Error const& error) {
            text = std::string("error: ") + error.what();
        }
    });
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return text.has_value(); }, test::kPatience));
    EXPECT_EQ(*text, "link to outline");
}

}  // namespace
}  // namespace weft
