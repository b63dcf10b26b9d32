/*
 * Drives the controller behind the timeline's settings pop-over and checks what its controls show
 * and what they write. The fixture runs a pass, then hands the controller a SettingsView whose
 * redraw runs the policy again, so a change travels from the control to the container or the
 * view's record and from there through a new pass. ForIn fills the controls from the state at that
 * moment, and the tests call it again after changing that state from outside.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/menus/PopupButton.h"
#include "model/nodes/NodeMaker.h"
#include "tests/views/timeline/TimelineFixture.h"
#include "views/framework/LayoutMap.h"
#include "views/timeline/KlxTimelineSettingsViewController.h"

namespace weft {
namespace {

// The view the pop-over opens over: its layout runs the timeline's policy.
class SettingsView : public TimelineSettingsView {
public:
    // The map is held by reference, so the records the controller changes are the very ones the
    // next pass reads. It belongs to the fixture's view and has to outlive this object.
    SettingsView(std::function<void()> layout, LayoutMap& map) : layout_(std::move(layout)), map_(map) {}
    SRect PortRect() const override { return port; }
    SRect Bounds() const override { return SRect(0, 0, 1500, 600); }
    LayoutMap* GetLayout() override { return &map_; }
    // Counted, so that a test can tell that one change led to exactly one layout.
    void DoLayoutAndRedraw() override {
        ++layouts;
        layout_();
    }

    SRect port = SRect(0, 0, 450, 300);
    int layouts = 0;

private:
    std::function<void()> layout_;
    LayoutMap& map_;
};

class TimelineSettingsTest : public test::TimelineTest {
protected:
    // The pass goes first because ForIn takes the width and the areas from the view's timeline
    // record.
    TimelineSettingsTest() {
        Pass();
        settingsView = std::make_shared<SettingsView>([this] { Pass(); }, view->layout);
        settings.ForIn(container, settingsView);
    }
    bool Shown(Node const* note) {
        bool found = false;
        // The result is carried over from band to band; without that, a later band lacking the
        // note would undo the find.
        policy->Bands().Apply([&](TimelineBand const& band) { found = found || band.Nodes().Has(note); });
        return found;
    }

    std::shared_ptr<SettingsView> settingsView;
    KlxTimelineSettingsViewController settings;
};

TEST_F(TimelineSettingsTest, TheWidthSliderReachesDownToTheVisibleWidthButNeverBelowAHundred) {
    // Both fixed areas are open: 450 - 410 leaves 40.
    Timeline().SetXStart(400);
    settings.ForIn(container, settingsView);
    EXPECT_EQ(100, settings.widthMinimum);
    EXPECT_EQ(5000, settings.widthMaximum);
    EXPECT_EQ(1000, settings.width);
    // 900 - 410 leaves 490, which is above the floor of a hundred and is taken as it is. The 410
    // are the 400 points of the side areas and 10 more.
    settingsView->port = SRect(0, 0, 900, 300);
    settings.ForIn(container, settingsView);
    EXPECT_EQ(490, settings.widthMinimum);
    EXPECT_EQ(SRect(32, 32, 1468, 568), settings.AnchorRect());
}

// The framed view changes by the same amount as the dated area: 1020 less the old 1000 and plus
// 640 makes 660.
TEST_F(TimelineSettingsTest, AWidthLastsOnlyInTheViewsRecord) {
    settings.setWidth(640);
    EXPECT_EQ(640, Timeline().Width());
    EXPECT_EQ(1, settingsView->layouts);
    EXPECT_EQ(1020 - 1000 + 640, view->framed.back().first.Width());
}

TEST_F(TimelineSettingsTest, AWellsColourIsWrittenAsHexAndShowsAsCustom) {
    // The channels have 16 bits and the hex form keeps the upper eight of each: 0x1234 gives 12,
    // 0x5678 gives 56 and 0x9abc gives 9a.
    settings.bandColor.well = PColor(0x1234, 0x5678, 0x9abc);
    settings.setBandColor(KlxTimelineSettingsViewController::Sender::kWell);
    EXPECT_EQ("#12569a", container->GetString("TimelineColor"));
    EXPECT_EQ("custom", settings.bandColor.button->SelectedTitle());
    EXPECT_EQ("", settings.bandColor.modButton->SelectedTitle());
    EXPECT_EQ(1, settingsView->layouts);
}

TEST_F(TimelineSettingsTest, TheScaleColourCannotBeNormalAndAChosenColourIsWritten) {
    EXPECT_EQ(-1, settings.scaleColor.button->GetMenu().IndexOf("normal"));
    EXPECT_GE(settings.bandColor.button->GetMenu().IndexOf("normal"), 0);
    // With "custom" chosen and no modifier, the colour is taken from the well, so the well has to
    // be set before the action runs.
    settings.labelColor.button->SelectItem("custom");
    settings.labelColor.well = PColor(0xffff, 0, 0);
    settings.labelColor.modButton->SelectItem("");
    settings.setLabelColor(KlxTimelineSettingsViewController::Sender::kButton);
    EXPECT_EQ("#ff0000", container->GetString("TimelineBandLabelColor"));
}

// While the start is set the range begins on the 1st. Clearing it leaves one dated note, so the
// layout falls back on a week before the 10th, the 3rd.
TEST_F(TimelineSettingsTest, ClearingTheStartLaysOutOverTheNotesAgain) {
    Dated("note", Day(10));
    container->SetTime("TimelineStart", Day(1));
    settings.ForIn(container, settingsView);
    EXPECT_FALSE(settings.start.empty());
    settings.setStart("");
    EXPECT_TRUE(container->GetDate("TimelineStart").IsNever());
    EXPECT_EQ(1, settingsView->layouts);
    EXPECT_TRUE(Timeline().First() == Day(3));
}

// The alias needs a pass of its own after it is made, or it would be in no band before the box is
// unchecked and the last check would prove nothing.
TEST_F(TimelineSettingsTest, UncheckingAliasesLaysOutWithoutThem) {
    Node* alias = NodeMaker(document.get()).MakeAlias(Make("elsewhere"), container, nullptr);
    alias->SetTime("StartDate", Day(4));
    Pass();
    settings.ForIn(container, settingsView);
    EXPECT_EQ(1, settings.aliases);
    EXPECT_TRUE(Shown(alias));
    settings.setAliases(0);
    EXPECT_FALSE(container->GetBoolean("TimelineAliases"));
    EXPECT_FALSE(Shown(alias));
}

TEST_F(TimelineSettingsTest, TheAttributePopUpsOfferTheDateAttributesAndChooseOne) {
    EXPECT_EQ("StartDate", settings.startAttributeButton->SelectedTitle());
    EXPECT_GE(settings.endAttributeButton->GetMenu().IndexOf("DueDate"), 0);
    // Choosing an item changes just the button; the action then writes the choice to the container
    // and lays out, and that pass is where the policy picks up the new end attribute.
    settings.endAttributeButton->SelectItem("DueDate");
    settings.setEndAttribute();
    EXPECT_EQ("DueDate", container->GetString("TimelineEndAttribute"));
    EXPECT_EQ("DueDate", policy->EndAttribute());
}

}  // namespace
}  // namespace weft
