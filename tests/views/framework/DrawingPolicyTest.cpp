/*
 * Checks the base drawing policy through a small subclass that paints its rectangle red, and the
 * null policy beside it. Drawing needs a context set beforehand, and a visible record uses that
 * context up, so it has to be set again for the next one. The remaining tests ask the policy for
 * widths, handles, colours, borders and fonts, which it works out from the note, the record and
 * its own text size.
 */
#include <gtest/gtest.h>

#include "foundation/graphics/DC.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/DrawingPolicy.h"

namespace weft {
namespace {

// Fills the drawing rectangle red, so a test sees whether DrawNode ran.
class PaintingPolicy : public DrawingPolicy {
public:
    // Copies the whole policy, so the clone carries over computes and the state of the base class.
    std::shared_ptr<DrawingPolicy> Clone() const override { return std::make_shared<PaintingPolicy>(*this); }
    void DrawNode(LayoutInfo*, SRect const& rect, LayoutMap&, unsigned char) override {
        // GetDC is still valid here, because Draw lets go of the context only after drawing the
        // node.
        rect.Fill(GetDC(), PColor(65535, 0, 0));
    }
    SRect ResizeHandleRect(LayoutInfo const*, int handle) const override {
        // Handles are 5 wide and start 10 apart, which leaves gaps between them. Handle 3, for
        // example, spans 30 to 35.
        return SRect(handle * 10, 0, handle * 10 + 5, 5);
    }
    bool CanComputeSize() const override { return computes; }

