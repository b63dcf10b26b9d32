/*
 * Runs the timeline's GTK settings pop-over in a live window. The fixture opens it for a
 * container; the tests then work its controls and read the effect in two places, the container's
 * attributes and a view that counts layouts and closings. The closing may arrive through the main
 * loop and is waited for, while layouts are read straight after the edits.
 */
#include <gtest/gtest.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <memory>

#include "foundation/menus/PopupButton.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/timeline/TimelineFixture.h"
#include "views/framework/LayoutMap.h"
#include "views/timeline/gtk/GtkTimelineSettings.h"

namespace weft {
namespace {

class CountingView : public TimelineSettingsView {
public:
    explicit CountingView(LayoutMap& map) : map_(map) {}
    // The port is 50 wider than the bounds, which tells the two apart: 450 less 10 gives the
    // slider's lower limit of 440, where the bounds would give 390.
    SRect PortRect() const override { return SRect(0, 0, 450, 300); }
    SRect Bounds() const override { return SRect(0, 0, 400, 300); }
    LayoutMap* GetLayout() override { return &map_; }
    void DoLayoutAndRedraw() override { ++layouts; }
    void PopoverDidClose() override { ++closings; }

    int layouts = 0;
    int closings = 0;

private:
    LayoutMap& map_;
};

class GtkTimelineSettingsTest : public test::DisplayTest<test::TimelineTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp still returns here; without this check the window code below
        // would run in a skipped test.
        if (IsSkipped()) return;
        Pass();
        window.set_default_size(400, 300);
        window.set_child(anchor);
        window.present();
        settings.openFor(container, countingView, anchor);
    }
    void TearDown() override {
        if (DisplayReady()) window.close();
    }

    Gtk::Window window;
    Gtk::Box anchor;
    std::shared_ptr<CountingView> countingView = std::make_shared<CountingView>(view->layout);
    GtkTimelineSettings settings;
};

TEST_F(GtkTimelineSettingsTest, OpeningShowsTheContainersSettingsOnce) {
    EXPECT_TRUE(settings.popover().get_visible());
    // 450 visible, less the margin of a timeline whose dated area starts at 0.
    EXPECT_EQ(440, settings.widthSlider().get_adjustment()->get_lower());
    EXPECT_EQ(1000, settings.widthSlider().get_value());
    EXPECT_EQ(25, settings.labelOpacitySlider().get_value());
    EXPECT_TRUE(settings.aliasButton().get_active());
    settings.openFor(container, countingView, anchor);
    EXPECT_TRUE(settings.popover().get_visible());
    // Two openings have filled the controls and caused no layout, so loading a value is not taken
    // for an edit.
    EXPECT_EQ(0, countingView->layouts);
    // Closing tells the view, which lets clicks through again.
    EXPECT_EQ(0, countingView->closings);
    settings.popover().popdown();
    EXPECT_TRUE(test::PumpMainLoopUntil([this] { return countingView->closings == 1; }, test::kPatience));
}

TEST_F(GtkTimelineSettingsTest, ControlsWriteTheContainerAndLayOutAgain) {
    container->SetTime("TimelineStart", Day(1));
    settings.openFor(container, countingView, anchor);
    settings.startField().set_text("");
    // Setting the text from code does not emit "activate" as the Enter key does, so the signal is
    // sent by hand to commit the field.
    g_signal_emit_by_name(settings.startField().gobj(), "activate");
    EXPECT_TRUE(container->GetDate("TimelineStart").IsNever());
    settings.aliasButton().set_active(false);
    EXPECT_FALSE(container->GetBoolean("TimelineAliases"));
    settings.bandColorWell().set_rgba(Gdk::RGBA("#336699"));
    // Likewise set_rgba emits no "color-set"; that signal belongs to a choice made by the user.
    g_signal_emit_by_name(settings.bandColorWell().gobj(), "color-set");
    EXPECT_EQ("#336699", container->GetString("TimelineColor"));
    EXPECT_EQ("custom", settings.controller().bandColor.button->SelectedTitle());
    // One layout for each of the three edits: start date, aliases and band colour.
    EXPECT_EQ(3, countingView->layouts);
}

}  // namespace
}  // namespace weft
