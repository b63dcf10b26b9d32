/*
 * Checks how a plot pattern such as bar(50) or pie(Width) is cut up, turned into numbers and
 * drawn. KlxPlot splits the pattern into a name and arguments; bars are drawn straight from it
 * with DrawBar, while the other plots go through the fixture's DrawPlot, which creates the plot
 * for a layout record and draws it on a white background. The tests then probe pixels on either
 * side of the expected shapes. The numbers given to WithChildren become the children's Width,
 * which patterns such as plot(Width) read child by child.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/time/STime.h"
#include "model/expressions/StNoSideEffects.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/KlxPlotParser.h"
#include "views/map/drawing/Plot.h"
#include "views/map/drawing/SamplePlot.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

class Plots : public test::DrawingNotes {
protected:
    // Draws the pattern's plot of the note into a fresh canvas of the rectangle's size.
    OffscreenCanvas& DrawPlot(std::string const& pattern, Node* note, double width, double height) {
        // Replaces the canvas of the call before, so a reference returned earlier is no longer
        // valid: finish probing one drawing before making the next.
        canvas = std::make_unique<OffscreenCanvas>(static_cast<int>(width), static_cast<int>(height));
        // Named colours are left to the colour table; a hex colour reads on its own.
        note->Set("PlotBackgroundColor", "#ffffff");
        LayoutInfo const record(note);
        KlxPlot const plot(pattern);
        plot.CreatePlot(&record, SRect(0, 0, width, height))->Draw(canvas->dc());
        // A cairo context that has met an error stays in it and ignores later drawing, so one
        // check at the end covers all the plot's steps.
        EXPECT_EQ(cairo_status(canvas->cg()), CAIRO_STATUS_SUCCESS) << pattern;
        return *canvas;
    }

    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(Plots, ThePatternIsCutIntoAnExactNameAndCommaSeparatedArguments) {
    Node* note = Make("Note");
    struct Case {
        char const* pattern;
        char const* name;
        std::size_t arguments;
        double ratio;
        bool bar;
    };
    // The ratio is the first argument's place between the second and third, by default 0 and 100,
    // kept within 0 and 1: 150 gives 1, -5 gives 0, and 5 between 0 and 10 gives 0.5. Equal bounds
    // give 0, and no arguments 0.5. An unclosed parenthesis yields no arguments, and an escaped
    // one belongs to the name.
    Case const cases[] = {
        {"bar", "bar", 0, 0.5, true},
        {"bar()", "bar", 0, 0.5, true},
        {"bar(50)", "bar", 1, 0.5, true},
        {"bar(150)", "bar", 1, 1, true},
        {"bar(-5)", "bar", 1, 0, true},
        {"bar(5,0,10)", "bar", 3, 0.5, true},
        {"bar(5,10,10)", "bar", 3, 0, true},
        {" bar (50) ", "bar", 1, 0.5, true},
        {"Bar(50)", "Bar", 1, 0.5, false},
        {"bar(50", "bar", 0, 0.5, true},
        {"bar(max(1,2),0,10)", "bar", 3, 0, true},
        {"vbar(25,0,100,75)", "vbar", 4, 0.25, true},
        {"(a,b)", "(a,b)", 0, 0.5, false},
        {"\\(bar(5)", "(bar", 1, 0.05, false},
    };
    for (Case const& c : cases) {
        KlxPlot const plot(c.pattern);
        EXPECT_EQ(plot.Name(), c.name) << c.pattern;
        EXPECT_EQ(plot.Input(), c.pattern);
        EXPECT_EQ(plot.Arguments().size(), c.arguments) << c.pattern;
        EXPECT_EQ(plot.IsBar(), c.bar) << c.pattern;
        // That pattern is there for its inner comma, which must not make a fourth argument; its
        // ratio is not compared. The std::string makes this a comparison of text rather than of
        // pointers.
        if (std::string(c.pattern) != "bar(max(1,2),0,10)")
            EXPECT_DOUBLE_EQ(plot.ComputeBarRatio(note), c.ratio) << c.pattern;
    }
    KlxPlotParser unclosed("bar(50");
    unclosed.Token();
    EXPECT_EQ(unclosed.GetError(), "unclosed parenthesis");
    // The target is the fourth argument on the same scale, here 3 of 4; without one the ratio is
    // 0.
    EXPECT_EQ(KlxPlot("bar(1,0,4,3)").ComputeTargetRatio(note), 0.75);
    EXPECT_EQ(KlxPlot("bar(1,0,4)").ComputeTargetRatio(note), 0);
    EXPECT_TRUE(KlxPlot("pie(1)").IsPlot() && KlxPlot("pie(1)").IsPie());
    EXPECT_TRUE(KlxPlot("xyplot(1)").IsXYPlot());
    EXPECT_FALSE(KlxPlot("bar(1)").IsPlot());
}

TEST_F(Plots, ADateArgumentCountsAsItsSecondsSince1970) {
    Node* note = Make("Note");
    STime const date = STime::For("2026-03-04T08:00:00+01:00");
    note->SetTime("Created", date);
    double const seconds = date.SecondsSince1970();
    // The upper bound is four times the date's seconds, so the date must lie at a quarter. The
    // cast to a whole number makes to_string give plain digits without a fraction.
    KlxPlot const plot("bar($Created,0," + std::to_string(static_cast<long long>(seconds * 4)) + ")");
    EXPECT_NEAR(plot.ComputeBarRatio(note), 0.25, 1e-9);
}

TEST_F(Plots, ValuesThatAreNotFiniteCountAsZero) {
    Node* note = Make("Note");
    ActionArgList const args("1e999,\"inf\",\"nan\",-1e999,7", ',');
    // 1e999 is too large for a double and comes out infinite. ArgumentFor has to turn that into 0,
    // and the strings for infinity and NaN too, while the ordinary 7 passes unchanged.
    EXPECT_FALSE(std::isfinite(args.GetFor(note, 0)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(KlxPlot::ArgumentFor(args, note, i), 0) << args.at(i);
    EXPECT_EQ(KlxPlot::ArgumentFor(args, note, 4), 7);
    EXPECT_EQ(KlxPlot("bar(50,0,1e999)").ComputeBarRatio(note), 0);  // equal bounds
    // Nothing that is not finite reaches the drawing, which still works afterwards.
    Node* parent = WithChildren("Parent", {1, 2});
    for (char const* pattern : {"plot(1e999,0,1e999,1e999)", "xyplot(1e999,1e999)", "pie(1e999)"}) {
        OffscreenCanvas& drawn = DrawPlot(pattern, parent, 40, 40);
        // This fill on the same canvas shows that the context was not left in an error state, in
        // which it would draw nothing.
        SRect(0, 0, 4, 4).Fill(drawn.dc(), PColor::Black());
        EXPECT_TRUE(Dark(drawn.At(1, 1))) << pattern;
    }
}

TEST_F(Plots, DrawingEvaluatesArgumentsWithoutSideEffects) {
    Node* parent = WithChildren("Parent", {1, 2});
    parent->SetDouble("Width", 3);
    OffscreenCanvas bar(10, 10);
    // Evaluated for real, the bar's argument would change the parent's Width and the plot's that
    // of the children, so both are checked below.
    KlxPlot("bar(action(\"$Width=7\"))").DrawBar(bar.dc(), parent, SRect(0, 0, 10, 10));
    DrawPlot("plot(action(\"$Width=9\"))", parent, 20, 20);
    EXPECT_EQ(parent->GetDouble("Width"), 3);
    EXPECT_EQ(parent->Son()->GetDouble("Width"), 1);
    EXPECT_FALSE(StNoSideEffects::Active());
}

TEST_F(Plots, AVerticalBarFillsFromTheBottomWithItsTargetSolidThenDotted) {
    Node* note = Make("Note");
    note->Set("Color", "#0000ff");
    note->Set("Color2", "#ff0000");
    note->Set("PlotColor", "#00ff00");
    OffscreenCanvas bar(40, 100);
    // 25 of 100 fills rows 75 to 99, so the probes at 74 and 76 sit on either side of the edge.
    // The target of 75 lies at 100 - 75 = 25 from the top, hence the probes at row 24.
    KlxPlot("vbar(25,0,100,75)").DrawBar(bar.dc(), note, SRect(0, 0, 40, 100));
    EXPECT_EQ(bar.At(20, 10), test::kBlue);  // the empty top
    EXPECT_EQ(bar.At(20, 90), test::kRed);   // the filled bottom quarter
    EXPECT_EQ(bar.At(20, 74), test::kBlue);
    EXPECT_EQ(bar.At(20, 76), test::kRed);
    // The target line three quarters up: dots of the plot colour over a solid line of Color2.
    auto const dash = bar.At(1, 24);
    auto const gap = bar.At(3, 24);
    EXPECT_GT(dash.green, dash.red);
    EXPECT_GT(gap.red, gap.green);

    OffscreenCanvas across(100, 10);
    // A horizontal bar fills from the left, here 30 of 100 columns.
    KlxPlot("bar(30)").DrawBar(across.dc(), note, SRect(0, 0, 100, 10));
    EXPECT_EQ(across.At(29, 5), test::kRed);
    EXPECT_EQ(across.At(31, 5), test::kBlue);
}

TEST_F(Plots, AnAreaPlotRunsBetweenTheValuesOrTheGivenBounds) {
    Node* parent = WithChildren("Parent", {2, 4, 6});
    parent->Set("PlotColor", "#000000");
    OffscreenCanvas& own = DrawPlot("plot(Width)", parent, 100, 60);
    // Without bounds the scale runs from the smallest value to the largest, so 2 lies on the
    // bottom edge and 6 at the top. At column 90 the line has risen 54 of 60 pixels, to row 6, and
    // row 10 is under it.
    EXPECT_TRUE(Dark(own.At(90, 10)));  // up to the top-right corner
    EXPECT_TRUE(Background(own.At(10, 40)));
    EXPECT_TRUE(Dark(own.At(3, 58)));
    OffscreenCanvas& bounded = DrawPlot("plot(Width,0,12)", parent, 100, 60);
    // On a scale of 0 to 12, 2 is a sixth of 60 pixels and puts the line at row 50; 6 is a half
    // and puts it at row 30. Each pair of probes lies on either side of the line.
    EXPECT_TRUE(Dark(bounded.At(5, 55)));  // from a sixth of the height
    EXPECT_TRUE(Background(bounded.At(5, 45)));
    EXPECT_TRUE(Dark(bounded.At(95, 35)));  // to half of it
    EXPECT_TRUE(Background(bounded.At(95, 25)));
}

TEST_F(Plots, AreaPlotsNeedTwoValuesAndBarGraphsOne) {
    Node* one = WithChildren("One", {1});
    one->Set("PlotColor", "#000000");
    struct Case {
        char const* pattern;
        bool filled;
    };
    Case const cases[] = {
        {"plot(1)", false}, {"bargraph(1)", false}, {"bargraph(1,0,1)", true}, {"bar(1)", false}};
    // A lone value makes no area, and without bounds it is both ends of its own scale. With 0 and
    // 1 given, the bar fills the whole height. The bar pattern is no plot, so just the background
    // appears.
    for (Case const& c : cases) {
        OffscreenCanvas& drawn = DrawPlot(c.pattern, one, 40, 40);
        EXPECT_EQ(Dark(drawn.At(20, 20)), c.filled) << c.pattern;
        EXPECT_TRUE(drawn.Painted(20, 20)) << c.pattern;  // the background at least
    }
    OffscreenCanvas& flat = DrawPlot("plot(1)", one, 40, 2);
    // Two pixels of height are too few: not even the background is drawn.
    EXPECT_FALSE(flat.Painted(20, 1));
}

TEST_F(Plots, ScatterPlotsMarkEachChildAndShadeBelowTheLine) {
    Node* parent = Make("Parent");
    parent->Set("PlotColor", "#000000");
    for (auto [x, y] : {std::pair{0, 0}, {10, 20}, {5, 10}}) {
        Node* child = Make("child", parent);
        child->SetDouble("Width", x);
        child->SetDouble("Height", y);
    }
    // The points are not given in order of x, but all lie on the diagonal from the bottom left to
    // the top right corner. Column 50, row 80 is under it and column 20, row 10 above it.
    OffscreenCanvas& drawn = DrawPlot("xyplot(Width,Height)", parent, 100, 100);
    EXPECT_TRUE(Dark(drawn.At(99, 1)));   // the square of (10, 20)
    EXPECT_TRUE(Dark(drawn.At(50, 50)));  // of (5, 10)
    EXPECT_FALSE(Dark(drawn.At(50, 80)));
    EXPECT_NE(drawn.At(50, 80), drawn.At(20, 10));  // shaded below the line only
}

TEST_F(Plots, APieWithoutATotalIsOneDarkWedgeOfTheNotesOwnValue) {
    Node* zero = WithChildren("Zero", {0, 0});
    zero->SetDouble("Width", 50);
    Node* childless = Make("Childless");
    // When the children give no total, the note's own value is taken out of 100: 50 fills half of
    // the disc.
    for (auto [note, pattern] : {std::pair{zero, "pie(Width)"}, {childless, "pie(50)"}}) {
        OffscreenCanvas& drawn = DrawPlot(pattern, note, 100, 100);
        EXPECT_TRUE(Dark(drawn.At(50, 20))) << pattern;  // the upper half disc
        EXPECT_TRUE(Background(drawn.At(50, 80))) << pattern;
    }
}

TEST_F(Plots, PieSegmentsRunFromTheirDirectionsStartInTheListsColours) {
    Node* parent = WithChildren("Parent", {1, 1});
    parent->Set("PlotColorList", "red");  // one colour: black and white instead
    OffscreenCanvas& anticlockwise = DrawPlot("pie(Width)", parent, 100, 100);
    // Two equal values make two half discs: right and left here, upper and lower once Direction is
    // set.
    EXPECT_TRUE(Dark(anticlockwise.At(80, 50)));  // the first segment starts at the top
    EXPECT_GT(anticlockwise.At(20, 50).red, 200);
    parent->SetBoolean("Direction", true);
    OffscreenCanvas& clockwise = DrawPlot("pie(Width)", parent, 100, 100);
    EXPECT_TRUE(Dark(clockwise.At(50, 20)));  // from angle 0 upwards
    EXPECT_GT(clockwise.At(50, 80).red, 200);
}

TEST_F(Plots, WidePiesHaveALegendAndNarrowerOnesLabels) {
    Node* parent = WithChildren("Parent", {1, 3});
    parent->Set("PlotColorList", "#ff0000;#0000ff");
    OffscreenCanvas& wide = DrawPlot("pie(Width)", parent, 200, 100);
    EXPECT_GT(wide.At(50, 50).alpha, 200);  // the pie at the left
    EXPECT_GT(wide.At(114, 43).red, 200);   // the first swatch of the legend
    EXPECT_GT(wide.At(114, 59).blue, 200);  // the second below it
    OffscreenCanvas& narrow = DrawPlot("pie(Width)", parent, 140, 100);
    // The pie's centre moves to column 70, and at a height of 100 its radius is at most 50, so
    // column 10 is outside it.
    EXPECT_TRUE(Background(narrow.At(10, 50)));  // the pie in the middle
    EXPECT_GT(narrow.At(70, 50).alpha, 200);
    EXPECT_TRUE(Background(narrow.At(130, 43)));
}

TEST_F(Plots, TheSampleOutlinesItsBoundsAndDrawsThePlotOfItsNote) {
    Node* parent = WithChildren("Parent", {1});
    parent->Set("PlotColor", "#000000");
    SamplePlot sample;
    int displays = 0;
    sample.setNeedsDisplay([&displays] { ++displays; });
    OffscreenCanvas empty(40, 40);
    sample.drawRect(empty.dc(), SRect(0, 0, 40, 40));
    EXPECT_TRUE(empty.Painted(0, 20));
    EXPECT_FALSE(empty.Painted(20, 20));
    sample.show("bargraph(1,0,1)", parent);
    // One request in all: show asked for it, and the drawing before it asked for none.
    EXPECT_EQ(displays, 1);
    EXPECT_EQ(sample.node(), parent);
    OffscreenCanvas drawn(40, 40);
    sample.drawRect(drawn.dc(), SRect(0, 0, 40, 40));
    EXPECT_TRUE(Dark(drawn.At(20, 20)));
}

}  // namespace
}  // namespace weft
