/*
 * Checks how links between notes are collected, routed, drawn and marked, and how the link widget
 * moves and paints. Records come either from the fixture, which fills in two frames and lays them
 * out with the plain policy, or from a map layout that gathers them from a fake map. Layout has to
 * run before drawing, since it sets the line, pads and widget rectangles that drawing and hits
 * depend on. Results are read from the records, from the alpha of an in-memory image, or from a
 * policy that logs its calls.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/links/CLink.h"
#include "model/links/LinkStyle.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "tests/model/nodes/TestNotes.h"
#include "tests/views/ViewsFixture.h"
#include "views/map/links/KlxLinkWidgetScribe.h"
#include "views/map/links/KlxLinkWidgetView.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/LinkPadValet.h"
#include "views/map/links/MapLayout.h"
#include "views/map/links/MapLinks.h"
#include "views/map/links/Neighborhood.h"
#include "views/map/links/PlainLinkPolicy.h"

namespace weft {
namespace {

// The gaps in the routing cases are measured in this size: four arrows are 48 units.
constexpr int kArrow = 12;

// Notes in a container shown by a map, with links between them that the document owns.
class LinkDrawing : public test::ViewsTest {
protected:
    LinkDrawing() { map.parent = container; }

    // A style of 0 leaves the link as it was constructed, and such links come out curved between
    // the diagonal frames used below. Tests that need exact points on a straight line pass
    // kLinear.
    Link* MakeLink(Node* from, Node* to, std::string const& name = "", int style = 0) {
        auto* link = new CLink(document.get(), name, "", from, to);
        if (style != 0) link->SetStyle(LinkStyle(style));
        return link;
    }
    // A record between two frames, laid out by the plain policy.
    std::unique_ptr<LinkInfo> Laid(Link* link, SRect const& from, SRect const& to,
                                   int kind = LinkInfo::kBothEnds) {
        // The arrow size, kind and frames must be set before Layout, which routes by them. For a
        // stub, the frame of the end out of sight is passed empty.
        auto record = std::make_unique<LinkInfo>(link);
        record->arrowSize = kArrow;
        record->kind = kind;
        record->sourceFrame = from;
        record->destFrame = to;
        policy.Layout(*record);
        return record;
    }
    LayoutInfo* Place(Node* note, SRect const& frame) {
        LayoutInfo* record = map.InfoFor(note, true);
        record->SetFrame(frame);
        record->SetVisible(true);
        return record;
    }

    Node* container = Node::Create("Container", document->Root());
    Node* a = Node::Create("A", container);
    Node* b = Node::Create("B", container);
    test::FakeMapView map;
    PlainLinkPolicy policy;
};

// An image to draw links into, and what was drawn where.
class Canvas {
public:
    Canvas()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200), cairo_surface_destroy),
          dc(surface_.get()) {}

    double Alpha(int x, int y) const {
        // Cairo may hold drawing back, so the surface is flushed before its bytes are read
        // directly.
        cairo_surface_flush(surface_.get());
        unsigned char const* data = cairo_image_surface_get_data(surface_.get());
        int const stride = cairo_image_surface_get_stride(surface_.get());
        // An ARGB32 pixel is a 32-bit word with alpha in its highest byte, which is byte 3 on a
        // little-endian machine. Rows are stride bytes apart, so the alpha of (40, 50) is at 50 *
        // stride + 163. Coordinates must lie within the 300 by 200 image.
        return data[y * stride + x * 4 + 3] / 255.0;
    }
    // The top row holding any ink; -1 for a blank image.
    int TopInk() const {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                if (Alpha(x, y) > 0) return y;
        return -1;
    }

private:
    // Declared before dc, which is built from it: members are initialised in the order of
    // declaration, and dc is destroyed first.
    CairoSurfaceOwner surface_;

public:
    QuartzDC dc;
};

// Records.

TEST_F(LinkDrawing, ACloneOfACurvedRecordIsLinearWithoutArrowheadButKeepsItsFlags) {
    auto record = Laid(MakeLink(a, b), SRect(0, 0, 100, 50), SRect(200, 150, 300, 200));
    record->priority = 2;
    record->labelWidth = 40;
    record->SetNeighborhood(true);
    record->infoHighlighted = true;
    // With a null context nothing is painted, but the arrowhead is still built and kept in the
    // record, even though the record is passed as const in drawing calls.
    policy.DrawArrow(nullptr, *record, record->line.EndPoint(), policy.ArrowBase(*record), kArrow);
    ASSERT_FALSE(record->IsLinear());
    ASSERT_NE(record->arrowhead, nullptr);

    // The clone takes over the line, the flags and the label's values, but neither the curve nor
    // the arrowhead.
    auto clone = record->Clone();
    EXPECT_TRUE(clone->IsLinear());
    EXPECT_EQ(clone->arrowhead, nullptr);
    EXPECT_EQ(clone->GetLink(), record->GetLink());
    EXPECT_EQ(clone->priority, 2);
    EXPECT_EQ(clone->labelWidth, 40);
    EXPECT_TRUE(clone->Neighborhood());
    EXPECT_TRUE(clone->infoHighlighted);
    EXPECT_EQ(clone->line.EndPoint(), record->line.EndPoint());

    // Laying out again drops the arrowhead made for the old geometry.
    policy.Layout(*record);
    EXPECT_EQ(record->arrowhead, nullptr);
}

TEST_F(LinkDrawing, TheDashPhaseLivesInTheLinkAndWrapsOnlyBeyondThePeriod) {
    Link* link = MakeLink(a, b);
    LinkInfo record(link);
    // A state above the period has the period taken off once: 32 with 31 gives 1, while 31 stays.
    // It is not a remainder, since 17 with 8 gives 9, which is still above the period.
    struct Case {
        int state, period, expected;
    } const cases[] = {{31, 31, 31}, {32, 31, 1}, {0, 31, 0}, {17, 8, 9}};
    for (auto const& c : cases) {
        record.AnimationState(c.state);
        record.AnimationCycle(c.period);
        EXPECT_EQ(link->AnimationState(), c.expected) << c.state << " " << c.period;
    }
    // The last case left the state at 9 with a period of 8. Advancing by 3 gives 12, so advancing
    // alone does not wrap.
    record.AdvanceAnimation(3);
    // Reading through a new record shows that the phase belongs to the link and survives when
    // records are collected again.
    EXPECT_EQ(LinkInfo(link).AnimationState(), 12);
}

TEST_F(LinkDrawing, VisibilityInARectangleAsksForACentreOnlyOfLinksBetweenTwoShownNotes) {
    SRect const port(0, 0, 100, 100);
    SRect const outside(200, 200, 260, 240);
    SRect const inside(10, 10, 50, 50);
    // Stubs count as visible even with both frames outside the port. A link between two shown
    // notes needs at least one of them inside.
    struct Case {
        int kind;
        SRect from, to;
        bool expected;
    } const cases[] = {
        {LinkInfo::kOutStub, outside, outside, true},   {LinkInfo::kInStub, outside, outside, true},
        {LinkInfo::kBothEnds, outside, inside, true},   {LinkInfo::kBothEnds, inside, outside, true},
        {LinkInfo::kBothEnds, outside, outside, false},
    };
    Link* link = MakeLink(a, b);
    for (auto const& c : cases) {
        LinkInfo record(link);
        record.kind = c.kind;
        record.sourceFrame = c.from;
        record.destFrame = c.to;
        EXPECT_EQ(record.IsVisible(port), c.expected) << c.kind;
    }
    // Without a link the record is not visible, even as an out stub, the kind that passed above
    // with both frames outside.
    LinkInfo none;
    none.kind = LinkInfo::kOutStub;
    EXPECT_FALSE(none.IsVisible(port));
}

TEST_F(LinkDrawing, ARecordOfALinkDeletedElsewhereReadsAsGoneAndIsNeitherLaidOutNorDrawn) {
    Link* link = MakeLink(a, b);
    Place(a, SRect(0, 0, 100, 50));
    Place(b, SRect(200, 0, 300, 50));
    map.portRect = SRect(0, 0, 400, 400);
    MapLayout layout(map, map);
    MapLinks links = layout.LinksFor(container);
    ASSERT_EQ(links.size(), 1u);

    // The records were collected before the deletion, so they outlive their link and must report
    // it as null from here on.
    link->Delete();
    EXPECT_EQ(links[0]->GetLink(), nullptr);
    EXPECT_FALSE(links[0]->IsVisible());
    EXPECT_EQ(links.GetHypertext(), nullptr);
    layout.Layout(links);
    // Layout passes over the dead record and leaves its line without points.
    EXPECT_EQ(links[0]->line.Points(), 0);
    Canvas canvas;
    layout.Draw(&canvas.dc, links);
    EXPECT_EQ(canvas.TopInk(), -1);
}

TEST_F(LinkDrawing, AHitBecomesAHighlightOfItsWidgetAndNothingIsEverCleared) {
    LinkInfo record;
    record.AdjustHighlight();
    EXPECT_FALSE(record.deleteHighlighted || record.infoHighlighted);
    record.hoverWidget = LinkInfo::kDeleteWidget;
    record.AdjustHighlight();
    // Moving to the other widget adds its highlight and keeps the first. A caller that wants a
    // single highlight has to clear the old one itself.
    record.hoverWidget = LinkInfo::kInfoWidget;
    record.AdjustHighlight();
    EXPECT_TRUE(record.deleteHighlighted);
    EXPECT_TRUE(record.infoHighlighted);
}

// Routing.

TEST_F(LinkDrawing, PadsFollowHowTheNotesSitAgainstEachOther) {
    using P = LinkPadDescriptor;
    // Side gaps are measured from this frame's right edge at 100. A destination starting at 148
    // leaves 48, exactly four arrows, and the link goes straight from right to left. At 147 the
    // gap is 47 and the link leaves by the top instead.
    SRect const source(0, 0, 100, 50);
    // For notes below, the gap counts from the bottom edge at 50. A top at 98 leaves 48 and gives
    // bottom to top; at 74 it leaves 24 and the link starts from the left side; at 61 it leaves
    // 11, less than one arrow, and the link ends in the right side.
    struct Case {
        char const* name;
        SRect dest;
        int start, end;
    } const cases[] = {
        {"side by side, gap 4 arrows", SRect(148, 0, 248, 50), P::kRight, P::kLeft},
        {"side by side, gap below 4 arrows", SRect(147, 0, 247, 50), P::kTop, P::kLeft},
        {"side by side to the left, level", SRect(-160, 0, -60, 50), P::kLeft, P::kRight},
        {"below, gap 2 arrows", SRect(0, 74, 100, 124), P::kLeft, P::kTop},
        {"below, gap 4 arrows", SRect(0, 98, 100, 148), P::kBottom, P::kTop},
        {"below, gap under 1 arrow", SRect(0, 61, 100, 111), P::kBottom, P::kRight},
        {"above", SRect(0, -98, 100, -48), P::kTop, P::kBottom},
        {"far down and right", SRect(300, 200, 400, 250), P::kRight, P::kTop},
        {"far up and left", SRect(-300, -200, -200, -150), P::kLeft, P::kBottom},
    };
    Link* link = MakeLink(a, b);
    for (auto const& c : cases) {
        auto record = Laid(link, source, c.dest);
        EXPECT_EQ(record->startPad.side, c.start) << c.name;
        EXPECT_EQ(record->endPad.side, c.end) << c.name;
        // The line has to start and end on the chosen pads, or the sides checked above would say
        // nothing about where the link is drawn.
        EXPECT_EQ(record->line.StartPoint(), record->startPad.point) << c.name;
        EXPECT_EQ(record->line.EndPoint(), record->endPad.point) << c.name;
    }
}

TEST_F(LinkDrawing, ALinkToItsOwnNoteLoopsFromTheBottomCentreIntoTheRightSide) {
    SRect const frame(0, 0, 100, 50);
    // The same frame serves as source and destination, so the loop runs from (50, 50) to (100,
    // 25), and both the line and the curve must report it.
    auto record = Laid(MakeLink(a, a), frame, frame);
    EXPECT_EQ(record->line.StartPoint(), frame.MidBottom());
    EXPECT_EQ(record->line.EndPoint(), frame.MidRight());
    EXPECT_TRUE(record->line.IsLoop());
    EXPECT_TRUE(record->curve.IsLoop());
}

TEST_F(LinkDrawing, StubsHangWholeUnitsFromTheShownEnd) {
    Link* link = MakeLink(a, b);
    // The halves test the rounding. The middle is (10.5 + 111.5) / 2 = 61, and the edges at 20.5
    // and 70.5 lose their fraction. The in stub then starts at 20 - 16 - 12 = -8, and the out stub
    // ends at 70 + 12 + 32 = 114.
    SRect const shown(10.5, 20.5, 111.5, 70.5);
    auto in = Laid(link, SRect(), shown, LinkInfo::kInStub);
    EXPECT_EQ(in->line.StartPoint(), SPoint(61, 20 - 16 - kArrow));
    EXPECT_EQ(in->line.EndPoint(), SPoint(61, 20));
    auto out = Laid(link, shown, SRect(), LinkInfo::kOutStub);
    EXPECT_EQ(out->line.StartPoint(), SPoint(61, 70));
    EXPECT_EQ(out->line.EndPoint(), SPoint(61, 70 + kArrow + 32));
}

TEST_F(LinkDrawing, WidgetsSitOnTheMiddleOfTheLineTheInfoWidgetBeside) {
    auto record = Laid(MakeLink(a, b, "", LinkStyle::kLinear), SRect(0, 0, 100, 50), SRect(200, 0, 300, 50));
    ASSERT_TRUE(record->IsLinear());
    // The line runs from (100, 25) to (200, 25), so its middle is (150, 25). The delete widget is
    // a square of 16 centred there, and the info widget is the same square 21 units further right,
    // which leaves a gap of 5.
    EXPECT_EQ(record->deleteWidgetRect, SRect(142, 17, 158, 33));
    EXPECT_EQ(record->infoWidgetRect, SRect(163, 17, 179, 33));

    auto curved = Laid(MakeLink(a, b), SRect(0, 0, 100, 50), SRect(200, 150, 300, 200));
    ASSERT_FALSE(curved->IsLinear());
    // On a curve the middle is the point at half its count of points, not the middle between the
    // two ends.
    EXPECT_EQ(curved->deleteWidgetRect.Center(), curved->curve.GetPoint(curved->curve.Points() / 2));
}

TEST_F(LinkDrawing, ArrowheadsNeedASizeOfSix) {
    Link* link = MakeLink(a, b);
    for (auto [size, drawn] : {std::pair{0, false}, {5, false}, {6, true}, {12, true}}) {
        // A new record for each size keeps an earlier arrowhead from counting. The record's own
        // arrow size is 12 throughout, so the size passed to DrawArrow decides.
        auto record = Laid(link, SRect(0, 0, 100, 50), SRect(200, 0, 300, 50));
        policy.DrawArrow(nullptr, *record, SPoint(200, 25), SPoint(100, 25), size);
        EXPECT_EQ(record->arrowhead != nullptr, drawn) << size;
    }
}

TEST_F(LinkDrawing, LabelsNeedTextSizeThreeAndStackByPriority) {
    Link* link = MakeLink(a, b, "because", LinkStyle::kLinear);
    // Draws the label on a blank canvas and returns its top row, or -1 when nothing was drawn. The
    // text size is set on the shared policy and stays in force after the call.
    auto TopOfLabel = [&](double textSize, int priority) {
        auto record = Laid(link, SRect(0, 40, 60, 60), SRect(240, 40, 300, 60));
        record->priority = priority;
        policy.SetTextSize(textSize);
        Canvas canvas;
        policy.DrawPathname(&canvas.dc, *record);
        return canvas.TopInk();
    };
    EXPECT_EQ(TopOfLabel(2.9, 0), -1);
    int const first = TopOfLabel(12, 0);
    int const second = TopOfLabel(12, 1);
    ASSERT_GE(first, 0);
    // A step of one in priority moves the label down by 18 rows at this text size; the tolerance
    // of 1 allows for pixel rounding.
    EXPECT_NEAR(second - first, 18, 1);

    // The policy is still at text size 12, large enough for a label, so the blank canvas comes
    // from the record being a stub.
    auto stub = Laid(link, SRect(0, 40, 60, 60), SRect(), LinkInfo::kOutStub);
    Canvas canvas;
    policy.DrawPathname(&canvas.dc, *stub);
    EXPECT_EQ(canvas.TopInk(), -1);
}

TEST_F(LinkDrawing, TheLabelSitsAThirdOfTheWayAlongTheLine) {
    auto record = Laid(MakeLink(a, b, "", LinkStyle::kLinear), SRect(0, 0, 100, 60), SRect(400, 0, 500, 60));
    // The line runs from x 100 to x 400 at y 30, and a third of its 300 units puts the label at x
    // 200.
    EXPECT_EQ(policy.ChooseLabelPosition(*record), SPoint(200, 30));
}

// Outside the neighbourhood a link is drawn at half alpha with no widgets; inside, opaque and
// with its widgets (a grey disc over the line's middle).
TEST_F(LinkDrawing, OnlyNeighbourhoodLinksAreOpaqueAndCarryWidgets) {
    // Centred on y 50.5, so the one-unit line fills pixel row 50.
    auto record =
        Laid(MakeLink(a, b, "", LinkStyle::kLinear), SRect(-100, 40, 0, 61), SRect(300, 40, 400, 61));
    SPoint const middle = record->deleteWidgetRect.Center();
    for (bool inside : {false, true}) {
        record->SetNeighborhood(inside);
        Canvas canvas;
        policy.Draw(&canvas.dc, *record);
        // Column 40 is on the line but well away from the widgets around x 150, so it shows the
        // alpha of the line alone.
        EXPECT_NEAR(canvas.Alpha(40, 50), inside ? 1.0 : 0.5, 0.02) << inside;
        // Row 45 lies above the one-unit line yet within the widget's 8 units around its centre,
        // so ink here can come only from the disc.
        EXPECT_EQ(canvas.Alpha(static_cast<int>(middle.x), 45) > 0.9, inside) << inside;
    }
}

// Collection.

TEST_F(LinkDrawing, LinksAreCollectedByWhichOfTheirNotesTheMapShows) {
    Node* elsewhere = Node::Create("Elsewhere", document->Root());
    Node* inner = Node::Create("Inner", elsewhere);
    Place(a, SRect(0, 0, 100, 50));
    Place(b, SRect(200, 0, 300, 50));
    Link* both = MakeLink(a, b);
    Link* out = MakeLink(a, inner);
    Link* in = MakeLink(inner, b);
    // Neither end of this link is shown, so four links are made and three collected.
    MakeLink(inner, elsewhere);

    MapLinks links = MapLayout(map, map).LinksFor(container);
    ASSERT_EQ(links.size(), 3u);
    struct Case {
        Link* link;
        int kind;
    } const expected[] = {{both, LinkInfo::kBothEnds}, {out, LinkInfo::kOutStub}, {in, LinkInfo::kInStub}};
    // Comparing by index checks the order of collection as well as the kinds.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(links[i]->GetLink(), expected[i].link) << i;
        EXPECT_EQ(links[i]->kind, expected[i].kind) << i;
        EXPECT_EQ(links[i]->arrowSize, 12);
    }
    EXPECT_EQ(links.GetHypertext(), document.get());
    EXPECT_EQ(MapLayout(map, map).LinksFor(nullptr).size(), 0u);
}

TEST_F(LinkDrawing, LinksFromOneNoteTakePrioritiesInTheNotesOrder) {
    Node* c = Node::Create("C", container);
    // The notes may share one frame, because collecting asks whether they are shown and not where
    // they sit.
    for (Node* note : {a, b, c}) Place(note, SRect(0, 0, 10, 10));
    MakeLink(a, b);
    MakeLink(a, c);
    MakeLink(a, a);
    MapLinks links = MapLayout(map, map).LinksFor(container);
    ASSERT_EQ(links.size(), 3u);
    // Priorities count up from 0 among the links of one source, a link to itself included. Labels
    // are shifted by priority, which keeps those of the same note apart.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(links[static_cast<std::size_t>(i)]->priority, i);
}

TEST_F(LinkDrawing, CopiesOfAListCloneEveryRecord) {
    Place(a, SRect(0, 0, 100, 50));
    Place(b, SRect(200, 0, 300, 50));
    MakeLink(a, b);
    MapLinks links = MapLayout(map, map).LinksFor(container);
    MapLinks copy = links;
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_NE(copy[0], links[0]);
    EXPECT_EQ(copy[0]->GetLink(), links[0]->GetLink());
    // Self-assignment has to keep the record; an assignment that cleared the list before cloning
    // would lose it.
    copy = copy;
    EXPECT_EQ(copy.size(), 1u);
}

// A policy that notes each line and label it is asked to draw.
class CountingPolicy : public PlainLinkPolicy {
public:
    // The log belongs to the caller and has to outlive the policy, which the layout owns.
    explicit CountingPolicy(std::vector<std::string>* log) : log(log) {}
    void Draw(DC*, LinkInfo const& info) override { log->push_back("line " + info.GetLink()->Name()); }
    void DrawPathname(DC*, LinkInfo const& info) override {
        log->push_back("label " + info.GetLink()->Name());
    }
    std::vector<std::string>* log;
};

TEST_F(LinkDrawing, LabelsFollowAllLinesAndLinksWithBothNotesOutOfSightAreSkipped) {
    Node* c = Node::Create("C", container);
    Node* d = Node::Create("D", container);
    Place(a, SRect(0, 0, 100, 50));
    Place(b, SRect(200, 0, 300, 50));
    // C and D lie wholly outside the port set below, so the link between them is collected but
    // must not reach the drawing.
    Place(c, SRect(1000, 1000, 1100, 1050));
    Place(d, SRect(1200, 1000, 1300, 1050));
    MakeLink(a, b, "one");
    MakeLink(c, d, "far");
    MakeLink(b, a, "two");
    map.portRect = SRect(0, 0, 400, 300);
    std::vector<std::string> log;
    MapLayout layout(map, map, std::make_unique<CountingPolicy>(&log));
    MapLinks links = layout.LinksFor(container);
    layout.Layout(links);
    // A null context will do, because the counting policy never touches it.
    layout.Draw(nullptr, links);
    // Lines are drawn in one pass and labels in a second, so no later line can cross a label. The
    // link named far appears in neither pass.
    EXPECT_EQ(log, (std::vector<std::string>{"line one", "line two", "label one", "label two"}));
    // Changed after the layout has already drawn once, so the text size is checked on a later
    // drawing with the same layout and policy.
    settings->numbers["MapLabelSize"] = 5;
    layout.Draw(nullptr, links);
    EXPECT_EQ(layout.Policy().TextSize(), 18);
}

// Neighbourhood.

TEST_F(LinkDrawing, TheNeighbourhoodHoldsSelectedNotesTheirDestinationsAndTheirLinks) {
    Node* c = Node::Create("C", container);
    Node* adornment = test::TestAdornment::Create(container);
    for (Node* note : {a, b, c}) Place(note, SRect(0, 0, 10, 10));
    MakeLink(a, b);
    MakeLink(c, a);
    MakeLink(adornment, b);
    MapLinks links = MapLayout(map, map).LinksFor(container);

    EXPECT_TRUE(Neighborhood(NodeVector(), links.Records()).IsEmpty());
    // B is the destination of A's link but has no outgoing links, and incoming ones do not make a
    // neighbourhood.
    EXPECT_TRUE(Neighborhood(NodeVector(b), links.Records()).IsEmpty());
    // An adornment contributes no notes even when it is selected and has a link of its own.
    EXPECT_TRUE(Neighborhood(NodeVector(adornment), links.Records()).Nodes().empty());

    NodeSelection(a).Select();
    Neighborhood around(NodeVector(a), links.Records());
    ASSERT_FALSE(around.IsEmpty());
    EXPECT_EQ(around.Nodes().size(), 2);
    EXPECT_EQ(around.Nodes()[1], b);
    ASSERT_EQ(around.Links().size(), 1u);
    // The neighbourhood holds the very records of the list and not clones, which is why the marks
    // set by UpdateView can be seen in links.
    EXPECT_EQ(around.Links()[0], links[0]);

    // All marks on notes are cleared first, so the one found on B afterwards must come from
    // UpdateView.
    map.GetLayout().SetNeighborhood(false);
    around.UpdateView(map);
    EXPECT_TRUE(links[0]->Neighborhood());
    // C's link leads to the selected note but does not start there, so neither the link nor C is
    // marked.
    EXPECT_FALSE(links[1]->Neighborhood());
    EXPECT_TRUE(map.InfoFor(b)->Neighborhood());
    EXPECT_FALSE(map.InfoFor(c)->Neighborhood());
}

// The link widget.

// A surface that notes every frame, alpha and hiding it is given.
class RecordingSurface : public KlxLinkWidgetView::Surface {
public:
    SRect frame() const override { return frames.back(); }
    void setFrame(SRect const& rect) override { frames.push_back(rect); }
    void setAlpha(double value) override { alphas.push_back(value); }
    void setHidden(bool flag) override { hidden = flag; }

    // Seeded with the resting frame, so frame() has something to return before the first setFrame,
    // and the recorded tops begin with 100.
    std::vector<SRect> frames{SRect(10, 100, 30, 120)};
    std::vector<double> alphas;
    // Left unset until setHidden is called, so a value of false proves that the widget was shown
    // on purpose.
    std::optional<bool> hidden;
};

TEST(LinkWidgetView, RevealRisesPastItsPlaceAndSettlesConcealFadesAndHides) {
    RecordingSurface surface;
    KlxLinkWidgetView widget(surface);
    widget.reveal();
    std::vector<double> tops;
    for (SRect const& frame : surface.frames) tops.push_back(frame.Top());
    // With y growing downwards, the widget starts 16 below its place, rises to 4 above it and
    // settles back at 100.
    EXPECT_EQ(tops, (std::vector<double>{100, 116, 96, 100}));
    EXPECT_EQ(surface.hidden, false);

    widget.conceal();
    // The list covers both calls, so revealing set no alpha. Concealing fades to 0 and then puts
    // the alpha back to 1, leaving it to the hidden flag to keep the widget out of sight.
    EXPECT_EQ(surface.alphas, (std::vector<double>{0, 1}));
    EXPECT_EQ(surface.hidden, true);
}

TEST(LinkWidgetView, TheWidgetIsFilledInsideItsOutlineOnly) {
    Canvas canvas;
    // The square starts at the origin and is 40 pixels wide, so the sample points can be read
    // directly as positions within the widget.
    KlxLinkWidgetScribe().draw(&canvas.dc, SRect(0, 0, 40, 40));
    EXPECT_GT(canvas.Alpha(20, 6), 0.9);   // the stem
    EXPECT_GT(canvas.Alpha(20, 30), 0.9);  // the triangle
    EXPECT_EQ(canvas.Alpha(4, 4), 0);      // beside the stem
    EXPECT_EQ(canvas.Alpha(4, 36), 0);     // beside the point
}

}  // namespace
}  // namespace weft
