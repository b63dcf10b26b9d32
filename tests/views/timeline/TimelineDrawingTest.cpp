/*
 * Checks the timeline's drawing at two levels: positions and sizes read back from its objects, and
 * pixels sampled from offscreen canvases. The axis tests set a date range and width on the shared
 * timeline record, draw the scale, then compare its grid with the places where notes of the same
 * dates would stand. The note tests build layout records with a fake controller and hand them to
 * the drawing policy or the scribe. A drawing context must be set before anything is drawn, and a
 * fresh canvas is used wherever earlier paint would confuse the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/views/timeline/TimelineFixture.h"
#include "views/framework/LayoutMap.h"
#include "views/timeline/KlxTimelineScale.h"
#include "views/timeline/KlxTimelineScaleWorker.h"
#include "views/timeline/KlxTimelineScribe.h"
#include "views/timeline/TimelineBandInfo.h"
#include "views/timeline/TimelineDrawingPolicy.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// A timeline record from x 400 over the width given, and the axis strip at the bottom of a
// view 1500 by 600.
class TimelineScaleTest : public test::TimelineTest {
protected:
    TimelineScaleTest() {
        Timeline().Initialize();
        Timeline().SetStartAttribute("StartDate");
        Timeline().SetEndAttribute("EndDate");
        scale.SetFrame(SRect(0, 552, 1500, 600));
    }
    // The width divided by the days between the two dates gives the points per day, from which the
    // axis chooses its unit.
    void Range(STime const& first, STime const& last, double width = 1000) {
        Timeline().SetFirst(first);
        Timeline().SetLast(last);
        Timeline().SetWidth(width);
    }
    void Draw() {
        scale.SetDC(canvas.dc());
        scale.Draw(container);
    }
    // Asks the record where a note of that date would stand, so tics are held to the notes' own
    // positions and not to arithmetic repeated in the test.
    double XOf(STime const& date) {
        LayoutInfo* record = view->layout.CreateFor(Dated("at", date));
        return Timeline().XPosition(record);
    }

    KlxTimelineScale scale{&view->layout};
    OffscreenCanvas canvas{1500, 600};
};

TEST_F(TimelineScaleTest, TheUnitFollowsThePointsPerDay) {
    enum Unit { kHours, kDays, kMonths, kYears, kDecades };
    struct Case {
        double days;
        double width;
        // The added hour makes the spans slightly longer than stated. Points per day come to about
        // 1846 and 198 for hours, 120 and 20 for days, 10 for months, 1 for years and 0.05 for
        // decades. Ten days appear twice, at widths 1200 and 100, to show that the length of the
        // range alone does not decide.
        Unit unit;
    } const cases[] = {{0.5, 1000, kHours}, {5, 1000, kHours},    {50, 1000, kDays},      {10, 1200, kDays},
                       {10, 100, kMonths},  {1000, 1000, kYears}, {20000, 1000, kDecades}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.days);
        Range(Day(1), Day(1).AddSeconds(c.days * 86400 + 3600), c.width);
        auto worker = KlxTimelineScaleWorker::CreateFor(scale);
        // The last arm takes whatever matches none of the four classes before it.
        Unit const unit = dynamic_cast<KlxTimelineScaleHours*>(worker.get())    ? kHours
                          : dynamic_cast<KlxTimelineScaleDays*>(worker.get())   ? kDays
                          : dynamic_cast<KlxTimelineScaleMonths*>(worker.get()) ? kMonths
                          : dynamic_cast<KlxTimelineScaleYears*>(worker.get())  ? kYears
                                                                                : kDecades;
        EXPECT_EQ(c.unit, unit);
    }
}

TEST_F(TimelineScaleTest, DaysPutAGridTicOnEverySundayWhereANoteOfThatDaySits) {
    // 1 January 2020 was a Wednesday.
    Range(Day(1), Day(10, 2));
    Draw();
    std::vector<double> const grid = Timeline().GridPositions();
    // The first Sunday is 5 January and the range ends on 10 February, so steps of seven days give
    // four in January and two in February. Forty days over 1000 points make 25 points a day, well
    // within the unit of days.
    ASSERT_EQ(6u, grid.size());
    int const sundays[][2] = {{5, 1}, {12, 1}, {19, 1}, {26, 1}, {2, 2}, {9, 2}};
    for (std::size_t i = 0; i < grid.size(); ++i)
        EXPECT_NEAR(XOf(Day(sundays[i][0], sundays[i][1])), grid[i], 1e-6);
}

TEST_F(TimelineScaleTest, DecadesLabelCenturiesAndMarkHalfCenturies) {
    Range(Day(1, 1, 1890), Day(1, 1, 2020));
    Draw();
    std::vector<double> const grid = Timeline().GridPositions();
    // A range of 130 years holds many decades, but only 1900 and 2000 become grid positions.
    ASSERT_EQ(2u, grid.size());
    EXPECT_NEAR(XOf(Day(1, 1, 1900)), grid[0], 1e-6);
    EXPECT_NEAR(XOf(Day(1, 1, 2000)), grid[1], 1e-6);
    // The major tic reaches into the upper half of the strip, a minor one only its lower third.
    auto marked = [&](STime const& year, int y) {
        // A tic shows as a pixel unlike the one 4 points to its right. A year takes about 7.7
        // points here and a decade 77, so that neighbour is clear of the next tic.
        int const x = static_cast<int>(std::lround(XOf(year)));
        return canvas.At(x, y) != canvas.At(x + 4, y);
    };
    // The strip runs from 552 to 600 with its middle at 576, so y 575 is reached by major tics
    // only, and y 595 by minor ones too.
    EXPECT_TRUE(marked(Day(1, 1, 1950), 575));
    EXPECT_FALSE(marked(Day(1, 1, 1960), 575));
    EXPECT_TRUE(marked(Day(1, 1, 1960), 595));
}

TEST_F(TimelineScaleTest, WithoutADrawingContextNothingChanges) {
    Range(Day(1), Day(10, 2));
    // Values that no drawing of this range would leave, so any rewriting or clearing of the list
    // shows.
    Timeline().GridPositions() = {1, 2};
    // Called on the scale directly because the Draw helper would set a context first.
    scale.Draw(container);
    EXPECT_EQ((std::vector<double>{1, 2}), Timeline().GridPositions());
}

// Drawing notes: items 182 by 54 drawn in their own coordinates.
class TimelineDrawingTest : public test::TimelineTest {
protected:
    TimelineDrawingTest() { drawing.SetDC(canvas.dc()); }

    // Makes a record ready to draw without a real view: a red note whose fake controller has a
    // frame 182 by 54. Kind 0 is used for spans and 1 for points; the span is the bracket's length
    // in points.
    LayoutInfo* Shown(Node* note, int kind, double span) {
        note->Set("Color2", "#ff0000");
        LayoutInfo* record = view->layout.CreateFor(note);
        auto controller = std::make_shared<test::FakeController>();
        controller->view.frame = SRect(100, 100, 282, 154);
        record->SetController(controller);
        // Held by the fixture so that the controller outlives this call.
        controllers.push_back(controller);
        record->SetTimelineItemType(kind);
        record->SetTimelineSpanWidth(span);
        return record;
    }
    bool Red(int x, int y) {
        auto const p = canvas.At(x, y);
        // Loose limits let softened edges count as red, while the green limit rejects white and
        // grey and the alpha limit rejects transparent pixels.
        return p.red > 100 && p.green < 60 && p.alpha > 100;
    }

    TimelineDrawingPolicy drawing;
    OffscreenCanvas canvas{300, 100};
    std::vector<std::shared_ptr<test::FakeController>> controllers;
};

TEST_F(TimelineDrawingTest, TheScaleTakesTheBottomOfTheViewAndTheScribeTheRest) {
    Pass();
    drawing.Finish(view->layout, container, SRect(0, 0, 1500, 600));
    // The axis takes the lowest 48 points and the scribe ends at 552 where the axis begins, with
    // neither gap nor overlap.
    EXPECT_EQ(SRect(0, 552, 1500, 600), drawing.Scale()->Frame());
    EXPECT_EQ(SRect(0, 0, 1500, 552), drawing.Scribe()->Frame());
}

TEST_F(TimelineDrawingTest, ASpanGetsABracketAsLongAsItsDatesAndAPointALineAndADot) {
    LayoutInfo* span = Shown(Dated("span", Day(2), Day(3)), 0, 50);
    drawing.DrawNode(span, SRect(), view->layout, 1);
    // With a span of 50 the bracket's bar runs along y 53 and its ends stand near x 5 and 55. At x
    // 80 the box continues but the bracket must not.
    EXPECT_TRUE(Red(30, 53));
    EXPECT_TRUE(Red(5, 50));
    EXPECT_TRUE(Red(55, 50));
    EXPECT_FALSE(Red(80, 53));

    // A second canvas, since the bracket's red on the first would spoil the check that a point has
    // no bar.
    OffscreenCanvas other(300, 100);
    drawing.SetDC(other.dc());
    LayoutInfo* point = Shown(Dated("point", Day(2)), 1, 0);
    drawing.DrawNode(point, SRect(), view->layout, 1);
    auto red = [&](int x, int y) { return other.At(x, y).red > 100 && other.At(x, y).alpha > 100; };
    EXPECT_TRUE(red(4, 20));
    EXPECT_TRUE(red(3, 52));
    EXPECT_FALSE(red(30, 53));
}

TEST_F(TimelineDrawingTest, PartsAreBandLabelsHandlesAndTheBackground) {
    Timeline().Initialize();
    Timeline().BandEnds() = {100, 200, 300};
    EXPECT_EQ(202, drawing.GetPart(nullptr, view->layout, SPoint(420, 200)));
    // The last band ends at 300, so y 500 is outside all of them and counts as background.
    EXPECT_EQ(13, drawing.GetPart(nullptr, view->layout, SPoint(420, 500)));
    LayoutInfo* record = Shown(Dated("note", Day(2)), 1, 0);
    record->SetFrame(SRect(100, 100, 282, 154));
    EXPECT_EQ(11, drawing.GetPart(record, view->layout, SPoint(150, 120)));
    EXPECT_EQ(13, drawing.GetPart(record, view->layout, SPoint(-14, 27)));
    // Handles answer only on a selected note: x -14 gave the background just before, and x -15 now
    // gives the start handle, as 3 points of slack carry it out to -16.
    record->Select();
    // The start handle runs from x -13 to -2 around y 27; 3 points further still hits it.
    EXPECT_EQ(110, drawing.GetPart(record, view->layout, SPoint(-15, 27)));
    EXPECT_EQ(111, drawing.GetPart(record, view->layout, SPoint(196, 33)));
    EXPECT_EQ(19, drawing.GetPart(record, view->layout, SPoint(170, 5)));
}

TEST_F(TimelineDrawingTest, ALockedNoteShowsNoHandles) {
    LayoutInfo* record = Shown(Dated("note", Day(2)), 1, 0);
    record->Locked(true);
    drawing.DrawResizeHandles(record);
    EXPECT_FALSE(canvas.Painted(189, 27));
    record->Locked(false);
    OffscreenCanvas other(300, 100);
    // Drawn on a canvas of its own, so the paint found below can only come from the unlocked note.
    drawing.SetDC(other.dc());
    drawing.DrawResizeHandles(record);
    // The end handle lies right of the box, which is 182 wide.
    EXPECT_TRUE(other.Painted(189, 27));
}

// The note being dragged is the guide: a line joins it to the notes whose starts stand within
// 1.1 points of its start, and another to the spans ending where it ends.
TEST_F(TimelineDrawingTest, TheDraggedNotesGuidesJoinTheNotesSharingItsStartAndItsEnd) {
    auto placed = [&](char const* name, double x, double y, double span) {
        LayoutInfo* record = Shown(Dated(name, Day(2)), 0, span);
        record->SetTimelineX(x);
        record->SetTimelineY(y);
        record->SetTimelineHeight(20);
        return record;
    };
    // This span runs from 100 to 160 and from y 20 to 40. The next note starts 0.5 away at 100.5,
    // and the one after ends at 130 + 30.5 = 160.5, also 0.5 off; both are within 1.1. The last,
    // from 250 to 260, matches neither edge.
    LayoutInfo* dragged = placed("dragged", 100, 20, 60);
    placed("same start", 100.5, 150, 30);
    placed("same end", 130, 90, 30.5);
    placed("elsewhere", 250, 150, 10);
    // Each call paints the guides alone on a new canvas, so no note's box can be taken for a line
    // and nothing is left over from the call before.
    auto draw = [&] {
        auto canvas = std::make_unique<OffscreenCanvas>(300, 200);
        KlxTimelineScribe scribe(&view->layout);
        scribe.SetDC(canvas->dc());
        scribe.DrawGuides();
        return canvas;
    };
    EXPECT_FALSE(draw()->Painted(100, 100)) << "no guide without a drag";

    // Tracking is what marks the dragged note: 12 brings the guides up and 0, further down, takes
    // them away.
    dragged->SetTracking(12);
    auto const guided = draw();
    // The start guide from the dragged note's bottom (40) to the other's top (150).
    EXPECT_TRUE(guided->Painted(100, 45));
    EXPECT_TRUE(guided->Painted(100, 145));
    EXPECT_FALSE(guided->Painted(100, 15));
    // The end guide from the dragged note's top (20) to the other span's (90).
    EXPECT_TRUE(guided->Painted(160, 50));
    // The line stops at the other span's top, 90, and so is gone by 100.
    EXPECT_FALSE(guided->Painted(160, 100));
    EXPECT_FALSE(guided->Painted(250, 160));

    dragged->SetTracking(0);
    EXPECT_FALSE(draw()->Painted(100, 100));
}

TEST_F(TimelineDrawingTest, CaptionsGrowWithTheDrawingTextSize) {
    KlxTimelineScribe scribe(&view->layout);
    struct Case {
        double textSize;
        double labelSize;
    } const cases[] = {{8, 20}, {11, 28}, {16, 28}, {17, 36}};
    // The size moves in steps of 8, not in proportion: 11 and 16 share 28, and a single point more
    // gives 36.
    for (Case const& c : cases) {
        Timeline().SetDrawingTextSize(c.textSize);
        EXPECT_EQ(c.labelSize, scribe.LabelSize()) << c.textSize;
    }
}

TEST_F(TimelineDrawingTest, FewerBandsDarkenTheirLabelsMore) {
    KlxTimelineScribe scribe(&view->layout);
    PColor const colour(std::string("#8080c0"));
    // Five bands darken the colour by 0.15 and a sixth brings that down to 0.05. The label index
    // stays 2, so the number of bands alone makes the difference, and it is read afresh at each
    // call.
    Timeline().BandEnds() = {100, 200, 300, 400, 500};
    EXPECT_EQ(colour.Darker(0.15).AsString(), scribe.BandLabelColor(colour, 2).AsString());
    Timeline().BandEnds().push_back(600);
    EXPECT_EQ(colour.Darker(0.05).AsString(), scribe.BandLabelColor(colour, 2).AsString());
}

TEST_F(TimelineDrawingTest, BandLabelsFollowTheirOpacity) {
    NodeFacade(container).SetString("TimelineBandLabels", "Label");
    Timeline().Initialize();
    Timeline().SetXStart(0);
    Timeline().BandEnds() = {90};
    Timeline().SetBandLabels("Label");
    auto drawn = [&](long opacity) {
        container->SetLong("TimelineBandLabelOpacity", opacity);
        // Comes after the opacity is stored in the container, so that the record is set up for the
        // new value before the bands are drawn.
        Timeline().For(container);
        OffscreenCanvas band(300, 100);
        KlxTimelineScribe scribe(&view->layout);
        scribe.SetDC(band.dc());
        scribe.SetFrame(SRect(0, 0, 300, 100));
        scribe.DrawBands(PColor::White());
        int marks = 0;
        // Counts pixels unlike the one at (5, 5), which lies in the band to the left of the area
        // searched. At opacity 0 the whole area must match it.
        for (int x = 10; x < 60; ++x)
            for (int y = 2; y < 40; ++y) marks += band.At(x, y) != band.At(5, 5);
        return marks;
    };
    EXPECT_EQ(0, drawn(0));
    // A low bar out of 1900 pixels searched, so the result does not hang on the font.
    EXPECT_GT(drawn(100), 20);
}

}  // namespace
}  // namespace weft
