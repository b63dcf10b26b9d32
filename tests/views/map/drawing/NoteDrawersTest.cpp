/*
 * Checks the small things drawn on a map note (badges, icons, dog ears, resize handles, child
 * tables) and the helper that works out shadows and blur. Many tests make a note with the
 * fixture's Make, wrap it in a layout record, draw into a fresh offscreen canvas and probe its
 * pixels; others compare returned values such as a colour or a size. A canvas keeps what was drawn
 * on it, so states that must be told apart get canvases of their own. Notes are changed in place
 * from step to step, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/graphics/PNGBadge.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/time/STime.h"
#include "model/expressions/StNoSideEffects.h"
#include "tests/foundation/graphics/CanvasProbes.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/ChildTable.h"
#include "views/map/drawing/KlxBadgeScribe.h"
#include "views/map/drawing/KlxDogEar.h"
#include "views/map/drawing/KlxIconScribe.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapItemShadow.h"
#include "views/map/drawing/ResizeHandleScribe.h"

namespace weft {
namespace {

namespace fs = std::filesystem;
using test::OffscreenCanvas;

// A record whose selection the test decides.
class Record : public LayoutInfo {
public:
    explicit Record(Node const* note, bool selected = false) : LayoutInfo(note), selected_(selected) {}
    bool IsSelected() const override { return selected_; }

private:
    bool selected_;
};

using NoteDrawers = test::DrawingNotes;

// Whether anything is painted in the area, right and bottom excluded.
bool AnyPainted(OffscreenCanvas const& canvas, int left, int top, int right, int bottom) {
    return test::AnyDiffer(canvas, left, top, right, bottom, test::kClear);
}

TEST_F(NoteDrawers, ShortBadgeNamesWithoutAPictureAreDrawnAsTextLongerOnesNotAtAll) {
    Record record(Make("Note"));
    struct Case {
        std::string badge;
        bool drawn;
    } const cases[] = {{"ab", true}, {"abcd", true}, {"abcde", false}, {"../x", true}};
    // A file "x" beside the working folder: the document's name must not reach it.
    fs::path const root = fs::temp_directory_path() / ("badges-" + std::to_string(::getpid()));
    // The process id in the root's name keeps two test runs at the same time from sharing, and
    // then removing, one folder.
    fs::create_directories(root / "work");
    std::ofstream(root / "x") << "not a picture";
    fs::path const was = fs::current_path();
    // From inside work, the relative name ../x leads to the file just written, so a lookup that
    // followed it would find something there. The working folder belongs to the whole process,
    // hence the copy of the old one in was.
    fs::current_path(root / "work");
    for (Case const& c : cases) {
        OffscreenCanvas canvas(40, 40);
        KlxBadgeScribe(c.badge, SRect(0, 0, 20, 20)).draw(canvas.dc(), &record, false);
        EXPECT_EQ(AnyPainted(canvas, 0, 0, 40, 40), c.drawn) << c.badge;
    }
    // A name that would leave the badge folders names no file: it is drawn as its text.
    EXPECT_FALSE(PNGBadge::Get("../x")->IsValid());
    // Step out of the tree before removing it, or the process would be left in a folder that no
    // longer exists. A failed EXPECT does not end the test, so this is reached after one too.
    fs::current_path(was);
    fs::remove_all(root);
}

TEST_F(NoteDrawers, TheAddBadgeWidgetIsSixteenSquareAtTheBottomOfASelectedNoteOnly) {
    Node* note = Make("Note");
    for (bool selected : {true, false}) {
        Record record(note, selected);
        OffscreenCanvas canvas(40, 60);
        KlxBadgeScribe("", SRect(0, 0, 30, 50)).draw(canvas.dc(), &record, false);
        EXPECT_EQ(AnyPainted(canvas, 0, 0, 40, 60), selected);
        if (!selected) continue;
        // Square at the bottom (top 20), inset to 16 × 16 from x 7 to 23, its oval and plus
        // inset by 3 more.
        EXPECT_FALSE(AnyPainted(canvas, 0, 0, 40, 27));
        // 16 centred in 30 gives x 7 to 23, and 3 more on each side gives 10 to 20. The clear
        // margins end at 9 and start again at 22, which leaves some room for the width of the
        // stroke.
        EXPECT_FALSE(AnyPainted(canvas, 0, 0, 9, 60));
        EXPECT_FALSE(AnyPainted(canvas, 22, 0, 40, 60));
        EXPECT_TRUE(AnyPainted(canvas, 14, 28, 16, 44));  // the plus's vertical stroke
    }
}

TEST_F(NoteDrawers, AnIconYellowsWithTheAgeOfItsNote) {
    Node* note = Make("Note");
    double const day = 24 * 60 * 60;
    struct Case {
        double daysAgo;
        PColor expected;
    } const cases[] = {{0, PColor(57344, 57344, 65535)},
                       {1, PColor(65535, 65535, 65535)},
                       {10, PColor(65535, 65535, 57343)},
                       {30 * 365.25, PColor(65535, 65535, 32767)},
                       {-3, PColor(57344, 57344, 65535)}};
    for (Case const& c : cases) {
        // The extra minute puts the age just past the whole day. For -3 the sign turns round and
        // the time lies almost three days ahead; a future time is coloured like a brand-new one.
        note->SetTime("Modified", STime().AddSeconds(-c.daysAgo * day - 60));
        EXPECT_EQ(KlxIconScribe::yellowed(note), c.expected) << c.daysAgo;
    }
}

TEST_F(NoteDrawers, AnIconShowsMoreTextLinesForLongerText) {
    Node* note = Make("Note");
    // The last dark row of the page's middle column between its rule and its bottom edge.
    auto lastLine = [&](std::string const& text) {
        note->Set("Text", text);
        OffscreenCanvas canvas(40, 60);
        KlxIconScribe().draw(canvas.dc(), note, SRect(0, 0, 40, 60));
        int last = -1;
        // An unpainted pixel can also have a red of 0, hence the alpha check. The lowest red
        // expected of yellowed above, 57344 of 65535, is about 223 of 255, so a limit of 200 does
        // not take a page in that tint for a line.
        for (int y = 16; y < 45; ++y)
            if (canvas.At(20, y).alpha > 0 && canvas.At(20, y).red < 200) last = y;
        return last;
    };
    // Tries both sides of each limit: 7 characters give no line, 8 and 63 give one, and 64 gives a
    // second, two pixels below the first.
    int const none = lastLine(std::string(7, 'x'));
    int const one = lastLine(std::string(8, 'x'));
    int const two = lastLine(std::string(64, 'x'));
    EXPECT_EQ(none, -1);
    EXPECT_GT(one, 0);
    EXPECT_EQ(lastLine(std::string(63, 'x')), one);
    EXPECT_EQ(two, one + 2);
}

// The side is a quarter of the scale, at most 24, and 0 below a scale of 12: 32 gives 8, 96 and
// 400 both give 24, and 11.9 gives 0 rather than 2.975.
TEST_F(NoteDrawers, TheDogEarGrowsWithTheScaleUpToTwentyFour) {
    struct Case {
        double scale, side;
    } const cases[] = {{8, 0}, {11.9, 0}, {12, 3}, {32, 8}, {96, 24}, {400, 24}};
    for (Case const& c : cases) EXPECT_EQ(KlxDogEar::CornerSize(c.scale), c.side) << c.scale;
}

TEST_F(NoteDrawers, OnlyARectangularVisibleNoteWithTextGetsADogEar) {
    Node* note = Make("Note");
    note->Set("Text", "some words");
    auto drawn = [&] {
        // A new record and canvas for each call, so nothing worked out for the note's earlier
        // state is carried over.
        Record record(note);
        OffscreenCanvas canvas(100, 100);
        KlxDogEar ear;
        ear.setDc(canvas.dc());
        ear.setBounds(SRect(0, 0, 100, 100));
        ear.setColor(PColor::Black());
        ear.draw(&record);
        return AnyPainted(canvas, 0, 0, 100, 100);
    };
    EXPECT_TRUE(drawn());
    note->Set("Color", "transparent");
    EXPECT_FALSE(drawn());
    // Each attribute is put back before the next is changed, so that one condition at a time
    // explains the missing ear.
    note->Remove("Color");
    note->Set("Shape", "oval");
    EXPECT_FALSE(drawn());
    note->Remove("Shape");
    note->Set("Text", "");
    EXPECT_FALSE(drawn());
}

TEST_F(NoteDrawers, AResizeHandleIsABoxInsetByTwo) {
    Record record(Make("Note"));
    for (bool active : {false, true}) {
        OffscreenCanvas canvas(20, 20);
        ResizeHandleScribe(canvas.dc(), &record, false).DrawResizeHandle(1, SRect(5, 5, 15, 15), active);
        // The box from 5 to 15, inset by 2, covers 7 to 13. The strips checked end at 6 and begin
        // at 14, one pixel clear of it, for an active handle as for an inactive one.
        EXPECT_FALSE(AnyPainted(canvas, 0, 0, 20, 6)) << active;
        EXPECT_FALSE(AnyPainted(canvas, 0, 0, 6, 20)) << active;
        EXPECT_FALSE(AnyPainted(canvas, 14, 0, 20, 20)) << active;
        EXPECT_FALSE(AnyPainted(canvas, 0, 14, 20, 20)) << active;
        EXPECT_TRUE(canvas.Painted(10, 10)) << active;
    }
}

TEST_F(NoteDrawers, AnItemCastsItsShadowOnlyWhenVisibleAndAsked) {
    Node* note = Make("Note");
    note->Set("Shadow", "true");
    note->SetDouble("ShadowDistance", 4);
    note->SetDouble("ShadowBlur", 3);
    MapDrawingPolicy map;
    NoDrawingPolicy none;
    MapItemShadow helper;
    SRect const body(0, 0, 100, 60);
    Record record(note);
    // No value means that no shadow applies: the policy draws none or there is no record. A shadow
    // that is merely hidden, as further down, is a value with an opacity of 0.
    EXPECT_FALSE(helper.withShadow(none, &record, body).has_value());
    EXPECT_FALSE(helper.withShadow(map, nullptr, body).has_value());
    auto shadow = helper.withShadow(map, &record, body);
    ASSERT_TRUE(shadow.has_value());
    EXPECT_EQ(shadow->offset.x, 4);
    EXPECT_EQ(shadow->offset.y, 4);
    EXPECT_EQ(shadow->radius, 3);
    EXPECT_EQ(shadow->opacity, 0.5);
    record.SetNeighborhood(false);
    EXPECT_EQ(helper.withShadow(map, &record, body)->opacity, 0);
    // Back to true, so the zero opacity that follows comes from the transparent colour alone.
    record.SetNeighborhood(true);
    note->Set("Color", "transparent");
    EXPECT_EQ(helper.withShadow(map, &record, body)->opacity, 0);
}

TEST_F(NoteDrawers, ABlurredTitleLosesItsBlurWhenSelectedAndRegainsIt) {
    Node* note = Make("Note");
    note->Set("BorderBevel", "blur");
    note->SetDouble("Border", 2);
    Record record(note);
    MapItemShadow helper;
    // The helper remembers its last state and returns a number when that changes: 6 here, then
    // nothing for the same state, then 0 to take the blur off. Each call depends on the ones
    // before it.
    EXPECT_EQ(helper.updateFilters(&record, false), 2 * 6 * 32 / 64.0);
    EXPECT_EQ(helper.updateFilters(&record, false), std::nullopt);
    EXPECT_EQ(helper.updateFilters(&record, true), 0.0);
    EXPECT_FALSE(helper.blurred());
    EXPECT_TRUE(helper.updateFilters(&record, false).has_value());
    note->Set("BorderBevel", "raised");
    EXPECT_EQ(helper.updateFilters(&record, true), std::nullopt);
}

class ChildTables : public test::DrawingNotes {
protected:
    // Makes the children in the order given, which is the order of the table's rows. An empty
    // heading leaves TableHeading unset.
    Node* Parent(std::initializer_list<std::string> names, std::string const& heading = "") {
        Node* parent = Make("Parent");
        parent->Set("TableExpression", "$Name");
        if (!heading.empty()) parent->Set("TableHeading", heading);
        for (auto const& name : names) Make(name, parent);
        return parent;
    }
    static constexpr int kSize = 12;  // rows 14 high
};

TEST_F(ChildTables, WithoutAHeadingRowsStartAtTheTopAndNoLineIsDrawn) {
    Node* parent = Parent({"one", "two"});
    OffscreenCanvas canvas(100, 100);
    auto style = PStyle::Helvetica(kSize);
    ChildTable table(canvas.dc(), SRect(0, 10, 100, 100), kSize, style.get());
    table.For(parent);
    EXPECT_EQ(table.RowBounds(0).Top(), 10);
    EXPECT_EQ(table.RowBounds(1).Top(), 24);
    table.Draw();
    EXPECT_TRUE(AnyPainted(canvas, 0, 10, 100, 24));
    // No line across the table under the first row.
    EXPECT_FALSE(canvas.Painted(95, 24));

    ChildTable headed(canvas.dc(), SRect(0, 10, 100, 100), kSize, style.get());
    headed.For(Parent({"one"}, "Heading"));
    EXPECT_EQ(headed.RowBounds(0).Top(), 10 + 14 + 4);
}

TEST_F(ChildTables, ADashRowIsALineAndRowsBelowTheFrameAreNotDrawn) {
    Node* parent = Parent({"-", "two", "three", "four"}, "Heading");
    OffscreenCanvas canvas(100, 60);
    auto style = PStyle::Helvetica(kSize);
    ChildTable table(canvas.dc(), SRect(0, 0, 100, 60), kSize, style.get());
    table.For(parent);
    table.Draw();
    // The heading line at 14, the dash row's line at 18 + 7 across the whole width.
    EXPECT_TRUE(canvas.Painted(95, 14) || canvas.Painted(95, 13));
    // A thin line may land on either side of its coordinate, so both pixel rows are accepted.
    // Column 95 is well to the right of the short row texts, which keeps them from passing for the
    // line.
    EXPECT_TRUE(canvas.Painted(95, 25) || canvas.Painted(95, 24));
    EXPECT_TRUE(table.RowBounds(2).IsEmpty() == false);  // starts at 46, clipped
    EXPECT_TRUE(table.RowBounds(3).IsEmpty());           // would start at 60
    // Rows start at 18, 32, 46 and 60. The last would begin at the bottom of the frame, so three
    // are counted, the dash row among them.
    EXPECT_EQ(table.VisibleRows(), 3);
}

TEST_F(ChildTables, DrawingATableRunsItsExpressionWithoutSideEffects) {
    Node* parent = Parent({"one"});
    // Run for real, this action would set the child's Width to 9.
    parent->Set("TableExpression", "action(\"$Width=9\")");
    parent->Son()->SetDouble("Width", 2);
    OffscreenCanvas canvas(100, 60);
    ChildTable table(canvas.dc(), SRect(0, 0, 100, 60), kSize, nullptr);
    table.For(parent);
    table.Draw();
    EXPECT_EQ(parent->Son()->GetDouble("Width"), 2);
    // The guard must also be lifted once drawing ends, or later evaluations would still be held
    // back.
    EXPECT_FALSE(StNoSideEffects::Active());
}

}  // namespace
}  // namespace weft
