/*
 * Checks how a timeline turns dates into places and places back into dates, how a pass sorts notes
 * into bands and stacks them, and how drags write dates and bands back. The mapping tests work on
 * a bare TimelineInfo with its own LayoutMap, and the band tests fill their own TimelineBandList.
 * The remaining tests build notes under a container, run the policy over a fake view and read the
 * records and band ends it leaves behind. The order is to set attributes first, then run a pass,
 * then read, because a pass works from the dates as it finds them. CheckedMeasurement recomputes
 * placements by a slow walk, so that the real measurement can be compared with it note by note.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/nodes/NodeMaker.h"
#include "tests/support/TestSupport.h"
#include "tests/views/timeline/TimelineFixture.h"
#include "views/framework/LayoutMap.h"
#include "views/timeline/TimelineBandInfo.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace weft {
namespace {

using test::TimelineTest;

// Dates that went through a position in points come back as rounded doubles, so instants less than
// a millisecond apart count as equal.
bool SameInstant(STime const& a, STime const& b) {
    return std::abs(a.SecondsSince(b)) < 0.001;
}

// The record of 1 to 11 January 2020 over 1000 points from x 400, with the default areas.
class TimelineMappingTest : public TimelineTest {
protected:
    // Ten days over 1000 points give 100 points a day, the scale behind the x values in these
    // tests: 6 January is five days in, at 400 + 500 = 900.
    TimelineMappingTest() {
        info.Initialize();
        info.SetFirst(Day(1));
        info.SetLast(Day(11));
        info.SetStartAttribute("StartDate");
        info.SetEndAttribute("EndDate");
    }
    // The record goes into the fixture's own map and no pass runs, so what the tests read comes
    // from info's arithmetic alone.
    LayoutInfo* RecordOf(Node* note) { return layout.CreateFor(note); }

    LayoutMap layout;
    TimelineInfo info;
};

TEST_F(TimelineMappingTest, InitializeGivesAFreshRecordAThousandPointsAndKeepsAnyOtherWidth) {
    TimelineInfo fresh;
    fresh.Initialize();
    EXPECT_EQ(1000, fresh.Width());
    // A second Initialize must not put the width back to 1000, or a width already chosen for the
    // view would be lost.
    fresh.SetWidth(640);
    fresh.Initialize();
    EXPECT_EQ(640, fresh.Width());
    EXPECT_EQ(200, fresh.XOutOfRange());
    EXPECT_EQ(400, fresh.XStart());
}

TEST_F(TimelineMappingTest, ADatedNoteSitsAtItsDateAndDateForGivesThatDateBack) {
    LayoutInfo* record = RecordOf(Dated("sixth", Day(6)));
    EXPECT_DOUBLE_EQ(900, info.XPosition(record));
    EXPECT_TRUE(SameInstant(Day(6), info.DateFor(900)));
    EXPECT_TRUE(SameInstant(Day(1), info.DateFor(400)));
    // Left of the dated area is its left edge.
    EXPECT_TRUE(SameInstant(Day(1), info.DateFor(12)));
    // With no width a position stands for no date, so the answer is Never instead of the result of
    // a division by zero.
    info.SetWidth(0);
    EXPECT_TRUE(info.DateFor(900).IsNever());
}

// At 100 points a day, a note from 30 December to 3 January is cut off at the first date: x 400
// and a span of two days, 200 points. A note without an end has span 0 but still gets 150 points
// of width. Notes without a start sit 10 points into the undated area, and notes wholly outside
// the range sit 10 points into theirs, at 200 + 10. Both of those kinds get a width of 200.
TEST_F(TimelineMappingTest, PlacesAndWidthsFollowTheKindOfNote) {
    struct Case {
        char const* name;
        STime start;
        STime end;
        double x;
        double span;
        double width;
        bool outOfRange;
    } const cases[] = {
        {"overlaps the first date", Day(30, 12, 2019), Day(3), 400, 200, 200, false},
        {"no end", Day(3), STime::Never(), 600, 0, 150, false},
        {"no start", STime::Never(), Day(3), 10, 0, 200, false},
        {"after the range", Day(20), STime::Never(), 210, 0, 200, true},
        {"before the range", Day(1, 12, 2019), Day(5, 12, 2019), 210, 0, 200, true},
        {"a long span", Day(2), Day(8), 500, 600, 600, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutInfo* record = RecordOf(Dated(c.name, c.start, c.end));
        EXPECT_DOUBLE_EQ(c.x, info.XPosition(record));
        EXPECT_DOUBLE_EQ(c.span, info.XEnd(record));
        EXPECT_DOUBLE_EQ(c.width, info.Width(record));
        // A missing start date is not the same as being out of range: the note without a start
        // expects false here although it lies outside the dated area too.
        EXPECT_EQ(c.outOfRange, info.IsOutOfRange(record));
    }
}

// A range of no length would otherwise divide by zero. With one as the divisor, a note on that
// date lands on the left edge of the dated area, and its span stays 0.
TEST_F(TimelineMappingTest, EqualFirstAndLastDatesDivideByOne) {
    info.SetLast(Day(1));
    LayoutInfo* record = RecordOf(Dated("same", Day(1), Day(1)));
    EXPECT_DOUBLE_EQ(400, info.XPosition(record));
    EXPECT_EQ(0, info.XEnd(record));
}

// The opacity is a percentage, so 40 becomes an alpha of 0.4. Passing null brings the alpha to
// 0.25 instead of keeping the last container's value, while the font keeps its size of 18.
TEST_F(TimelineMappingTest, SettingsComeFromTheContainerAndWithoutOneTheFontStays) {
    container->SetLong("TimelineBandLabelOpacity", 40);
    info.For(container);
    EXPECT_DOUBLE_EQ(0.4, info.BandLabelColor().Alpha());
    EXPECT_EQ(18, info.GetFont().GetSize());
    info.For(nullptr);
    EXPECT_DOUBLE_EQ(0.25, info.BandLabelColor().Alpha());
    EXPECT_EQ(18, info.GetFont().GetSize());
}

// Range and areas.

TEST_F(TimelineTest, TheContainersStartAndEndAreShownExactly) {
    container->SetTime("TimelineStart", Day(1, 3));
    container->SetTime("TimelineEnd", Day(31, 3));
    Dated("early", Day(1));
    Pass();
    EXPECT_TRUE(SameInstant(Day(1, 3), Timeline().First()));
    EXPECT_TRUE(SameInstant(Day(31, 3), Timeline().Last()));
}

// The notes run from 1 to 21 January, as the end date of the second counts as well as its start. A
// tenth of those 20 days, two days, is added after the last date, giving the 23rd; the first date
// is not moved.
TEST_F(TimelineTest, WithoutSettingsTheRangeRunsOverTheNotesWithATenthMore) {
    Dated("first", Day(1));
    Dated("second", Day(11), Day(21));
    Pass();
    EXPECT_TRUE(SameInstant(Day(1), Timeline().First()));
    EXPECT_TRUE(SameInstant(Day(23), Timeline().Last()));
}

// A pass reads each note's dates once, for its range, its areas and its bands alike: the next
// pass reads them again.
TEST_F(TimelineTest, APassTakesTheDatesAsTheyAreWhenItRuns) {
    // In the first pass the range is 1 to 11 January, and a tenth of ten days makes the last date
    // the 12th. After the changes it is 5 to 25 January, and a tenth of twenty days makes it the
    // 27th. A date remembered from the earlier pass would show in either end of the range.
    Node* first = Dated("first", Day(1));
    Node* second = Dated("second", Day(11), STime::Never(), 2);
    Pass();
    EXPECT_TRUE(SameInstant(Day(12), Timeline().Last()));
    EXPECT_EQ(0, Timeline().XOutOfRange());
    first->SetTime("StartDate", Day(5));
    second->SetTime("EndDate", Day(25));
    Node* undated = Dated("undated", STime::Never());
    // The band is set to 2, the same as the second note's, so the last check shows that a missing
    // date outweighs the band number.
    undated->SetLong("TimelineBand", 2);
    Pass();
    EXPECT_TRUE(SameInstant(Day(5), Timeline().First()));
    EXPECT_TRUE(SameInstant(Day(27), Timeline().Last())) << "the end date read in this pass, a tenth more";
    EXPECT_EQ(200, Timeline().XOutOfRange()) << "the undated note opens its area";
    EXPECT_EQ(200, Timeline().XStart()) << "no note lies out of range";
    EXPECT_LT(Record(undated)->Frame().Top(), Record(second)->Frame().Top()) << "undated in the first band";
}

// The same when no note of the document had ever held a date or been a separator before: the
// first date given moves its note out of the undated area, and a note made a separator leaves.
TEST_F(TimelineTest, AFirstDateOrSeparatorGivenAfterAPassIsReadByTheNext) {
    Node* first = Make("first", container);
    Node* second = Make("second", container);
    Pass();
    // Item type -1 marks a note without a date. Once it has a start date the next pass makes it 1
    // and moves it to the x that its date maps to.
    EXPECT_EQ(-1, Record(first)->TimelineItemType());
    first->SetTime("StartDate", Day(4));
    Pass();
    EXPECT_EQ(1, Record(first)->TimelineItemType());
    EXPECT_DOUBLE_EQ(Timeline().XPosition(Record(first)), Record(first)->TimelineX());
    EXPECT_GE(Record(first)->TimelineX(), Timeline().XStart());
    EXPECT_EQ(NodeVector(NodeVector::Sequence{first, second}), policy->Tracker().NodesInTimeline());
    // A separator is left out of the timeline altogether, whereas an undated note still belongs to
    // it: second was in the list a moment ago without a date.
    second->SetBoolean("Separator", true);
    Pass();
    EXPECT_EQ(NodeVector(first), policy->Tracker().NodesInTimeline());
}

// One date gives a range of no length, and a tenth of nothing would add nothing. Seven days are
// added on both sides instead: the 10th gives the 3rd to the 17th.
TEST_F(TimelineTest, ASingleDatedNoteGetsAWeekEitherSide) {
    Dated("alone", Day(10));
    Pass();
    EXPECT_TRUE(SameInstant(Day(3), Timeline().First()));
    EXPECT_TRUE(SameInstant(Day(17), Timeline().Last()));
}

// An area takes 200 points when it has a note and none when it is empty. The undated area comes
// first, so undated notes push the out of range area to 200, and the dated area starts after
// whichever of the two are open: 0, 200 or 400.
TEST_F(TimelineTest, TheDatedAreaStartsRightOfTheAreasThatHaveNotes) {
    struct Case {
        bool undated;
        bool outOfRange;
        double xOutOfRange;
        double xStart;
    } const cases[] = {
        {false, false, 0, 0}, {true, false, 200, 200}, {false, true, 0, 200}, {true, true, 200, 400}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.undated << c.outOfRange);
        // Each case gets a fresh container, since notes left from the case before would keep their
        // areas open. Dated uses the container by default, so replacing it here redirects the
        // calls below.
        container = Make("case");
        container->SetTime("TimelineStart", Day(1, 3));
        container->SetTime("TimelineEnd", Day(31, 3));
        Dated("in range", Day(5, 3));
        // A span over the first date is in range and opens no area.
        Dated("overlapping", Day(20, 2), Day(2, 3));
        if (c.undated) Dated("undated", STime::Never());
        if (c.outOfRange) Dated("early", Day(1));
        Pass();
        EXPECT_EQ(c.xOutOfRange, Timeline().XOutOfRange());
        EXPECT_EQ(c.xStart, Timeline().XStart());
    }
}

// Bands.

class TimelineBandsTest : public TimelineTest {
protected:
    // The pass comes first so that the policy has been prepared with the view and container before
    // a measurement is built on it. The list under test is the fixture's own, separate from the
    // bands the policy made in that pass.
    TimelineBandsTest() {
        Pass();
        bands.ForMeasurement(std::make_shared<TimelineLayoutMeasurement>(policy.get()));
    }
    // A note of the band whose dated box ends at the bottom.
    Node* Placed(int band, double bottom) {
        // The frame is set by hand, 150 by 40 with its lower edge at the given bottom, so a test
        // decides exactly where a band's lowest note ends. Item type 1 makes it count as dated;
        // with -1 it would be passed over when the band's bottom is sought.
        Node* note = Dated("placed", Day(2));
        LayoutInfo* record = view->layout.CreateFor(note);
        record->SetFrame(SRect(0, bottom - 40, 150, bottom));
        record->SetTimelineItemType(1);
        bands.Add(band, note);
        return note;
    }
    // The number must belong to a band that was already added to the list, as the result is read
    // through the pointer found here.
    TimelineBand const& Band(int number) {
        TimelineBand const* found = nullptr;
        bands.Apply([&](TimelineBand const& band) {
            if (band.ID() == number) found = &band;
        });
        return *found;
    }

    TimelineBandList bands;
};

// Band 0 ends at 110, 20 below its note's bottom at 90, and band 1 places its notes from 138, 28
// below that. The same 20 below the second note would end band 1 at 150, only 40 high, so the
// least height of fifty applies and it ends at 160.
TEST_F(TimelineBandsTest, BandsStartBelowTheLowestNoteAboveThemAndAreAtLeastFiftyHigh) {
    Placed(0, 90);
    Placed(1, 130);
    EXPECT_EQ(38, bands.TopOfBand(Band(0)));
    EXPECT_EQ(138, bands.TopOfBand(Band(1)));
    EXPECT_EQ(110, bands.BottomOfBand(Band(0)));
    EXPECT_EQ(160, bands.BottomOfBand(Band(1)));
    EXPECT_EQ(160, bands.Bottom());
    // A band's end belongs to the band after it: 109 is still band 0 and 110 is band 1. From 160,
    // the end of the last band, the answer is 2, the number a new band would get.
    struct Case {
        double y;
        int band;
    } const cases[] = {{0, 0}, {109, 0}, {110, 1}, {159, 1}, {160, 2}};
    for (Case const& c : cases) EXPECT_EQ(c.band, bands.BandFor(c.y)) << c.y;
}

// Undated notes give no bottom, so the band falls back on its least height: 28 of top margin and
// 50 make 78. The loop adds bands 1 to 5, which makes six with band 0; the margin is then 0 and
// the first band's notes start at 10 instead of 38.
TEST_F(TimelineBandsTest, ABandOfUndatedNotesCountsAsEmptyAndSixBandsDropTheTopMargin) {
    Node* undated = Dated("undated", STime::Never());
    view->layout.CreateFor(undated)->SetTimelineItemType(-1);
    bands.Add(0, undated);
    EXPECT_EQ(0, bands.BottomOf(Band(0).Nodes()));
    EXPECT_EQ(78, bands.BottomOfBand(Band(0)));
    for (int band = 1; band < 6; ++band) Placed(band, 100 * band);
    EXPECT_EQ(0, bands.TopMargin());
    EXPECT_EQ(10, bands.TopOfBand(Band(0)));
}

// The fixture's own list is still empty here, although the policy has run a pass. With a bottom of
// 0, any y below it asks for a new band, and the number given is 1, not 0.
TEST_F(TimelineBandsTest, WithoutBandsANewBandIsTheFirst) {
    EXPECT_EQ(1, bands.BandFor(500));
    EXPECT_EQ(0, bands.Bottom());
}

// The undated note asks for band 1 and the negative one for -2, and both land in the first band,
// in outline order. The second band then holds the one note that is dated and has a number of 1.
TEST_F(TimelineTest, NotesGoToTheirBandsAndUndatedOrNegativeOnesToTheFirst) {
    Node* second = Dated("second band", Day(2), STime::Never(), 1);
    Node* undated = Dated("undated", STime::Never(), STime::Never(), 1);
    Node* negative = Dated("negative", Day(3), STime::Never(), -2);
    Pass();
    std::vector<std::vector<Node*>> seen;
    policy->Bands().Apply(
        [&](TimelineBand const& band) { seen.emplace_back(band.Nodes().begin(), band.Nodes().end()); });
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ((std::vector<Node*>{undated, negative}), seen[0]);
    EXPECT_EQ((std::vector<Node*>{second}), seen[1]);
    EXPECT_EQ(2u, Timeline().BandEnds().size());
}

// A pass places each band from where the bands above it end and records where each ends, as the
// bands tell once the pass is over: bands of several heights, a band of notes out of range that
// lies in no part of the timeline, and enough bands to drop the top margin.
TEST_F(TimelineTest, APassPlacesAndEndsEachBandWhereTheBandsSayAfterwards) {
    struct Case {
        char const* name;
        // How many notes of one period each band holds; a negative count, notes out of range.
        std::vector<int> bands;
    } const cases[] = {
        {"one band", {3}},
        {"bands of several heights", {1, 4, 2}},
        {"a band out of range between others", {2, -2, 3}},
        {"seven bands", {1, 2, 1, 3, 1, 1, 2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Make(c.name);
        view->parent = parent;
        // A fixed range keeps the notes of 1990 outside it. Were the range taken from the notes,
        // it would stretch back to them and the negative counts would test nothing.
        NodeFacade(parent).SetTime("TimelineStart", Day(1));
        NodeFacade(parent).SetTime("TimelineEnd", Day(28));
        std::vector<Node*> firsts;
        for (std::size_t band = 0; band < c.bands.size(); ++band) {
            int const count = c.bands[band];
            // The notes of one band share a single hour, so they must stack and make the band as
            // high as its count asks. A negative count puts them in 1990, out of range.
            STime const day = count < 0 ? Day(1, 1, 1990) : Day(2 + static_cast<int>(band));
            for (int i = 0; i < std::abs(count); ++i) {
                Node* note = Dated("n", day, day.AddSeconds(3600), static_cast<long>(band), parent);
                // One entry is kept for every band, out of range ones too, so that an index into
                // firsts is also a band number below.
                if (i == 0) firsts.push_back(note);
            }
        }
        // Prepare alone is enough here: it places the notes and fills in the band ends, and Layout
        // is not needed for what is compared.
        policy->Prepare(view, view, parent);
        TimelineBandList const& bands = policy->Bands();
        ASSERT_EQ(c.bands.size(), Timeline().BandEnds().size());
        std::size_t index = 0;
        bands.Apply([&](TimelineBand const& band) {
            EXPECT_EQ(bands.BottomOfBand(band), Timeline().BandEnds()[index]) << index;
            if (c.bands[index] > 0) {
                // The first note of a band has nothing above it, so its y is the top of the band
                // itself. Bands of notes out of range are left out of this comparison.
                EXPECT_EQ(bands.TopOfBand(band), Record(firsts[index])->TimelineY()) << index;
            }
            ++index;
        });
    }
}

TEST_F(TimelineTest, AGapInTheBandNumbersIsClosedByRenumbering) {
    Node* first = Dated("first", Day(2));
    Node* third = Dated("third", Day(3), STime::Never(), 3);
    Pass();
    EXPECT_EQ(0, first->GetLong("TimelineBand"));
    // Band numbers without a gap are left alone.
    EXPECT_EQ(3, third->GetLong("TimelineBand"));
}

TEST_F(TimelineTest, ABandPlacesFiveHundredNotesAndSaysSoOnce) {
    test::LogCapture log;
    std::vector<Node*> notes;
    // All the notes have the same date and band, so the limit is met inside a single band: indexes
    // 0 to 499 are placed, and from 500 on the records are not valid.
    for (int i = 0; i < 700; ++i) notes.push_back(Dated("n", Day(2)));
    Pass();
    EXPECT_TRUE(Record(notes[499])->IsValid());
    EXPECT_FALSE(Record(notes[500])->IsValid());
    int said = 0;
    // The comparison adds one for each matching line. Two hundred notes go over the limit, yet the
    // message must come once for the band and not once for each of them.
    for (auto const& line : log.Lines()) said += line.message == "Timeline: too many notes in a band";
    EXPECT_EQ(1, said);
}

// The list is split at the semicolon and the space after it is dropped, so the second label is
// "b". A band past the end of the list has an empty label.
TEST_F(TimelineTest, BandLabelsAreTheEntriesOfTheContainersList) {
    NodeFacade(container).SetString("TimelineBandLabels", "a; b");
    Dated("one", Day(2));
    Pass();
    SFont const font("HelveticaNeue", 11);
    EXPECT_EQ("a", TimelineBandInfo(0, view->layout, SRect(0, 0, 100, 100), font).Label());
    EXPECT_EQ("b", TimelineBandInfo(1, view->layout, SRect(0, 0, 100, 100), font).Label());
    EXPECT_EQ("", TimelineBandInfo(2, view->layout, SRect(0, 0, 100, 100), font).Label());
    SRect const first = TimelineBandInfo(0, view->layout, SRect(0, 0, 100, 100), font).GetRect();
    EXPECT_EQ(0, first.Top());
    // The rectangle stops 10 points short of the band's recorded end, cut to a whole number. A
    // band without an entry in BandEnds, such as number 1 here, has a bottom of 0.
    EXPECT_EQ(static_cast<int>(Timeline().BandEnds()[0] - 10), first.Bottom());
    EXPECT_EQ(600, first.Right());
    EXPECT_EQ(0, TimelineBandInfo(1, view->layout, SRect(0, 0, 100, 100), font).GetRect().Bottom());
}

// Measurement.

TEST_F(TimelineTest, KindsLinkingAndLocksFollowTheNotesDates) {
    // The type depends on the length and not on whether an end date exists: thirty seconds still
    // counts as a point, type 1, while two days make a span, type 0. An undated note is -1 and
    // cannot be linked.
    Node* point = Dated("point", Day(2), Day(2).AddSeconds(30));
    Node* span = Dated("span", Day(2), Day(4));
    Node* undated = Dated("undated", STime::Never());
    Node* readOnly = Dated("read only", Day(3));
    readOnly->SetBoolean("ReadOnly", true);
    Pass();
    EXPECT_EQ(1, Record(point)->TimelineItemType());
    EXPECT_EQ(0, Record(span)->TimelineItemType());
    EXPECT_EQ(-1, Record(undated)->TimelineItemType());
    EXPECT_TRUE(Record(point)->Linkable());
    EXPECT_FALSE(Record(undated)->Linkable());
    EXPECT_TRUE(Record(readOnly)->IsLocked());
    EXPECT_FALSE(Record(span)->IsLocked());
}

// The notes are more than a month apart, so neither pushes the other down and their tops can be
// compared. Both frames are 182 wide, 32 more than the 150 of a note without an end, so a long
// title adds height and not width.
TEST_F(TimelineTest, ATitleWiderThanItsBoxWrapsAndGrowsTheFrame) {
    Node* shortName = Dated("short", Day(2));
    Node* longName = Dated(
        "a title much too long to stand on one line in a box a hundred and fifty points wide", Day(9, 2));
    Pass();
    SRect const one = Record(shortName)->Frame();
    SRect const wrapped = Record(longName)->Frame();
    EXPECT_NEAR(182, one.Width(), 1e-9);
    EXPECT_NEAR(182, wrapped.Width(), 1e-9);
    EXPECT_GT(wrapped.Height(), one.Height() + 10);
    EXPECT_EQ(one.Top(), wrapped.Top());
}

// The first three share the days around the 4th and go below one another in outline order. The
// fourth is weeks later, so it starts at the band's top of 38 like the first. A frame begins 4
// points below its note's TimelineY.
TEST_F(TimelineTest, NotesOfOnePeriodStackInOutlineOrderAndOthersSitAtTheBandsTop) {
    Node* first = Dated("first", Day(2), Day(6));
    Node* second = Dated("second", Day(3), Day(5));
    Node* third = Dated("third", Day(4));
    Node* apart = Dated("apart", Day(30), Day(31));
    Pass();
    EXPECT_EQ(38, Record(first)->TimelineY());
    EXPECT_EQ(38, Record(apart)->TimelineY());
    EXPECT_GT(Record(second)->TimelineY(), Record(first)->TimelineY());
    EXPECT_GT(Record(third)->TimelineY(), Record(second)->TimelineY());
    EXPECT_EQ(Record(first)->TimelineY() + 4, Record(first)->Frame().Top());
}

TEST_F(TimelineTest, ADraggedNoteKeepsItsPlaceWhileTheOthersArePlaced) {
    Node* dragged = Dated("dragged", Day(2));
    Dated("other", Day(3));
    Pass();
    LayoutInfo* record = Record(dragged);
    // The place is one that a pass would not choose, with the y 4 points above the frame's top as
    // in a placed record. The policy has to know of the drag before the next pass, or that pass
    // would put the note back at its date.
    record->SetFrame(SRect(700, 300, 900, 350));
    record->SetTimelineY(296);
    policy->Dragging(record);
    Pass();
    EXPECT_EQ(SRect(700, 300, 900, 350), record->Frame());
    EXPECT_EQ(296, record->TimelineY());
}

// An adornment reaches from the very top to 10 points above the end of the last band, although it
// was given no band of its own.
TEST_F(TimelineTest, AnAdornmentSpansEveryBand) {
    Dated("top", Day(2));
    Dated("lower", Day(3), STime::Never(), 1);
    Node* adornment = NodeMaker(document.get()).MakeAdornment("panel", container, nullptr);
    Pass();
    LayoutInfo* record = Record(adornment);
    ASSERT_TRUE(record->IsValid());
    EXPECT_EQ(0, record->Frame().Top());
    EXPECT_EQ(static_cast<int>(Timeline().BandEnds().back() - 10), record->Frame().Bottom());
}

// Checks every placement against the walk over the band's notes that restarts at the first
// neighbour in outline order that is in the way: a neighbour is a valid note of the band, no
// adornment, that shares the note's horizontal room and agrees with it on lying in the timeline.
class CheckedMeasurement : public TimelineLayoutMeasurement {
public:
    using TimelineLayoutMeasurement::TimelineLayoutMeasurement;

    // The dragged note and adornments are not stacked, so the walk has nothing to say about them;
    // they go straight to the base and are not counted in calls.
    double YPosition(LayoutInfo* record, TimelineBand const& band) const override {
        if (Policy()->IsDragging(record) || record->IsAdornment())
            return TimelineLayoutMeasurement::YPosition(record, band);
        // The frame can be wider than the width the dates give, 182 against 150 for a note without
        // an end, so the larger of the two decides who is in the way.
        double const width = std::max(Timeline()->Width(record), record->Frame().Width());
        double const x = record->TimelineX();
        NodeVector ordered;
        for (Node* note : band.Nodes()) {
            LayoutInfo const* other = Layout().Get(note);
            if (!other->IsValid() || other->IsAdornment() || other == record) continue;
            if (other->IsInTimeline() != record->IsInTimeline()) continue;
            double const start = other->TimelineX();
            double const end = start + std::max(other->TimelineSpanWidth(), other->Frame().Width());
            // Both comparisons are strict, so notes that merely touch do not collide: one ending
            // at x 500 leaves the room from 500 on free.
            if (x < end && start < x + width) ordered.Add(note);
        }
        ordered.SortByOutlineOrder();
        double const height = record->TimelineHeight();
        double y = Policy()->Bands().TopOfBand(band);
        // Whenever a box is in the way, y drops to 5 points below it and the walk starts again
        // from the first neighbour, since the new place may run into one already passed. Every
        // move goes further down and clears the box that caused it, so the loop ends after
        // finitely many moves.
        for (bool moved = true; moved;) {
            moved = false;
            for (Node* note : ordered) {
                SRect box = Layout().Get(note)->Frame();
                box.Inset(0, 32);
                if (y < box.Bottom() + 5 && box.Top() < y + height + 5) {
                    y = box.Bottom() + 5;
                    moved = true;
                    break;
                }
            }
        }
        // The base result is what gets returned, even on a mismatch, so checking does not change
        // where notes go. The two values are compared exactly, without a tolerance.
        double const placed = TimelineLayoutMeasurement::YPosition(record, band);
        ++calls;
        if (y != placed) ++mismatches;
        return placed;
    }

    // Mutable because YPosition is const and still has to count. The calls are kept beside the
    // mismatches so that a test can tell a clean run from one in which nothing was placed.
    mutable int calls = 0;
    mutable int mismatches = 0;
};

TEST_F(TimelineTest, PlacingByASweepGivesWhatTheWalkOverTheNeighboursGives) {
    // A small generator with a fixed seed gives the same notes in every run, so a mismatch can be
    // repeated. Unsigned overflow wraps by definition, and the higher bits are used because the
    // low bits of such a sequence repeat quickly.
    unsigned seed = 7;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 300; ++i) {
        // Starts fall on six-hour steps over about fifty days and lengths on half-day steps below
        // twenty days, so many notes overlap. Roughly a third have no end, and a length of zero
        // can occur too.
        STime const start = Day(1).AddSeconds(next(200) * 3600.0 * 6);
        STime const end = next(3) == 0 ? STime::Never() : start.AddSeconds(next(40) * 3600.0 * 12);
        Dated("n" + std::to_string(i), start, end, next(3));
    }
    Pass();
    auto checked = std::make_shared<CheckedMeasurement>(policy.get());
    // The checked measurement replaces the one used in the pass, and Assemble then places all the
    // notes again through it. Three hundred notes stay under the limit of five hundred for a band
    // even if they all fell into one, so each is placed exactly once.
    policy->Bands().ForMeasurement(checked);
    policy->Bands().Assemble();
    EXPECT_EQ(300, checked->calls);
    EXPECT_EQ(0, checked->mismatches);
}

// A band of undated notes stacks them all in one place in time; the same places come out
// whatever heights the notes have, whatever else shares the band, when the records are made as
// they are placed, and when a later pass finds the notes where the last one put them.
TEST_F(TimelineTest, AnUndatedBandStacksItsNotesWhereTheWalkPutsThem) {
    std::string const wrapping = "a title much too long to stand on one line in a box a hundred and fifty points wide";
    struct Case {
        char const* name;
        int undated;
        // Every how many notes a title wraps; 0 for none.
        int wrapEvery;
        int dated;
        int outOfRange;
        int passes;
    };
    Case const cases[] = {
        {"one line each", 200, 0, 0, 0, 1},
        {"some titles wrap", 200, 3, 0, 0, 1},
        {"dated and out of range notes share the band", 150, 5, 60, 20, 1},
        {"a second pass finds the last one's places", 200, 4, 30, 0, 2},
        {"more than a band places", 600, 7, 0, 0, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Make(c.name);
        view->parent = parent;
        for (int i = 0; i < c.undated; ++i) {
            bool const wraps = c.wrapEvery != 0 && i % c.wrapEvery == 0;
            Dated(wraps ? wrapping : "undated " + std::to_string(i), STime::Never(), STime::Never(), 0, parent);
            // Every third round adds a dated note in every case, so even the cases with no other
            // dated notes mix the two kinds in the first band, and the walk has to keep them apart
            // by their x.
            if (i % 3 == 0) Dated("dated " + std::to_string(i), Day(1 + i % 20), STime::Never(), 0, parent);
            if (i < c.dated && i % 3 != 0) Dated("span", Day(2 + i % 9), Day(12 + i % 9), 0, parent);
            if (i < c.outOfRange) Dated("far", Day(1, 1, 1990 + i % 3), STime::Never(), 0, parent);
        }
        NodeFacade(parent).SetTime("TimelineStart", Day(1));
        NodeFacade(parent).SetTime("TimelineEnd", Day(28));
        int calls = 0;
        for (int pass = 0; pass < c.passes; ++pass) {
            // Prepare has already made records, so they are removed to have the checked placing
            // start without any. In a second pass they are kept, and notes still to be placed then
            // count as neighbours where the last pass left them.
            policy->Prepare(view, view, parent);
            // The first placing makes every record afresh, as a switch to the timeline does.
            if (pass == 0) NodeFacade(parent).ApplyToChildren([&](Node* child) { view->layout.Remove(child); });
            auto checked = std::make_shared<CheckedMeasurement>(policy.get());
            policy->Bands().ForMeasurement(checked);
            policy->Bands().Assemble();
            EXPECT_EQ(0, checked->mismatches);
            calls += checked->calls;
        }
        // Zero mismatches would also come from placing nothing. In the largest case the band holds
        // 600 undated and 200 dated notes and 500 of them are placed per pass, so two passes give
        // 1000 calls against a floor of 600.
        EXPECT_GT(calls, c.undated * c.passes / 2);
    }
}

// A note past the five hundred a band places is not placed, but once it has a record (a note
// selected on the map, say) the notes placed keep clear of where that record lies.
TEST_F(TimelineTest, ANotePastThoseABandPlacesKeepsThePlacedOnesFromItsRoom) {
    test::LogCapture log;
    std::vector<Node*> notes;
    for (int i = 0; i < 520; ++i) notes.push_back(Dated("undated " + std::to_string(i), STime::Never()));
    Pass();
    LayoutInfo const* first = Record(notes[0]);
    double const top = first->TimelineY();
    SRect const where = first->Frame();
    // Note 510 had no valid record, being past the limit. It now gets one with the frame, x, span
    // and type of the first note, everything the search for neighbours looks at, so the next pass
    // has to move the first note down while this record stays where it is.
    LayoutInfo* past = view->layout.CreateFor(notes[510]);
    past->SetFrame(where);
    past->SetTimelineX(first->TimelineX());
    past->SetTimelineSpanWidth(first->TimelineSpanWidth());
    past->SetTimelineItemType(first->TimelineItemType());
    Pass();
    EXPECT_GT(first->TimelineY(), top);
    EXPECT_EQ(where, past->Frame());
}

// The policy.

TEST_F(TimelineTest, AStartAttributeThatDoesNotExistFallsBackOnStartDate) {
    NodeFacade(container).SetString("TimelineStartAttribute", "NoSuchDate");
    Pass();
    EXPECT_EQ("StartDate", policy->StartAttribute());
    EXPECT_FALSE(policy->Locked());
    NodeFacade(container).SetString("TimelineStartAttribute", "Created");
    Pass();
    EXPECT_EQ("Created", policy->StartAttribute());
    EXPECT_TRUE(policy->Locked());
}

// A tenth of 1000 would be 100, so the width is raised to 150, the width of a note without an end.
// The second factor then applies to that raised width: 4 times 150 is 600.
TEST_F(TimelineTest, MagnifyingNeverGoesBelowTheLeastItemWidth) {
    Pass();
    EXPECT_TRUE(policy->Magnify(0.1));
    EXPECT_EQ(150, Timeline().Width());
    EXPECT_TRUE(policy->Magnify(4));
    EXPECT_EQ(600, Timeline().Width());
}

// With one dated note both side areas are closed, and the width is the 1000 of the dated area and
// 20 more. One band fits in the view's 600 points; twelve do not, and the height becomes the
// bottom of the bands and 30 more.
TEST_F(TimelineTest, TheViewIsAsWideAsTheAreasAndAtLeastAsHighAsItsBands) {
    Dated("one", Day(2));
    Pass();
    ASSERT_FALSE(view->framed.empty());
    EXPECT_EQ(1020, view->framed.back().first.Width());
    EXPECT_EQ(600, view->framed.back().first.Height());
    for (int band = 1; band < 12; ++band) Dated("low", Day(2), STime::Never(), band);
    Pass();
    EXPECT_EQ(policy->Bands().Bottom() + 30, view->framed.back().first.Height());
}

class SelectingView : public test::FakeMapView {
public:
    // The selection is merely stored, so the test can read what SelectAll asked for without a real
    // map view.
    void ClearSelection() override { selected.clear(); }
    void SetSelection(NodeVector const& notes) override { selected = notes; }
    NodeVector selected;
};

// The grandchild is left out although the timeline shows deeper descendants by default, and the
// alias is selected rather than the note it stands for. The alias was made last but comes first
// among the container's children.
TEST_F(TimelineTest, SelectAllSelectsOnlyTheContainersShownChildren) {
    auto selecting = std::make_shared<SelectingView>();
    selecting->portRect = view->portRect;
    selecting->parent = container;
    Node* child = Dated("child", Day(2));
    Dated("grandchild", Day(3), STime::Never(), 0, child);
    Node* elsewhere = Make("elsewhere");
    Node* alias = NodeMaker(document.get()).MakeAlias(elsewhere, container, nullptr);
    policy->Prepare(selecting, selecting, container);
    policy->SelectAll();
    EXPECT_EQ(NodeVector(NodeVector::Sequence{alias, child}), selecting->selected);
}

// The date goes into whichever attribute the timeline uses as its start, here DueDate. A y of 5000
// lies far below the single band, so the note gets the next number, 1.
TEST_F(TimelineTest, ANewNoteTakesTheDateAndBandWhereItWasMade) {
    NodeFacade(container).SetString("TimelineStartAttribute", "DueDate");
    Dated("one", Day(2));
    Pass();
    Node* made = Make("made", container);
    double const x = Timeline().XStart() + Timeline().Width() / 2;
    policy->NewlyCreated(made, x, 5000);
    EXPECT_TRUE(SameInstant(Timeline().DateFor(x), made->GetDate("DueDate")));
    EXPECT_EQ(1, made->GetLong("TimelineBand"));
}

// The original is destroyed before the copy is used, so the copy must hold whatever it needs by
// itself. Preparing it afterwards shows that it can also build its bands anew.
TEST_F(TimelineTest, ACloneKeepsTheBandsAndOutlivesItsOriginal) {
    Dated("one", Day(2));
    Dated("two", Day(3), STime::Never(), 1);
    auto original = std::make_shared<TimelineLayoutPolicy>();
    original->Prepare(view, view, container);
    auto copy = std::static_pointer_cast<TimelineLayoutPolicy>(original->Clone());
    original.reset();
    EXPECT_EQ(2u, copy->Bands().size());
    EXPECT_EQ(container, copy->Container());
    copy->BandsHaveChanged();
    copy->Prepare(view, view, container);
    EXPECT_EQ(2u, Timeline().BandEnds().size());
}

// Drags.

class TimelineDragTest : public TimelineTest {
protected:
    // The outer notes fix the range at 1 to 30 January and a tenth more, which leaves room to drag
    // the middle note both ways. The pass has to come before the record is fetched, and start
    // keeps the frame's corner as it was before any drag.
    TimelineDragTest() {
        Dated("anchor", Day(1));
        note = Dated("dragged", Day(10), Day(12));
        Dated("end", Day(30));
        Pass();
        record = Record(note);
        start = record->Frame().TopLeft();
    }
    // The body's pointer moved by dx, dy from where it was pressed.
    void DragBody(double dx, double dy, bool shift = false) {
        // The pointer is pressed 10 across and 8 down inside the frame, and that offset is passed
        // along. Moves are measured from the first position and not from the last one, so
        // DragBody(0, 0) means back to where the drag began.
        policy->TrackDrag(record, SPoint(start.x + 10 + dx, start.y + 8 + dy), SPoint(10, 8), shift);
    }
    // The range here is 29 days and a tenth more, 31.9 days, so 1000 points give a little over 31
    // points a day. Working it out from the record keeps the tests independent of that number.
    double PointsPerDay() {
        return Timeline().Width() * 86400 / Timeline().Last().SecondsSince(Timeline().First());
    }

    Node* note = nullptr;
    LayoutInfo* record = nullptr;
    SPoint start;
};

// Both dates move by the same two days. Dragging back must give exactly the 10th and the 12th
// again, which would fail if each step added its move to the dates written by the step before.
TEST_F(TimelineDragTest, ABodyDragKeepsTheDurationAndADragBackWritesTheDatesItRead) {
    DragBody(2 * PointsPerDay(), 0);
    EXPECT_TRUE(SameInstant(Day(12), note->GetDate("StartDate")));
    EXPECT_TRUE(SameInstant(Day(14), note->GetDate("EndDate")));
    DragBody(0, 0);
    EXPECT_TRUE(SameInstant(Day(10), note->GetDate("StartDate")));
    EXPECT_TRUE(SameInstant(Day(12), note->GetDate("EndDate")));
}

TEST_F(TimelineDragTest, ANoteWithoutAnEndKeepsNone) {
    // The pass after the removal makes the record forget the end date; a drag must then move the
    // start and not write an end that the note did not have.
    note->Remove("EndDate");
    Pass();
    DragBody(PointsPerDay(), 0);
    EXPECT_TRUE(SameInstant(Day(11), note->GetDate("StartDate")));
    EXPECT_TRUE(note->GetDate("EndDate").IsNever());
}

// With shift held the three days across are ignored and the 10th stays. The y of 5000 is below the
// only band, so the note goes to band 1, and the policy has the new band at once, without a pass
// by the test.
TEST_F(TimelineDragTest, ShiftMovesOnlyTheBandAndBelowTheLowestBandIsANewOne) {
    DragBody(3 * PointsPerDay(), 5000, true);
    EXPECT_TRUE(SameInstant(Day(10), note->GetDate("StartDate")));
    EXPECT_EQ(1, note->GetLong("TimelineBand"));
    EXPECT_EQ(2u, policy->Bands().size());
    EXPECT_EQ(record, policy->Dragging());
}

// Dated writes no band number when it is 0, so the note has no value of its own. Dropping it on
// the band it came from must not write one, not even the same 0.
TEST_F(TimelineDragTest, OntoItsOwnBandNothingIsWritten) {
    DragBody(0, 0, true);
    EXPECT_FALSE(NodeVector(note).HasImmediateValue("TimelineBand"));
}

// The first date is the 1st, so 20 days in is the 21st, past the end on the 12th, and the end
// follows. Moving the end handle to the 5th then passes the start, which follows in turn, so that
// a start does not come after its end.
TEST_F(TimelineDragTest, HandlesPastTheOtherEndTakeItAlong) {
    double const x = Timeline().XStart() + 20 * PointsPerDay();
    policy->TrackStartDate(record, x, 0);
    EXPECT_TRUE(SameInstant(Day(21), note->GetDate("StartDate")));
    EXPECT_TRUE(SameInstant(Day(21), note->GetDate("EndDate")));
    policy->TrackEndDate(record, Timeline().XStart() + 4 * PointsPerDay(), 0);
    EXPECT_TRUE(SameInstant(Day(5), note->GetDate("StartDate")));
    EXPECT_TRUE(SameInstant(Day(5), note->GetDate("EndDate")));
}

TEST_F(TimelineDragTest, ALockedTimelineRefusesDrags) {
    // The lock is set after the fixture's pass, because a pass sets it according to the start
    // attribute. It holds for dragging the body and for the start handle alike.
    policy->Locked(true);
    DragBody(PointsPerDay(), 0);
    policy->TrackStartDate(record, Timeline().XStart(), 0);
    EXPECT_TRUE(SameInstant(Day(10), note->GetDate("StartDate")));
}

TEST_F(TimelineTest, AliasesAndDeeperDescendantsShowOnlyWhenAsked) {
    Node* child = Dated("child", Day(2));
    Node* grandchild = Dated("grandchild", Day(3), STime::Never(), 0, child);
    Node* alias = NodeMaker(document.get()).MakeAlias(Make("elsewhere"), container, nullptr);
    Pass();
    EXPECT_EQ(NodeVector(NodeVector::Sequence{alias, child, grandchild}),
              policy->Tracker().NodesInTimeline());
    // No pass follows these two changes: the tracker reads the settings when it is asked for its
    // notes. Without aliases and deeper descendants just the direct child is left.
    container->SetBoolean("TimelineAliases", false);
    container->SetBoolean("TimelineDescendants", false);
    EXPECT_EQ(NodeVector(child), policy->Tracker().NodesInTimeline());
}

}  // namespace
}  // namespace weft