    bool computes = true;
};

class Drawing : public test::ViewsTest {
protected:
    Node* note = Node::Create("Note", document->Root());
    LayoutInfo record{note};
    LayoutMap layout;
    PaintingPolicy policy;
    test::OffscreenCanvas canvas{20, 20};
};

TEST_F(Drawing, DrawNeedsAContextAndForgetsItAfterAVisibleRecord) {
    record.SetDrawingRect(SRect(0, 0, 10, 10));
    policy.Draw(&record, SRect(), layout, false, true);
    EXPECT_FALSE(canvas.Painted(5, 5));

    policy.SetDC(canvas.dc());
    record.SetVisible(false);
    policy.Draw(&record, SRect(), layout, false, true);
    // A hidden record is skipped before the context is touched, so the same context still serves
    // the next call.
    EXPECT_EQ(policy.GetDC(), canvas.dc());
    EXPECT_FALSE(canvas.Painted(5, 5));

    record.SetVisible(true);
    policy.Draw(&record, SRect(), layout, false, true);
    // After drawing a visible record the policy has dropped its context, though it stays active.
    EXPECT_EQ(policy.GetDC(), nullptr);
    EXPECT_TRUE(policy.Active());
    EXPECT_EQ(canvas.At(5, 5), test::kRed);
    EXPECT_FALSE(canvas.Painted(15, 15));
}

TEST_F(Drawing, TheNullPolicyDrawsNothingAndKeepsNoContext) {
    NoDrawingPolicy none;
    none.SetDC(canvas.dc());
    EXPECT_EQ(none.GetDC(), nullptr);
    record.SetDrawingRect(SRect(0, 0, 10, 10));
    none.Draw(&record, SRect(), layout, false, false);
    EXPECT_FALSE(canvas.Painted(5, 5));
    note->Set("NameColor", "red");
    // The null policy looks at neither the note's red nor the background, and answers black.
    EXPECT_EQ(none.ChooseTextColor(note, PColor::White()), PColor::Black());
    EXPECT_TRUE(none.IsNoDrawingPolicy());
}

TEST_F(Drawing, AutomaticWidthsKeepTheWidthWhenTheyCannotOrNeedNot) {
    record.SetFrame(SRect(0, 0, 100, 40));
    for (double width : {4.0, 20.0}) {
        note->SetDouble("Width", width);
        // With a text size of 0 there is nothing to measure by, and with computes false the policy
        // may not measure. Either way the note's width comes back unchanged, even the narrow 4
        // that would otherwise grow.
        policy.SetTextSize(0);
        EXPECT_EQ(policy.GetWidthFor(&record, SRect(0, 0, 100, 40)), width);
        policy.SetTextSize(11);
        policy.computes = false;
        EXPECT_EQ(policy.GetWidthFor(&record, SRect(0, 0, 100, 40)), width);
        policy.computes = true;
    }
    note->SetDouble("Width", 20);
    // Measuring is possible again here, but 20 is already wide enough to need no growing.
    EXPECT_EQ(policy.GetWidthFor(&record, SRect(0, 0, 100, 40)), 20);
}

TEST_F(Drawing, AutomaticWidthsGrowUntilTheTitleFits) {
    note->SetName("one two three four five six");
    note->SetDouble("Width", 4);
    // Too low for any line: the width grows to the first value above 15.
    EXPECT_EQ(policy.GetWidthFor(&record, SRect(0, 0, 60, 10)), 15.5);
    // Tall enough for two lines once the rectangle is wide enough.
    double const fitted = policy.GetWidthFor(&record, SRect(0, 0, 40, 40));
    // Above 4 shows that the width did grow, and below 15.5 that it stopped because the title
    // fitted and not because it reached the limit.
    EXPECT_GT(fitted, 4);
    EXPECT_LT(fitted, 15.5);
}

TEST_F(Drawing, ResizeHandlesAreHitOnlyWhenSelected) {
    EXPECT_EQ(policy.ResizeHandleHitBy(&record, SPoint(32, 2)), 0);
    NodeSelection(note).Select();
    // The x of 32 falls in handle 3, from 30 to 35, while 37 lies in the gap before the next at
    // 40. A result of 0 means that no handle was hit, which is also the answer while the note is
    // not selected.
    EXPECT_EQ(policy.ResizeHandleHitBy(&record, SPoint(32, 2)), 3);
    EXPECT_EQ(policy.ResizeHandleHitBy(&record, SPoint(37, 2)), 0);
}

TEST_F(Drawing, AutomaticTitleColoursContrastAndNamedOnesTakeTheTitleOpacity) {
    note->Set("NameColor", "automatic");
    EXPECT_EQ(policy.ChooseTextColor(note, PColor::White()), PColor::Black());
    // 4000 out of 65535 is nearly black, so the contrasting title is white.
    EXPECT_EQ(policy.ChooseTextColor(note, PColor(4000, 4000, 4000)), PColor::White());

    note->Set("NameColor", "red");
    note->SetDouble("TitleOpacity", 50);
    note->SetDouble("Opacity", 100);
    PColor const red = policy.ChooseTextColor(note, PColor::White());
    // The two opacities are percentages and multiply: 50% of 100% gives an alpha of 0.5. The copy
    // below is made opaque again so that only the colour itself is compared with the named red.
    EXPECT_DOUBLE_EQ(red.Alpha(), 0.5);
    PColor opaque = red;
    opaque.SetAlpha(1);
    EXPECT_EQ(opaque, NodeLook(note).TranslateColor("red"));

    // With no note there is no colour to choose from, and the answer is black even on black.
    EXPECT_EQ(policy.ChooseTextColor(nullptr, PColor::Black()), PColor::Black());
}

TEST_F(Drawing, BordersScaleByAThirtySecond) {
    note->SetDouble("Border", 2);
    EXPECT_EQ(policy.ScaledBorder(note, 32), 2);
    // A border of 2 at a scale of 64 gives 2 * 64 / 32 = 4, and a border of 0 is not raised to 1.
    EXPECT_EQ(policy.ScaledBorder(note, 64), 4);
    note->SetDouble("Border", 0);
    EXPECT_EQ(policy.ScaledBorder(note, 64), 0);
}

TEST_F(Drawing, FontsFollowTheNoteOrFallBack) {
    // The null record has no note to follow, so the font falls back to 11 points. MapTextSize
    // works on that same 11 as a percentage: 200% gives 22.
    EXPECT_EQ(policy.GetFont(LayoutInfo::NullObject).GetSize(), 11);
    note->SetBoolean("NameBold", true);
    note->SetDouble("MapTextSize", 200);
    SFont const font = policy.GetFont(&record);
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(font.GetSize(), 22);
    EXPECT_EQ(policy.TitleFace(note), SFont::kBold);
}

}  // namespace
}  // namespace weft
