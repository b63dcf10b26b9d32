/*
 * Checks the rectangles, radius and sizing commands that a MapDrawingPolicy works out for a note,
 * and that it paints only with a context and a valid record. Record ties a note to a LayoutInfo
 * with fixed rectangles, and the tests then ask the policy directly, with no layout pass. The
 * answers depend on the record's rectangles as well as on attributes and selection, so a test that
 * changes one of these has to keep the others in step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeSelection.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/ViewState.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapLayoutPolicy.h"
#include "views/map/drawing/MapPolicies.h"

namespace weft {
namespace {

// Records of notes outside any view, at the standard scale 32, with the frame the map's
// layout gives a note of the size (half the view margin, 64, on every side of the body).
class MapDrawingPolicyTest : public test::DrawingNotes {
protected:
    // Writes the size to the note and gives the record rectangles to match: 4 by 2 units make a
    // body of 32 * 4 - 4 = 124 by 60 and a frame of 252 by 188.
    std::unique_ptr<LayoutInfo> Record(Node* note, double width, double height) {
        note->SetDouble("Width", width);
        note->SetDouble("Height", height);
        auto record = std::make_unique<LayoutInfo>(note);
        SRect const body(0, 0, 32 * width - 4, 32 * height - 4);
        SRect frame = body;
        frame.Inflate(64, 64);
        record->SetFrame(frame);
        record->SetDrawingRect(body);
        return record;
    }

    MapDrawingPolicy policy;
};

TEST_F(MapDrawingPolicyTest, MapViewStatesGetTheMapPolicies) {
    InstallMapPolicies();
    ViewState state;
    state.beMap();
    EXPECT_NE(nullptr, dynamic_cast<MapDrawingPolicy*>(state.drawingPolicy()));
    EXPECT_NE(nullptr, dynamic_cast<MapLayoutPolicy*>(state.layoutPolicy()));
    // Takes the maker out again, since it is installed on ViewState itself and would outlast this
    // test.
    ViewState::InstallPolicyMaker(ViewState::kMap, {});

    // A clone starts afresh.
    policy.SetNeighborhoodOpacity(0.5);
    auto clone = policy.Clone();
    EXPECT_DOUBLE_EQ(0.85, clone->NeighborhoodOpacity());
    EXPECT_NE(policy.GetFills(), clone->GetFills());
}

// The item places its title by this answer: in the middle of a note without text, at the top of
// one whose text shows under it.
TEST_F(MapDrawingPolicyTest, ANoteShowsItsTextUnderItsTitleOnlyWhenItHasTextAndRoomForIt) {
    Node* note = Make("Harbour");
    auto record = Record(note, 3, 2);
    // As the item places its title: the title's rectangle, then its height.
    SRect const title = policy.TitleDrawingRect(record.get(), record->DrawingRect());
    record->SetTitleHeight(policy.HeightForTitle(record.get(), title));
    EXPECT_FALSE(policy.DrawingText(record.get()));
    note->Set("Text", "Where the boats come in.");
    EXPECT_TRUE(policy.DrawingText(record.get()));
    note->Set("Shape", "oval");
    EXPECT_FALSE(policy.DrawingText(record.get()));
    EXPECT_FALSE(policy.DrawingText(nullptr));
}

TEST_F(MapDrawingPolicyTest, RadiusIsAQuarterOfTheScaleWithAZeroWidthCountingAsOne) {
    auto record = Record(Make("a"), 4, 2);
    // The scale is the frame's width over the note's Width: 252 / 4 = 63, a quarter of which is
    // 15.75. A Width of 0 counts as 1, which gives 252 / 4 = 63 and avoids dividing by zero.
    EXPECT_DOUBLE_EQ(record->Frame().Width() / 4 / 4, policy.Radius(record.get()));
    record->SetDouble("Width", 0);
    EXPECT_DOUBLE_EQ(record->Frame().Width() / 4, policy.Radius(record.get()));
}

TEST_F(MapDrawingPolicyTest, ACaptionIsAtLeastItsTextSizeAndAtMost64High) {
    auto record = Record(Make("a"), 4, 2);
    SRect const body = record->DrawingRect();
    double const size = record->CaptionTextSize();

    SRect caption = policy.CaptionRect(record.get(), body);
    // With no caption set the strip still has a height, the text size plus 4, and hangs from the
    // body's bottom edge across its full width.
    EXPECT_EQ(SRect(body.Left(), body.Bottom(), body.Right(), body.Bottom() + size + 4), caption);

    std::string long_text;
    for (int i = 0; i < 60; ++i) long_text += "a caption long enough to wrap many times ";
    record->SetString("Caption", long_text);
    caption = policy.CaptionRect(record.get(), body);
    EXPECT_DOUBLE_EQ(64, caption.Height());
    EXPECT_DOUBLE_EQ(body.Bottom(), caption.Top());
}

TEST_F(MapDrawingPolicyTest, ResizeHandlesLieJustOutsideTheBody) {
    auto record = Record(Make("a"), 4, 2);
    record->SetDrawingRect(SRect(10, 20, 110, 70));  // centre (60, 45)
    struct Case {
        int handle;
        SRect expected;
    };
    // Handle 0 is the body narrowed by 1 on every side. Handles 1 to 8 are squares of side 10,
    // clockwise from the top left, that overlap the body by 1: handle 1 ends at 10 + 1 = 11, and
    // handle 4 is centred on y 45. Numbers outside 0 to 8 give a default rectangle.
    Case const cases[] = {
        {0, SRect(11, 21, 109, 69)},
        {1, SRect(1, 11, 11, 21)},
        {2, SRect(55, 11, 65, 21)},
        {3, SRect(109, 11, 119, 21)},
        {4, SRect(109, 40, 119, 50)},
        {5, SRect(109, 69, 119, 79)},
        {6, SRect(55, 69, 65, 79)},
        {7, SRect(1, 69, 11, 79)},
        {8, SRect(1, 40, 11, 50)},
        {9, SRect()},
        {-1, SRect()},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.expected, policy.ResizeHandleRect(record.get(), c.handle)) << c.handle;
}

TEST_F(MapDrawingPolicyTest, WidgetsFollowTheShape) {
    auto record = Record(Make("a"), 4, 2);
    SRect const body(0, 0, 100, 60);
    EXPECT_TRUE(policy.GetLeafWidgetRect(record.get(), body).IsEmpty());
    EXPECT_TRUE(policy.GetLeafDirectionWidgetRect(record.get(), body).IsEmpty());

    record->SetString("Shape", "leaf");
    record->SetDouble("LeafBend", 0.5);
    // The leaf widget lies right of the body, which ends at 100, and the direction widget above
    // it, hence the negative top and bottom.
    EXPECT_EQ(SRect(115, 45, 121, 51), policy.GetLeafWidgetRect(record.get(), body));
    EXPECT_EQ(SRect(10, -20, 26, -8), policy.GetLeafDirectionWidgetRect(record.get(), body));

    // An arrow loses the leaf widget yet has the leaf shape widget, so one answer does not stand
    // for the other.
    record->SetString("Shape", "arrow");
    EXPECT_TRUE(policy.GetLeafWidgetRect(record.get(), body).IsEmpty());
    EXPECT_FALSE(policy.GetLeafShapeWidgetRect(record.get(), body).IsEmpty());
}

TEST_F(MapDrawingPolicyTest, TheLinkWidgetHangsBelowASelectedNote) {
    Node* note = Make("a");
    auto record = Record(note, 4, 2);
    record->SetDrawingRect(SRect(10, 20, 110, 70));
    // A missing link widget is told by this rectangle, not by a default SRect(), so a caller has
    // to compare with it.
    SRect const none(-1, -1, -1, -1);
    EXPECT_EQ(none, policy.LinkWidgetRect(record.get(), SRect()));
    NodeSelection(note).Select();
    // Handle 6, (55, 69, 65, 79), grown by 5 and moved down 16.
    EXPECT_EQ(SRect(50, 80, 70, 100), policy.LinkWidgetRect(record.get(), SRect()));
    // Adornments are no link's end.
    Node* adornment = NodeMaker(document.get()).MakeAdornment("area", document->Root(), nullptr);
    auto area = Record(adornment, 4, 2);
    // Selected, so that being an adornment is the one reason left for having no widget.
    NodeSelection(adornment).Select(true);
    EXPECT_EQ(none, policy.LinkWidgetRect(area.get(), SRect()));
}

TEST_F(MapDrawingPolicyTest, ASeparatorHasNoScribeRectangles) {
    Node* separator = Make("sep");
    separator->SetBoolean("Separator", true);
    auto record = Record(separator, 4, 2);
    // Checked first, so that the empty rectangles below come from the separator rule and not from
    // an attribute the record failed to pick up.
    ASSERT_TRUE(record->IsSeparator());
    SRect const body = record->DrawingRect();
    EXPECT_TRUE(policy.TitleBarRect(record.get(), body).IsEmpty());
    EXPECT_TRUE(policy.BodyRect(record.get(), body).IsEmpty());
    EXPECT_TRUE(policy.BadgeRect(record.get(), body).IsEmpty());
}

TEST_F(MapDrawingPolicyTest, AdornmentWidgetsStandBelowTheBadgeWhileTheyFit) {
    Node* adornment = NodeMaker(document.get()).MakeAdornment("area", document->Root(), nullptr);
    auto record = Record(adornment, 4, 2);
    record->SetDrawingRect(SRect(0, 0, 100, 60));
    // A 32 by 32 badge at the top right, 2 in from the edges; not selected, the lock is the badge.
    SRect const badge(66, 2, 98, 34);
    ASSERT_EQ(badge, policy.BadgeRect(record.get(), SRect()));
    EXPECT_EQ(badge, policy.GetLockWidgetRect(record.get(), SRect(0, 0, 100, 60)));
    NodeSelection(adornment).Select();
    ASSERT_TRUE(record->IsSelected());
    struct Case {
        double height;
        bool lock, sticky, grid;
    };
    // The widgets end at 2 + 32 + 34, 68 + 34 and 102 + 34.
    for (Case const c : {Case{60, false, false, false}, Case{68, true, false, false},
                         Case{110, true, true, false}, Case{136, true, true, true}}) {
        SRect const body(0, 0, 100, c.height);
        // BadgeRect answered from the record although it was passed an empty rectangle, so the
        // record's rectangle changes along with the argument.
        record->SetDrawingRect(body);
        SRect lock = badge;
        // A step of 34 is the badge's 32 and a gap of 2, so the lock covers 36 to 68 and just fits
        // a body 68 high; at 60 it is left out.
        lock.Offset(0, 34);
        EXPECT_EQ(c.lock ? lock : SRect(-1, -1, -1, -1), policy.GetLockWidgetRect(record.get(), body))
            << c.height;
        EXPECT_EQ(c.sticky, policy.GetStickyWidgetRect(record.get(), body) != SRect(-1, -1, -1, -1))
            << c.height;
        EXPECT_EQ(c.grid, policy.GetGridWidgetRect(record.get(), body) != SRect(-1, -1, -1, -1)) << c.height;
    }
    // Other notes have none.
    auto plain = Record(Make("plain"), 4, 2);
    EXPECT_EQ(SRect(), policy.GetLockWidgetRect(plain.get(), SRect(0, 0, 100, 200)));
}

TEST_F(MapDrawingPolicyTest, DrawingNeedsAContextAndAValidRecord) {
    auto record = Record(Make("a"), 4, 2);
    LayoutMap layout;
    test::OffscreenCanvas canvas(200, 120);
    SRect const body = record->DrawingRect();
    auto painted = [&] {
        return canvas.Painted(static_cast<int>(body.Center().x), static_cast<int>(body.Center().y));
    };

    // No context is set yet, and the call leaves neither a key window nor a radius behind.
    policy.Draw(record.get(), body, layout, false, true);
    EXPECT_FALSE(policy.KeyWindow());
    EXPECT_DOUBLE_EQ(0, policy.Radius());

    policy.SetDC(canvas.dc());
    record->GetNode()->Hide(true);
    policy.Draw(record.get(), body, layout, false, true);
    EXPECT_FALSE(painted());
    record->GetNode()->Hide(false);

    // The same call now paints, so hiding the note was all that stopped it. It also leaves the key
    // flag and the radius to be read without a record.
    policy.Draw(record.get(), body, layout, false, true);
    EXPECT_TRUE(painted());
    EXPECT_TRUE(policy.KeyWindow());
    EXPECT_DOUBLE_EQ(policy.Radius(record.get()), policy.Radius());
}

// Sizing commands.

TEST_F(MapDrawingPolicyTest, ANoteDrawnInsideAContainerIsNeverResized) {
    auto record = Record(Make("a title long enough that it would never fit in this box"), 1, 1);
    // The title is too long for the box, so without this flag the commands would have cause to
    // change something.
    record->SetInside(true);
    EXPECT_FALSE(policy.ExpandHorizontal(record.get()));
    EXPECT_FALSE(policy.ExpandVertical(record.get()));
    EXPECT_FALSE(policy.ExpandProportionately(record.get()));
    EXPECT_FALSE(policy.ShrinkToFit(record.get()));
    EXPECT_DOUBLE_EQ(1, record->GetDouble("Width"));
    EXPECT_DOUBLE_EQ(1, record->GetDouble("Height"));
}

TEST_F(MapDrawingPolicyTest, ExpandingProportionatelyATitleThatFitsChangesNothing) {
    auto record = Record(Make("a"), 6, 3);
    EXPECT_FALSE(policy.ExpandProportionately(record.get()));
    EXPECT_DOUBLE_EQ(6, record->GetDouble("Width"));
    EXPECT_DOUBLE_EQ(3, record->GetDouble("Height"));
}

TEST_F(MapDrawingPolicyTest, ExpandingProportionatelyGrowsBothSidesForALongTitle) {
    auto record = Record(Make("a title of many words that needs more room than one unit"), 1, 0.5);
    EXPECT_TRUE(policy.ExpandProportionately(record.get()));
    EXPECT_GT(record->GetDouble("Width"), 1);
    EXPECT_GT(record->GetDouble("Height"), 0.5);
    // Width over height must stay 1 / 0.5 = 2; growing the width alone to 1.5 would give 3.
    EXPECT_NEAR(record->GetDouble("Width") / record->GetDouble("Height"), 2, 0.01);
}

TEST_F(MapDrawingPolicyTest, ShrinkToFitOnAnEmptyDisplayNameDoesNothing) {
    auto record = Record(Make(""), 4, 2);
    // A size set beforehand would show up any write by ShrinkToFit.
    record->SetString("MapTextSize", "150");
    EXPECT_FALSE(policy.ShrinkToFit(record.get()));
    EXPECT_EQ("150", record->GetString("MapTextSize"));
}

TEST_F(MapDrawingPolicyTest, ShrinkToFitLeavesTheLargestSizeThatFits) {
    auto record = Record(Make("Several words of a title"), 4, 2);
    ASSERT_TRUE(policy.ShrinkToFit(record.get()));
    SRect const title = policy.TitleDrawingRect(record.get(), record->Frame());
    // Read before heightAt runs, because each trial overwrites MapTextSize on the record.
    double const percent = record->GetDouble("MapTextSize");
    // Gives the title's height at a trial size in points, stored as a percentage of the base size:
    // with a base of 20, 10 points would be 50. The title cache is dropped after each change, or
    // the height could still be that of the size before.
    auto heightAt = [&](double points) {
        record->SetDouble("MapTextSize", static_cast<float>(points * 100 / policy.BaseTextSize(nullptr)));
        record->ResetTitleCache();
        return policy.HeightForTitle(record.get(), title);
    };
    double const points = percent * policy.BaseTextSize(nullptr) / 100;
    // A tenth of a point smaller fits with room to spare, and two tenths larger fills the title's
    // rectangle or more, which pins the size found to a span of 0.3 points.
    EXPECT_LT(heightAt(points - 0.1), title.Height());
    EXPECT_GE(heightAt(points + 0.2), title.Height());
}

}  // namespace
}  // namespace weft
