/*
 * Checks what the chart's drawing policy puts on a canvas: the elbows that join boxes to their
 * parents, the parts of a box, its expand widget, its checkbox and the guide line of a drop. The
 * fixture lays out nothing. Each test fills the layout map by hand with framed records, calls the
 * policy, and reads back the strokes that the recording context kept. Strokes pile up in that one
 * context, so a test that draws more than once clears them in between. Tests that look at pixels
 * draw on an offscreen canvas instead.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "tests/foundation/graphics/CanvasProbes.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/chart/ChartDrawingPolicy.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/chart/ChartPolicies.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/ViewState.h"
#include "views/map/items/MapItemPart.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// A context over an image that records each stroke: its points, colour and width.
class RecordingDC : public QuartzDC {
public:
    // The colour is in cairo's range of 0 to 1. The points are in the order in which the path
    // visits them.
    struct Stroke {
        std::vector<SPoint> points;
        double red = 0, green = 0, blue = 0, width = 0;
    };

    explicit RecordingDC(cairo_surface_t* surface) : QuartzDC(surface) {}

    // Stroking in cairo clears the current path, so the points are copied before the base call.
    // The colour is read after it, so it is whatever source the base call left set on the context.
    void StrokePath() override {
        cairo_t* cg = GetCG();
        Stroke stroke;
        cairo_path_t* path = cairo_copy_path(cg);
        // A cairo path is a run of elements, each a header followed by its points. The header's
        // length counts itself too, so adding it reaches the next header, and the entry after a
        // header is that element's first point. Curves and closing elements add no point.
        for (int i = 0; i < path->num_data; i += path->data[i].header.length)
            if (path->data[i].header.type == CAIRO_PATH_MOVE_TO ||
                path->data[i].header.type == CAIRO_PATH_LINE_TO)
                stroke.points.push_back(SPoint(path->data[i + 1].point.x, path->data[i + 1].point.y));
        cairo_path_destroy(path);
        stroke.width = cairo_get_line_width(cg);
        QuartzDC::StrokePath();
        double alpha = 0;
        cairo_pattern_get_rgba(cairo_get_source(cg), &stroke.red, &stroke.green, &stroke.blue, &alpha);
        strokes.push_back(stroke);
    }

    std::vector<Stroke> strokes;
};

// PColor channels run from 0 to 65535 and cairo's from 0 to 1. One step of a channel is about
// 0.000015, so the tolerance absorbs rounding but still tells neighbouring colours apart.
bool SameColour(RecordingDC::Stroke const& stroke, PColor const& colour) {
    return std::abs(stroke.red - colour.Red() / 65535.0) < 1e-6 &&
           std::abs(stroke.green - colour.Green() / 65535.0) < 1e-6 &&
           std::abs(stroke.blue - colour.Blue() / 65535.0) < 1e-6;
}

class ChartDrawingTest : public test::DrawingNotes {
protected:
    ChartDrawingTest() { policy.SetDC(&dc); }

    // Makes a record that passes for a laid-out, expanded box. A test that needs a collapsed or
    // unused one changes the returned record, which stays in the map.
    LayoutInfo* Record(Node* note, SRect const& frame, bool visible = true) {
        LayoutInfo* record = map.CreateFor(note);
        record->SetFrame(frame);
        record->SetVisible(visible);
        record->SetInUse(true);
        record->SetExpanded(true);
        return record;
    }
    // The lines each stroke drew, as pairs of points.
    std::vector<std::pair<SPoint, SPoint>> Lines() const {
        // A stroke of n points gives n - 1 lines. Each point is paired with the one before it,
        // even across a move, so this suits strokes that are one connected run.
        std::vector<std::pair<SPoint, SPoint>> lines;
        for (auto const& stroke : dc.strokes)
            for (std::size_t i = 1; i < stroke.points.size(); ++i)
                lines.emplace_back(stroke.points[i - 1], stroke.points[i]);
        return lines;
    }

    LayoutMap map;
    // Declared before the context that draws on it: members are built in this order and destroyed
    // in reverse, so the surface outlives the context.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 500, 200), cairo_surface_destroy};
    RecordingDC dc{surface.get()};
    ChartDrawingPolicy policy;
};

using Line = std::pair<SPoint, SPoint>;

TEST_F(ChartDrawingTest, ChartViewStatesGetTheChartPolicies) {
    InstallChartPolicies();
    ViewState state;
    // Set before the view state becomes a chart, so the test also shows that the setting reaches
    // the chart's new policy, and then the policy's clone.
    state.setUsingCheckboxes(true);
    state.beChart();
    auto* drawing = dynamic_cast<ChartDrawingPolicy*>(state.drawingPolicy());
    ASSERT_NE(nullptr, drawing);
    EXPECT_TRUE(drawing->HasCheckbox());
    EXPECT_TRUE(drawing->Clone()->HasCheckbox());
    EXPECT_NE(nullptr, dynamic_cast<ChartLayoutPolicy*>(state.layoutPolicy()));
    // The maker is registered for the whole class, not for this state, so an empty one is put back
    // to keep later tests from getting chart policies.
    ViewState::InstallPolicyMaker(ViewState::kChart, {});
}

// The line leaves the middle of the parent's right edge, (230, 20), turns at x 235 in the gap
// between the columns, runs down to the child's middle at y 50, and ends on its left edge at x
// 240.
TEST_F(ChartDrawingTest, AnElbowInGreyJoinsEachShownBoxToItsParent) {
    Node* parent = Make("parent");
    Node* child = Make("child", parent);
    Record(parent, SRect(10, 10, 230, 30));
    Record(child, SRect(240, 40, 460, 60));
    policy.Finish(map, parent, SRect());
    std::vector<Line> const expected = {{SPoint(230, 20), SPoint(235, 20)},
                                        {SPoint(235, 20), SPoint(235, 50)},
                                        {SPoint(235, 50), SPoint(240, 50)}};
    EXPECT_EQ(expected, Lines());
    for (auto const& stroke : dc.strokes) EXPECT_TRUE(SameColour(stroke, PColor::Gray(4)));
}

TEST_F(ChartDrawingTest, OnlyShownBoxesOfExpandedParentsAreJoined) {
    Node* top = Make("top");
    Node* middle = Make("middle", top);
    Node* bottom = Make("bottom", middle);
    // The top is expanded but hidden: its child still joins its own child.
    Record(top, SRect(10, 10, 230, 30), false);
    Record(middle, SRect(240, 40, 460, 60));
    Record(bottom, SRect(470, 70, 690, 90));
    policy.Finish(map, top, SRect());
    // Three lines make one elbow. It starts at (460, 50), the middle box's right edge at half its
    // height, so it is the one to the bottom box and the hidden top has drawn none.
    ASSERT_EQ(3u, Lines().size());
    EXPECT_EQ(SPoint(460, 50), Lines().front().first);

    // Collapsed, the middle box draws no line to its child.
    dc.strokes.clear();
    map.Get(middle)->SetExpanded(false);
    policy.Finish(map, top, SRect());
    EXPECT_TRUE(Lines().empty());
}

// Wherever the children with shown boxes lie among their siblings, each is joined in their order,
// then their own children; the others are passed over.
TEST_F(ChartDrawingTest, EveryShownChildIsJoinedInOrderWhereverItLiesAmongItsSiblings) {
    // kNone leaves the note without a record. kHidden and kUnused have one that is not visible or
    // not in use, and kAdornment has a shown record but belongs to an adornment.
    enum Kind { kNone, kShown, kHidden, kUnused, kAdornment, kShownWithChild };
    struct Case {
        char const* name;
        std::vector<Kind> children;
    } const cases[] = {
        {"the first few", {kShown, kShown, kNone, kNone, kNone, kNone}},
        {"apart, and the last", {kNone, kShown, kNone, kNone, kShown, kNone, kShown}},
        {"among boxes not joined", {kHidden, kShown, kUnused, kAdornment, kShown, kHidden}},
        {"one with a child of its own", {kShown, kShownWithChild, kNone, kShown}},
        {"none", {kNone, kHidden, kUnused}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        dc.strokes.clear();
        // Each case has a parent of its own, so records left in the map by earlier cases lie
        // outside the tree being drawn.
        Node* parent = Make(c.name);
        Record(parent, SRect(10, 10, 230, 30));
        std::vector<double> expected;
        // Grandchildren are kept apart because all the siblings are joined before any child's own
        // children. For the case with a grandchild the boxes' middles are 50, 80 and 140 for the
        // siblings and 110 for the grandchild, so the expected order is 50, 80, 140, 110.
        std::vector<double> below;
        double y = 40;
        for (Kind const kind : c.children) {
            Node* child = kind == kAdornment
                              ? NodeMaker(document.get()).MakeAdornment("panel", parent, nullptr)
                              : Make("child", parent);
            if (kind == kNone) continue;
            LayoutInfo* record = Record(child, SRect(240, y, 460, y + 20));
            record->SetVisible(kind != kHidden);
            record->SetInUse(kind != kUnused);
            if (kind == kShown || kind == kShownWithChild) expected.push_back(y + 10);
            y += 30;
            if (kind != kShownWithChild) continue;
            Record(Make("grandchild", child), SRect(470, y, 690, y + 20));
            below.push_back(y + 10);
            y += 30;
        }
        expected.insert(expected.end(), below.begin(), below.end());
        policy.Finish(map, parent, SRect());
        std::vector<double> joined;
        std::vector<Line> const lines = Lines();
        // Every third line is the last of an elbow, and its end lies at the middle of the joined
        // box's left edge. That height alone tells which box was joined.
        for (std::size_t i = 2; i < lines.size(); i += 3) joined.push_back(lines[i].second.y);
        EXPECT_EQ(expected, joined);
    }
}

// From the left: a checkbox as wide as the text size, 11, a gap of 2, the icon, 16 wide, the link
// widget, 12 wide, a gap of 1, the badge, 16 wide, and the title in what remains. The expand
// widget takes the last 16 points, over the title's end, and is centred in height: (20 - 16) / 2 =
// 2.
TEST_F(ChartDrawingTest, PartsOfABoxRunFromTheCheckboxToTheTitle) {
    LayoutInfo* record = Record(Make("note"), SRect(0, 0, 220, 20));
    record->SetTextSize(11);
    SRect const box(0, 0, 220, 20);
    policy.UseCheckbox(true);
    EXPECT_EQ(SRect(0, 0, 11, 11), policy.CheckboxRect(record, box));
    EXPECT_EQ(SRect(13, 0, 29, 16), policy.IconRect(record, box));
    EXPECT_EQ(SRect(29, 0, 41, 12), policy.LinkWidgetRect(record, box));
    EXPECT_EQ(SRect(42, 0, 58, 16), policy.BadgeRect(record, box));
    EXPECT_EQ(SRect(58, 0, 220, 20), policy.TitleRect(record, box));
    EXPECT_EQ(SRect(204, 2, 220, 18), policy.WidgetRect(record, box));

    policy.UseCheckbox(false);
    // Without a checkbox the icon moves to the left edge and the gap goes too.
    EXPECT_EQ(SRect(0, 0, 16, 16), policy.IconRect(record, box));
    // Below 8 points there is no checkbox.
    policy.UseCheckbox(true);
    record->SetTextSize(7);
    EXPECT_TRUE(policy.CheckboxRect(record, box).IsEmpty());
}

TEST_F(ChartDrawingTest, TheExpandWidgetShowsTheContainersStateAndNoneForAnAlias) {
    Node* container = Make("container");
    Make("child", container);
    Node* alias = NodeMaker(document.get()).MakeAlias(container);
    LayoutInfo* record = Record(container, SRect(0, 0, 220, 20));
    SRect const box(0, 0, 220, 20);
    struct Case {
        bool expanded;
        bool rightPainted, downPainted;
    };
    // The collapsed arrow points right and the expanded one down: each paints where the other
    // does not.
    for (Case c : {Case{false, true, false}, Case{true, false, true}}) {
        OffscreenCanvas canvas(220, 20);
        // The canvas lasts for one turn of the loop, so the policy must be given the new one's
        // context before it draws again.
        policy.SetDC(canvas.dc());
        policy.DrawExpandWidget(record, box, c.expanded, false);
        EXPECT_EQ(c.rightPainted, canvas.Painted(209, 5)) << c.expanded;
        EXPECT_EQ(c.downPainted, canvas.Painted(207, 6)) << c.expanded;
    }
    ASSERT_NE(nullptr, alias);
    OffscreenCanvas canvas(220, 20);
    policy.SetDC(canvas.dc());
    policy.DrawExpandWidget(Record(alias, box), box, false, false);
    // The strip from x 200 to 220 takes in the widget's whole place at the right end of the box,
    // so a single painted pixel there fails the test.
    EXPECT_FALSE(test::AnyDiffer(canvas, 200, 0, 220, 20, test::kClear));
}

TEST_F(ChartDrawingTest, ACheckedBoxShowsARedMarkAndAnUncheckedOneIsWhite) {
    for (bool checked : {false, true}) {
        OffscreenCanvas canvas(20, 20);
        ChartDrawingPolicy::DoDrawCheckbox(canvas.dc(), SRect(0, 0, 16, 16), checked, false);
        bool red = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                auto p = canvas.At(x, y);
                // Strong red with little green or blue, so that neither the white inside nor a
                // grey edge counts as the mark.
                red = red || (p.red > 200 && p.green < 80 && p.blue < 80);
            }
        EXPECT_EQ(checked, red);
        if (!checked) {
            EXPECT_FALSE(test::AnyDiffer(canvas, 4, 4, 12, 12, test::kWhite));
            // The middle is white, but a pixel near the left side is darker, which shows that the
            // box has an outline and is not just a white square.
            EXPECT_LT(canvas.At(2, 8).red, 200);
        }
    }
}

TEST_F(ChartDrawingTest, ARowDropShowsAGuideLineAboveBelowOrRightOfTheTitle) {
    LayoutInfo* record = Record(Make("note"), SRect(0, 0, 220, 20));
    SRect const box(0, 0, 220, 20);
    SRect const t = policy.TitleRect(record, box);
    struct Case {
        KlxPartCode part;
        Line line;
    };
    // A drop before the note marks the title's top edge, one after it the bottom edge, and one
    // into it the right edge.
    Case const cases[] = {{kDropBeforePart, {t.TopLeft(), t.TopRight()}},
                          {kDropAfterPart, {t.BotLeft(), t.BotRight()}},
                          {kDropIntoPart, {t.TopRight(), t.BotRight()}}};
    for (Case const& c : cases) {
        dc.strokes.clear();
        record->SetHighlightedPart(c.part);
        policy.DrawHighlight(record, box);
        ASSERT_EQ(1u, dc.strokes.size()) << c.part;
        EXPECT_EQ(std::vector<Line>{c.line}, Lines()) << c.part;
        EXPECT_EQ(3, dc.strokes[0].width);
        EXPECT_TRUE(SameColour(dc.strokes[0], PColor::GuideColor()));
    }
    dc.strokes.clear();
    // With no part highlighted nothing may be stroked, so a guide line does not outlast the drag.
    record->SetHighlightedPart(kNoPart);
    policy.DrawHighlight(record, box);
    EXPECT_TRUE(dc.strokes.empty());
}

}  // namespace
}  // namespace weft
