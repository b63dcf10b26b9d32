/*
 * Checks what a LayoutInfo derives for drawing from a note's attributes: border, sizes, alignment,
 * shape and fonts. A record is built on a note, then the note, the record's own settings or its
 * map view are changed and the derived value is read again. Records read the note afresh, so a
 * change made after construction shows at the next question.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"

namespace weft {
namespace {

class Appearance : public test::ViewsTest {
protected:
    Node* note = Node::Create("Note", document->Root());
    std::shared_ptr<test::FakeMapView> map = std::make_shared<test::FakeMapView>();
};

TEST_F(Appearance, BordersScaleOutsideAndAreOneInside) {
    note->SetDouble("Border", 3);
    LayoutInfo record(note);
    map->scale = 64;
    record.SetMapView(map);
    // A scale of 32 is life size, so a border of 3 at 64 becomes 3 * 64 / 32 = 6. Inside, any
    // border counts as 1 whatever the scale, but a border of 0 stays 0.
    EXPECT_EQ(record.ScaledBorder(), 6);
    record.SetInside(true);
    EXPECT_EQ(record.ScaledBorder(), 1);
    note->SetDouble("Border", 0);
    EXPECT_EQ(record.ScaledBorder(), 0);
}

TEST_F(Appearance, AnAdornmentWithoutWidthIsADividerWithABorder) {
    Node* adornment = Adornment::Create(document->Root(), nullptr, 0, 0, true);
    adornment->SetDouble("Height", 40);
    adornment->SetDouble("Width", 0);
    adornment->SetDouble("Border", 0);
    LayoutInfo divider(adornment);
    EXPECT_TRUE(divider.IsDivider());
    // A divider keeps a border of 1 even though its own is set to 0, as with no width nothing else
    // of it would show. Once it has a width it is an ordinary adornment.
    EXPECT_EQ(divider.ScaledBorder(), 1);
    adornment->SetDouble("Width", 30);
    EXPECT_FALSE(divider.IsDivider());

    // Only adornments can be dividers, so a note with no width is not one.
    note->SetDouble("Width", 0);
    EXPECT_FALSE(LayoutInfo(note).IsDivider());
}

TEST_F(Appearance, SubtitleAndCaptionSizesFollowTheLabelSizeAndScale) {
    settings->numbers["MapLabelSize"] = 3;  // the menu's 12 points
    // The sizes below are worked out from this 12, so the test stops here if it differs.
    ASSERT_EQ(settings->GetMapLabelSize(), 12);
    note->SetDouble("MapTextSize", 100);
    note->SetDouble("SubtitleSize", 50);
    note->SetDouble("CaptionSize", 200);
    LayoutInfo record(note);
    // The label size is taken by both percentages: 12 * 100% * 50% = 6 for the subtitle, and 12 *
    // 100% * 200% = 24 for the caption. The map's scale of 64 then doubles the 6 to 12.
    EXPECT_DOUBLE_EQ(record.SubtitleTextSize(), 6);
    EXPECT_DOUBLE_EQ(record.CaptionTextSize(), 24);
    map->scale = 64;
    record.SetMapView(map);
    EXPECT_DOUBLE_EQ(record.SubtitleTextSize(), 12);
}

TEST_F(Appearance, NameAlignmentComparesExactly) {
    LayoutInfo record(note);
    for (auto [text, alignment] : std::vector<std::pair<char const*, int>>{
             {"center", 1}, {"right", -1}, {"left", 0}, {"Right", 0}, {"", 0}}) {
        note->Set("NameAlignment", text);
        EXPECT_EQ(record.GetNameAlignment(), alignment) << text;
    }
}

TEST_F(Appearance, NegativeLeadingCountsAsNone) {
    LayoutInfo record(note);
    note->SetDouble("NameLeading", -3);
    EXPECT_EQ(record.NameLeading(), 0);
    note->SetDouble("NameLeading", 4);
    EXPECT_EQ(record.NameLeading(), 4);
}

TEST_F(Appearance, ShapesAndContainers) {
    LayoutInfo record(note);
    EXPECT_TRUE(record.IsRectangular());
    note->Set("Shape", "oval");
    EXPECT_FALSE(record.IsRectangular());
    EXPECT_EQ(record.GetShape(), "oval");
    // A child turns the note into a container, which is rectangular even though its Shape still
    // says oval.
    Node::Create("Child", note);
    EXPECT_TRUE(record.IsRectangular());

    Node* leaf = Node::Create("Leaf", document->Root());
    leaf->Set("Shape", "oval");
    LayoutInfo treated(leaf);
    // Treats the record as a container though the leaf has no children. The note's own Shape is
    // not changed.
    treated.BeContainer(true);
    EXPECT_TRUE(treated.IsRectangular());
    EXPECT_EQ(treated.GetShape(), "container");
}

TEST_F(Appearance, FontsUseTheNotesNamesAndTheRecordsSizes) {
    note->Set("NameFont", "Georgia");
    note->SetBoolean("NameBold", true);
    note->Set("Badge", "flag");
    LayoutInfo record(note);
    // The size belongs to the record and the font name to the note, and NameFont combines the two.
    // NameBold reaches the subtitle's font as well.
    record.SetTextSize(18);
    EXPECT_EQ(record.NameFont().Name(), "Georgia");
    EXPECT_EQ(record.NameFont().GetSize(), 18);
    EXPECT_TRUE(record.GetSubtitleFont().IsBold());
    EXPECT_TRUE(record.HasBadge());
    EXPECT_FALSE(LayoutInfo::NullObject->HasBadge());
}

// A document may hold any number as a text size: one beyond what a font size holds is held at
// the largest.
TEST_F(Appearance, TheTextFontSizeIsHeldWithinWhatAFontSizeHolds) {
    float const largest = std::numeric_limits<float>::max();
    LayoutInfo record(note);
    // 1e300 is far above the largest float, about 3.4e38, and converting such a value directly is
    // undefined in C++, so it has to be limited first. The negative case is held at the other end,
    // and 12.5 is exact in both types, so plain equality works.
    for (auto [size, expected] :
         std::vector<std::pair<double, float>>{{12.5, 12.5F}, {1e300, largest}, {-1e300, -largest}, {0, 0}}) {
        note->SetDouble("TextFontSize", size);
        EXPECT_EQ(record.TextFont().GetSize(), expected) << size;
    }
}

}  // namespace
}  // namespace weft
