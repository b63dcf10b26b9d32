/*
 * Sorts notes by an attribute's value, gathers them into categories and lays both out as rows,
 * each category's header followed by its notes. Most tests make notes, set values, call Browse and
 * then read either the categories or the rows. Numbers fall into buckets, sets give a category for
 * each member, dates one for each day, and other values one for each distinct text. After a value
 * changes, the tests ask for a new sort and update, or browse again, before they look. A few tests
 * call SortByValues alone and compare its order with a written list or with the comparator's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "browsers/Category.h"
#include "browsers/KlxAttributeBrowserCategories.h"
#include "browsers/SortByValues.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeValueComparator.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "tests/browsers/BrowsersFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Year, minute and second are fixed, so two times of the same month and day differ by the hour
// alone.
STime At(long month, long day, long hour) {
    DateComponents parts;
    parts.year = 2024;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = 0;
    parts.second = 0;
    return STime::FromComponents(parts);
}

class Grouping : public test::BrowserTest {
protected:
    // One note per value of Score, named by its place.
    void Scores(std::vector<double> const& values) {
        // Numbering restarts with each call, so a second batch reuses the names n0, n1 and so on
        // of notes hidden before it.
        int index = 0;
        for (double value : values) {
            Node* note = Make("n" + std::to_string(index++));
            NodeFacade(note).SetDouble("Score", value);
        }
    }
    KlxAttributeBrowserCategories const& grouping() const { return model().categories(); }
    // The root's notes' names in the order of their display names.
    std::vector<std::string> SortedByDisplayName() const {
        DisplayNameAttribute const shown("DisplayName", nullptr, false, AttributeType::kString);
        NodeVector notes;
        for (Node* note = Root()->Son(); note != nullptr; note = note->Brother()) notes.push_back(note);
        SortByValues(notes, &shown, nullptr, false);
        std::vector<std::string> names;
        for (Node* note : notes) names.push_back(note->Name());
        return names;
    }
    // Keeps the order in which the categories are visited, so a comparison checks their sequence
    // as well as their names.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        grouping().Apply([&names](Category const& category) { names.push_back(category.name); });
        return names;
    }
    long CountIn(std::string const& name) const {
        // Minus one means that no category has the name, which tells a missing category from an
        // empty one with a count of 0.
        long count = -1;
        grouping().Apply([&](Category const& category) {
            if (category.name == name) count = category.NodeCount();
        });
        return count;
    }
};

TEST_F(Grouping, NoPickedNotesGiveNoRowsAndRowZeroIsAnEmptyHeader) {
    Browse("Score");
    EXPECT_EQ(model().rows(), 0);
    // Row 0 may be asked for even when there are no rows: it answers as a header without a note or
    // text.
    EXPECT_TRUE(model().isGroupRow(0));
    EXPECT_EQ(model().nodeForRow(0), nullptr);
    EXPECT_EQ(model().textForRow(0), "");
}

// The names are the complete list of buckets in order, while the counts pick out just a few of
// them.
struct NumericCase {
    std::vector<double> values;
    std::vector<std::string> names;
    // Bucket name and the number of notes it holds.
    std::vector<std::pair<std::string, long>> counts;
};

TEST_F(Grouping, NumbersFallIntoTenBucketsBetweenTheSmallestAndLargestValue) {
    // The buckets are a tenth of the span wide: 0 to 10 gives steps of 1, and 10 closes the last
    // one. Adding 0.1 ten times in double arithmetic gives 0.9999999999999999, just short of 1,
    // and accordingly the value 1 sits in an eleventh bucket. Equal values have no span, yet still
    // get one bucket, 0.1 wide.
    std::vector<NumericCase> const cases = {
        {{0, 10},
         {"0 - 1", "1 - 2", "2 - 3", "3 - 4", "4 - 5", "5 - 6", "6 - 7", "7 - 8", "8 - 9", "9 - 10"},
         {{"0 - 1", 1}, {"9 - 10", 1}, {"4 - 5", 0}}},
        {{0, 1},
         {"0 - 0.1", "0.1 - 0.2", "0.2 - 0.3", "0.3 - 0.4", "0.4 - 0.5", "0.5 - 0.6", "0.6 - 0.7", "0.7 - 0.8",
          "0.8 - 0.9", "0.9 - 1", "1 - 1.1"},
         {{"0 - 0.1", 1}, {"1 - 1.1", 1}, {"0.9 - 1", 0}}},
        {{5, 5, 5}, {"5 - 5.1"}, {{"5 - 5.1", 3}}},
    };
    for (NumericCase const& example : cases) {
        // A hidden note is no longer returned by Son(), so asking for the first child again moves
        // on to the next one. The loop relies on this to end, and it clears the notes of the
        // previous case.
        for (Node* child = Root()->Son(); child != nullptr; child = Root()->Son()) child->Hide(true);
        Scores(example.values);
        Browse("Score");
        SCOPED_TRACE(example.names.front());
        EXPECT_EQ(Names(), example.names);
        for (auto const& [name, count] : example.counts) EXPECT_EQ(CountIn(name), count) << name;
    }
}

TEST_F(Grouping, AHalfLiesInTheBucketItClosesAndALargeValueInTheLastBucket) {
    // The middle value lies exactly on the border between two buckets. The upper bound belongs to
    // the bucket, so 0.5 counts in "0.4 - 0.5" and not in the one that starts there.
    Scores({0, 0.5, 1});
    Browse("Score");
    EXPECT_EQ(CountIn("0.4 - 0.5"), 1);
    EXPECT_EQ(CountIn("0.5 - 0.6"), 0);

    for (Node* child = Root()->Son(); child != nullptr; child = Root()->Son()) child->Hide(true);
    // The span of 99 gives a width of 9.9. The first bucket ends at 10.9 and takes 1, 2 and 3, the
    // last starts at 1 + 9 * 9.9 = 90.1, and the empty ones between still count as categories.
    Scores({1, 2, 3, 100});
    Browse("Score");
    EXPECT_EQ(CountIn("1 - 10.9"), 3);
    EXPECT_EQ(CountIn("90.1 - 100"), 1);
    EXPECT_EQ(grouping().CategoryCount(), 10);
}

TEST_F(Grouping, DescendingNumbersReverseTheBucketsButNotTheNotesInsideThem) {
    // The width is 0.9, so 1.5 and 1 share the bucket from 1 to 1.9. The larger is made first, so
    // finding the smaller one in front shows that the notes were sorted and not just left in the
    // order of their making.
    Scores({1.5, 10, 1});
    state.setSortDirection(true);
    Browse("Score");
    std::vector<std::string> const names = Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "9.1 - 10");
    EXPECT_EQ(names.back(), "1 - 1.9");
    // With the buckets reversed, the lowest one comes last.
    Category const lowest = grouping().GetCategory(grouping().CategoryCount() - 1);
    ASSERT_EQ(lowest.NodeCount(), 2);
    EXPECT_LT(NodeFacade(lowest.GetNode(0)).GetDouble("Score"), NodeFacade(lowest.GetNode(1)).GetDouble("Score"));
}

TEST_F(Grouping, BucketingEndsWhenTheWidthNoLongerRaisesTheBound) {
    double const huge = 1e20;
    // Doubles near 1e20 lie 16384 apart, so adding a tenth of that changes nothing. From minus
    // infinity an infinite width gives a bound that is not a number, and from 1 it gives infinity,
    // which cannot rise further. A loop that waited for the bound to pass the largest value would
    // not finish; here it must stop and still place both notes.
    std::vector<std::vector<double>> const cases = {
        {huge, std::nextafter(huge, 2 * huge)},
        {-std::numeric_limits<double>::infinity(), 5},
        {1, std::numeric_limits<double>::infinity()},
    };
    for (auto const& values : cases) {
        for (Node* child = Root()->Son(); child != nullptr; child = Root()->Son()) child->Hide(true);
        Scores(values);
        Browse("Score");
        EXPECT_EQ(grouping().NodeCount(), 2) << values.front() << " " << values.back();
    }
}

TEST_F(Grouping, SetMembersEachGetACategoryAndANoteARowInEach) {
    Node* x = Make("X");
    Node* y = Make("Y");
    NodeFacade(x).Set("Tags", "a;b");
    NodeFacade(y).Set("Tags", "b");
    Browse("Tags");
    // Two headers and three note rows: a, X, b, X, Y. X appears under both members, and rowForNode
    // answers with the first of its rows, 1.
    EXPECT_EQ(model().rows(), 5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(model().rowForNode(x), 1);
    EXPECT_EQ(model().nodeForRow(1), x);
    EXPECT_TRUE(model().isGroupRow(2));
    EXPECT_EQ(CountIn("b"), 2);
}

TEST_F(Grouping, ARepeatedMemberCountsOnceAndEmptySetsComeFirstAscendingAndLastDescending) {
    NodeFacade(Make("X")).Set("Tags", "a;a");
    // A note without members is not left out: it goes into a category whose name is empty.
    Make("Empty");
    NodeFacade(Make("Blank")).Set("Steps", " ; ");
    Browse("Tags");
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(CountIn("a"), 1);

    state.setSortDirection(true);
    Browse("Tags");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", ""}));

    Browse("Steps");
    // The two are X and Empty, which have no Steps at all. Blank holds a text, but one that yields
    // no member, so it appears in no category.
    EXPECT_EQ(CountIn(""), 2) << "only separators and blanks: no member, no row";

    // A list keeps its members' order: a repeat may follow another member.
    NodeFacade(Make("Y")).Set("Steps", "b;c;b");
    Browse("Steps");
    EXPECT_EQ(CountIn("b"), 1);
    EXPECT_EQ(CountIn("c"), 1);
}

TEST_F(Grouping, DatesGroupByCalendarDay) {
    STime const morning = At(1, 5, 8);
    NodeFacade(Make("A")).SetTime("Due", morning);
    NodeFacade(Make("B")).SetTime("Due", At(1, 5, 18));
    // The day number and hour are those of the first note, so only the month keeps the two apart.
    NodeFacade(Make("C")).SetTime("Due", At(2, 5, 8));
    Browse("Due");
    ASSERT_EQ(grouping().CategoryCount(), 2);
    EXPECT_EQ(grouping().GetCategory(0).NodeCount(), 2);
    // The category is named after its date in the "l" format, without the hour that differs
    // between its notes.
    EXPECT_EQ(grouping().GetCategory(0).name, morning.AsExportString("l"));
}

TEST_F(Grouping, OtherValuesFormRunsOfEqualText) {
    NodeFacade(Make("A")).Set("Status", "open");
    NodeFacade(Make("B")).Set("Status", "done");
    // A note with another value was made between the two open ones. They still form one run,
    // because the notes are sorted before equal neighbours are joined.
    NodeFacade(Make("C")).Set("Status", "open");
    Browse("Status");
    EXPECT_EQ(Names(), (std::vector<std::string>{"done", "open"}));
    EXPECT_EQ(CountIn("open"), 2);
}

TEST_F(Grouping, SummariesFollowTheMethod) {
    // The span of 9 makes buckets 0.9 wide. Rows 0 to 2 are the first header and its two notes,
    // which puts the header of the empty second bucket at row 3.
    Scores({1, 1.5, 6, 10});
    state.setSummaryAttribute("Score");
    Browse("Score");
    struct Case {
        std::string method;
        std::string first;
        std::string empty;
    };
    // The first bucket holds 1 and 1.5; the second (row 3) none.
    for (Case const& example : std::vector<Case>{{"Count", "2", "0"},
                                                 {"Total", "2.50", "0.00"},
                                                 {"Mean", "1.25", "n/a"},
                                                 {"Minimum", "1.00", "n/a"},
                                                 {"Maximum", "1.50", "n/a"},
                                                 {"Median", "", ""},
                                                 {"none", "", ""}}) {
        // The new method counts at once, without an update. An empty group has a count and a total
        // of zero, but no mean, minimum or maximum, hence "n/a". "Median" gives empty text, just
        // as "none" does.
        model().setSummaryMethod(example.method);
        EXPECT_EQ(model().groupInfoForRow(0), example.first) << example.method;
        EXPECT_EQ(model().groupInfoForRow(1), example.first) << "a note row answers for its group";
        EXPECT_EQ(model().groupInfoForRow(3), example.empty) << example.method;
    }
}

TEST_F(Grouping, StrikeThroughAndValuesOfRows) {
    Node* note = Make("A");
    NodeFacade(note).SetBoolean("NameStrike", true);
    NodeFacade(note).SetBoolean("Checked", true);
    NodeFacade(note).Set("Status", "open");
    Browse("Status");
    // A header has no note of its own, so it is neither struck through nor checked, although the
    // one note below it is both.
    EXPECT_EQ(model().strikeThroughForRow(0), 0);
    EXPECT_EQ(model().strikeThroughForRow(1), 1);
    EXPECT_TRUE(model().booleanForRow(1, "Checked"));
    EXPECT_FALSE(model().booleanForRow(0, "Checked"));
    // A header shows its category's name whichever attribute is asked for; a note row asked for an
    // attribute without a name shows nothing.
    EXPECT_EQ(model().textForRow(0, "Checked"), "open");
    EXPECT_EQ(model().textForRow(1, ""), "");
}

TEST_F(Grouping, ACategoryKeepsItsFirstNameAndLogsARenaming) {
    // Must exist before the category is renamed, or the message would be logged with nothing there
    // to catch it.
    test::LogCapture log;
    Category category;
    category.SetValue("a");
    category.SetValue("b");
    EXPECT_EQ(category.name, "a");
    EXPECT_TRUE(log.Contains("Renaming category a to b"));
    Node* note = Make("A");
    category.AddNode(note);
    // Adding the note that was just added changes nothing, which is how a repeated member leaves a
    // single row.
    category.AddNode(note);
    EXPECT_EQ(category.NodeCount(), 1);
}

TEST_F(Grouping, AQueryPicksTheNotesItHoldsForAndAliasesAndAdornmentsStayOut) {
    NodeFacade(Make("A")).SetBoolean("Checked", true);
    Make("B");
    state.setQuery("$Checked");
    Browse("Status");
    // The header is empty because A has no Status; the note's name is indented below it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"", "  A"}));
    model().setQuery("bad(");
    model().update();
    // One header with an empty name, then A and B.
    EXPECT_EQ(model().rows(), 3) << "a query that does not parse shows every note";
}

// The values read once give the order the comparator gives reading them at every step: missing
// values last, the first attribute reversed on request, the second breaking its ties.
TEST_F(Grouping, SortingByValuesReadOnceOrdersAsTheComparatorDoes) {
    // Texts whose stored form differs from their text, a case apart, an empty text and texts
    // that begin alike among the others; two notes of one name and one without a name.
    for (auto [name, score, status] : {std::tuple{"a", 3.0, "x"}, {"b", 1.0, "z"}, {"c", 3.0, "a"}, {"d", -2.0, "m"},
                                     {"e", 1.0, "b"}, {"g", 1.0, "a & b"}, {"h", 1.0, "a <b>"}, {"i", 1.0, "B"},
                                     {"j", 3.0, ""}, {"a", 1.0, "q"}, {"", 2.0, "k"}, {"note 12345", 2.0, "status-long-b"},
                                     {"note 1234", 2.0, "status-long-a"}, {"note 1235", 3.0, "status-long-a"}}) {
        Node* note = Make(name);
        NodeFacade(note).SetDouble("Score", score);
        NodeFacade(note).Set("Status", status);
    }
    // This note has neither a score nor a status, so it tests where missing values go, also when
    // the order is reversed.
    Make("f");
    // Flags, kept as counts, compare as numbers.
    AttributeInfo const info(document.get());
    // Every third note is bold, beginning with the first, so both values of the flag occur among
    // the others.
    int index = 0;
    for (Node* note = Root()->Son(); note != nullptr; note = note->Brother(), ++index)
        NodeFacade(note).SetBoolean("NameBold", index % 3 == 0);
    Attribute const* flag = info.GetAttribute("NameBold");
    Attribute const* score = info.GetAttribute("Score");
    Attribute const* status = info.GetAttribute("Status");
    // The document of these tests has no built-in attributes: the display name stands alone.
    DisplayNameAttribute const displayName("DisplayName", nullptr, false, AttributeType::kString);
    Attribute const* shown = &displayName;
    struct Case {
        Attribute const* primary;
        Attribute const* secondary;
        bool reverse;
    };
    // The orders cover a first attribute without a second, a second without a first, and numbers,
    // texts, flags and display names in either place.
    for (Case const& order : {Case{score, nullptr, false}, Case{score, status, false}, Case{score, status, true},
                              Case{status, score, true}, Case{nullptr, status, false}, Case{score, shown, false},
                              Case{status, shown, true}, Case{shown, score, false}, Case{shown, status, true},
                              Case{shown, nullptr, false}, Case{flag, shown, false}, Case{flag, status, true},
                              Case{status, flag, false}}) {
        NodeVector sorted;
        for (Node* note = Root()->Son(); note != nullptr; note = note->Brother()) sorted.push_back(note);
        NodeVector expected = sorted;
        AttributeValueComparator const comparator(order.primary, order.secondary, order.reverse, false, {}, {});
        // The reference order reads the values at each comparison. It is stable, so notes that tie
        // keep their order as children, and SortByValues has to keep it too.
        std::stable_sort(expected.begin(), expected.end(), [&](Node* a, Node* b) { return comparator(a, b); });
        std::vector<ValueRef> const values = SortByValues(sorted, order.primary, order.secondary, order.reverse);
        std::vector<std::string> names;
        std::vector<std::string> wanted;
        // Two notes are called "a", so the status is added to tell which of them stands where.
        for (Node* note : sorted) names.push_back(note->Name() + "/" + NodeFacade(note).GetString("Status"));
        for (Node* note : expected) wanted.push_back(note->Name() + "/" + NodeFacade(note).GetString("Status"));
        EXPECT_EQ(names, wanted);
        // The first attribute's values come back in the notes' new order, for grouping.
        ASSERT_EQ(values.size(), order.primary != nullptr ? sorted.size() : 0u);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i]->AsXML(), sorted[static_cast<int>(i)]->Get(order.primary)->AsXML());
    }
}

// Texts that all begin alike order by the bytes after, an empty one still last.
TEST_F(Grouping, TextsThatAllBeginAlikeSortByWhatFollows) {
    // Digits are compared as characters, not as numbers: "Note 100" comes before "Note 9", and a
    // text comes before a longer one that begins with it.
    for (char const* name : {"Note 10", "Note 9", "", "Note 1", "Note 100", "Note 9b", "Note 1"}) Make(name);
    EXPECT_EQ(SortedByDisplayName(),
              (std::vector<std::string>{"Note 1", "Note 1", "Note 10", "Note 100", "Note 9", "Note 9b", ""}));
}

// A sort by display name reads a note's name alone only while no note ever was a separator or
// showed a display expression: once one is, each note sorts by what it shows. Each case starts
// from a fresh document, where neither was ever held.
class DisplayNameSort : public Grouping {
protected:
    DisplayNameSort() {
        AttributeInfo const info(document.get());
        info.CreateBasicAttribute("DisplayExpression", "General", true, AttributeType::kAction);
        // The names' definition, which these tests' documents lack, for the default name.
        info.CreateBasicAttribute("Name", "General", true, AttributeType::kString);
        // One of the notes made below has exactly this name, which the separator test depends on.
        info.SetDefault("Name", "aaa");
        for (char const* name : {"c", "aaa", "b"}) Make(name);
        // Sorting once while the names alone decide means that a later change has to take effect
        // after a sort has already run.
        EXPECT_EQ(SortedByDisplayName(), (std::vector<std::string>{"aaa", "b", "c"}));
    }
    // A note of this name must exist, because the walk stops only at a match.
    Node* Named(std::string const& name) const {
        Node* note = Root()->Son();
        while (note->Name() != name) note = note->Brother();
        return note;
    }
};

TEST_F(DisplayNameSort, ASeparatorOfTheDefaultNameShowsNoneAndSortsLast) {
    // This note was first in the constructor's sort. Now it shows no name, so it goes to the end
    // as an empty text does, although its Name() is still "aaa".
    NodeFacade(Named("aaa")).SetBoolean("Separator", true);
    EXPECT_EQ(SortedByDisplayName(), (std::vector<std::string>{"b", "c", "aaa"}));
}

TEST_F(DisplayNameSort, ANoteShowingAnExpressionSortsByWhatItShows) {
    // The note now shows its status "z" and so moves behind "c"; by its own name it would stay in
    // the middle.
    NodeFacade(Named("b")).Set("Status", "z");
    NodeFacade(Named("b")).Set("DisplayExpression", "$Status");
    EXPECT_EQ(SortedByDisplayName(), (std::vector<std::string>{"aaa", "c", "b"}));
}

// The grouping reads the values the sort read: a value changed since the last regrouping moves
// its note in the order and between the groups alike.
TEST_F(Grouping, AChangedValueMovesItsNoteInOrderAndGroupAtTheNextRegrouping) {
    // The buckets are 1 wide and 4.5 belongs to the second note, n1.
    Scores({0, 4.5, 10});
    Browse("Score");
    EXPECT_EQ(CountIn("4 - 5"), 1);
    Node* moved = Root()->Son()->Brother();
    NodeFacade(moved).SetDouble("Score", 9.5);
    // The new value is already stored, but the rows are rebuilt only after this request for a sort
    // and the update that follows.
    model().setNeedsSort(true);
    model().update();
    EXPECT_EQ(CountIn("4 - 5"), 0);
    EXPECT_EQ(CountIn("9 - 10"), 2);
    EXPECT_EQ(Rows().back(), "  n2");
    // The group "9 - 10" is the last one and holds 9.5 and then 10, so the moved note is in the
    // last row but one.
    EXPECT_EQ(model().nodeForRow(model().rows() - 2), moved);
    // The new smallest value moves all the bounds: the span is 11, the width 1.1, and the first
    // bucket runs from -1 to 0.1. It takes both -1 and 0, with the moved note first.
    NodeFacade(moved).SetDouble("Score", -1);
    model().setNeedsSort(true);
    model().update();
    EXPECT_EQ(grouping().GetCategory(0).NodeCount(), 2) << "with the note of 0, in the first tenth";
    EXPECT_EQ(model().nodeForRow(1), moved);
}

// The sort reads each text in place in the value it holds: a text edited since the last
// regrouping is read anew, and moves its note between the groups and in the order.
TEST_F(Grouping, AnEditedTextRegroupsAndResortsItsNoteAtTheNextRegrouping) {
    for (auto [name, status] : {std::pair{"n0", "b"}, {"n1", "a"}, {"n2", "b"}}) NodeFacade(Make(name)).Set("Status", status);
    Browse("Status");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CountIn("b"), 2);
    Node* edited = Root()->Son();
    // A digit sorts before letters, so the note leaves the last group for a new first one, where
    // row 1 is its only note. The group "b" keeps just n2.
    NodeFacade(edited).Set("Status", "0");
    model().setNeedsSort(true);
    model().update();
    EXPECT_EQ(Names(), (std::vector<std::string>{"0", "a", "b"}));
    EXPECT_EQ(CountIn("b"), 1);
    EXPECT_EQ(model().nodeForRow(1), edited);
}

}  // namespace
}  // namespace weft
