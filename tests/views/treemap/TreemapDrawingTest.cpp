/*
 * Checks how a treemap picks its colours and what it paints. Records get their frames by hand,
 * without a layout pass, so each test fixes the exact rectangles it draws. The colour tests feed
 * records to a chooser, first all through Evaluate to find the range and then through ColorFor.
 * The drawing tests set up a policy, give it an offscreen canvas, call Finish for one container
 * and probe the policy or the pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "tests/foundation/graphics/CanvasProbes.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/treemap/TreemapColorChooser.h"
#include "views/treemap/TreemapDrawingPolicy.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// Components to 8 bits, for comparing colours made by different roads.
struct Rgb {
    int red, green, blue;
    bool operator==(Rgb const&) const = default;
};
// PColor components run to 65535, so dropping the low byte gives 0 to 255: 65535 becomes 255.
// Differences within the low byte, as rounding in a hue conversion may leave, do not count.
Rgb Of(PColor const& colour) {
    return {colour.Red() >> 8, colour.Green() >> 8, colour.Blue() >> 8};
}
// Lets gtest print the three components when a comparison fails.
std::ostream& operator<<(std::ostream& out, Rgb const& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

class TreemapDrawingTest : public test::DrawingNotes {
protected:
    // A record for a note whose Width is the value, its frame the rectangle.
    LayoutInfo* Record(double value, SRect const& frame, Node* parent = nullptr) {
        Node* note = Make("note " + std::to_string(value), parent);
        note->SetDouble("Width", value);
        LayoutInfo* record = map.CreateFor(note);
        record->SetFrame(frame);
        // In use, with a frame and a weight of 1, the record stands as if a layout pass had placed
        // it.
        record->SetInUse(true);
        record->TreemapWeight(1);
        return record;
    }

    LayoutMap map;
};

// The large values catch a range that starts from a fixed number instead of the first value. Were
// 0 counted in, 2e9 of 2e9 to 4e9 would lie halfway and come out yellow instead of red, and so
// would -2e9, which should be green.
TEST_F(TreemapDrawingTest, ValuesSpreadOverTheRangeFromTheFirstValueMet) {
    struct Case {
        std::string expression;
        std::vector<double> values;
        std::vector<double> hues;
    };
    // Red to green: the least value is red, the greatest green, the middle yellow.
    std::vector<Case> const cases = {
        {"$Width", {10, 20, 30}, {0, 60, 120}},
        {"$Width", {2e9, 3e9, 4e9}, {0, 60, 120}},
        {"$Width", {-2e9, -3e9, -4e9}, {120, 60, 0}},
        // Without an expression every value is 0 and takes the start colour.
        {"", {10, 20, 30}, {0, 0, 0}},
    };
    for (Case const& c : cases) {
        TreemapColorChooser chooser;
        chooser.SetColors(PColor::HSV(0, 100, 100), PColor::HSV(120, 100, 100));
        chooser.colorExpression = c.expression;
        chooser.Reset();
        std::vector<LayoutInfo*> records;
        for (double value : c.values) records.push_back(Record(value, SRect(0, 0, 10, 10)));
        // The whole range must be known before a colour is asked for: 20 is the middle of 10 to
        // 30, but the greatest value while 30 has not been met.
        for (LayoutInfo* record : records) chooser.Evaluate(record);
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(Of(PColor::HSV(c.hues[i], 100, 100)), Of(chooser.ColorFor(records[i])))
                << c.expression << " " << c.values[i];
    }
}

// From 350 to 10 the shorter way is 20 degrees through 0, so the middle value 1 of 0 to 2 gets 350
// + 10, which is hue 0. The longer way would give 180.
TEST_F(TreemapDrawingTest, HuesTakeTheShorterWayRoundTheCircle) {
    TreemapColorChooser chooser;
    chooser.SetColors(PColor::HSV(350, 100, 100), PColor::HSV(10, 100, 100));
    chooser.colorExpression = "$Width";
    chooser.Reset();
    std::vector<LayoutInfo*> records{Record(0, SRect()), Record(1, SRect()), Record(2, SRect())};
    for (LayoutInfo* record : records) chooser.Evaluate(record);
    EXPECT_EQ(Of(PColor::HSV(0, 100, 100)), Of(chooser.ColorFor(records[1])));
}

TEST_F(TreemapDrawingTest, SmallRectanglesGoWithoutTitleOrAtAll) {
    // The container takes the start colour (blue), its children the end colour (red).
    LayoutInfo* container = Record(0, SRect(0, 0, 200, 100));
    LayoutInfo* low = Record(1, SRect(10, 10, 50, 20), container->GetNode());
    Record(1, SRect(100, 10, 102, 60), container->GetNode());
    TreemapDrawingPolicy policy;
    policy.SetColorExpression("$Width");
    policy.SetBorderColorExpression("");
    policy.SetTreemapColors(PColor(0, 0, 65535), PColor(65535, 0, 0));
    OffscreenCanvas canvas(200, 100);
    policy.SetDC(canvas.dc());
    policy.Finish(map, container->GetNode(), SRect(0, 0, 200, 100));

    // The 40 × 10 rectangle is filled and has no title in it; the 2 × 50 one is not drawn.
    EXPECT_FALSE(test::AnyDiffer(canvas, 13, 13, 47, 17, test::kRed));
    // This point lies inside the narrow child's frame, 100 to 102 across, so blue means that the
    // container's fill shows there.
    EXPECT_EQ(test::kBlue, canvas.At(101, 40));
    // Going without a title does not take the record out of use.
    EXPECT_TRUE(low->InUse());
}

TEST_F(TreemapDrawingTest, DrawingTakesTheContainersMapBackgroundColour) {
    LayoutInfo* container = Record(0, SRect(0, 0, 100, 50));
    container->GetNode()->Set("MapBackgroundColor", "#336699");
    TreemapDrawingPolicy policy;
    OffscreenCanvas canvas(100, 50);
    policy.SetDC(canvas.dc());
    policy.Finish(map, container->GetNode(), SRect(0, 0, 100, 50));
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((Rgb{0x33, 0x66, 0x99}), Of(policy.BackgroundColor()));
}

TEST_F(TreemapDrawingTest, TitlesAreYellowOnDarkFillsAndBlackOnLightOnes) {
    auto yellowish = [](OffscreenCanvas::Pixel p) { return p.red > 150 && p.green > 150 && p.blue < 100; };
    // The dark fill itself passes this test, since its blue of 20000 is 78 in 8 bits. Black is
    // therefore looked for on the light fill alone.
    auto darkish = [](OffscreenCanvas::Pixel p) { return p.red < 100 && p.green < 100 && p.blue < 100; };
    for (bool dark : {true, false}) {
        LayoutInfo* note = Record(0, SRect(0, 0, 200, 40));
        TreemapDrawingPolicy policy;
        PColor const fill = dark ? PColor(0, 0, 20000) : PColor(60000, 60000, 60000);
        // With equal start and end colours the fill does not depend on the note's value.
        policy.SetTreemapColors(fill, fill);
        OffscreenCanvas canvas(200, 40);
        policy.SetDC(canvas.dc());
        policy.Finish(map, note->GetNode(), SRect(0, 0, 200, 40));
        int yellow = 0, black = 0;
        for (int y = 3; y < 37; ++y)
            for (int x = 3; x < 197; ++x) {
                yellow += yellowish(canvas.At(x, y));
                black += darkish(canvas.At(x, y));
            }
        // Neither fill is yellowish, the dark one having no red and the light one too much blue,
        // so a yellowish pixel comes from the title.
        EXPECT_EQ(dark, yellow > 0) << dark;
        if (!dark) {
            EXPECT_GT(black, 0);
        }
    }
}

}  // namespace
}  // namespace weft
