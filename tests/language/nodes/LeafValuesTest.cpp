/*
 * Tests the leaf nodes of an expression tree by constructing them directly, with no parser
 * involved. Each leaf is asked for its value, type, number or date with a note as context and the
 * fixture's list of matches. That list carries state between leaves: bindings and pattern groups
 * put there by one step are read by a later one. The clock and the template exporter are
 * process-wide settings, so the tests that change them also restore them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/time/TimeSettings.h"
#include "language/nodes/AABoolean.h"
#include "language/nodes/AADefaultValue.h"
#include "language/nodes/AAMatchValue.h"
#include "language/nodes/AANumber.h"
#include "language/nodes/AAQuotedStringValue.h"
#include "language/nodes/AARegexValue.h"
#include "language/nodes/AAStringValue.h"
#include "language/nodes/AATemplateValue.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/AliasNode.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

using T = AttributeType;

class LeafValues : public test::LanguageNotes {
protected:
    Node* note = Make("Arch");
};

TEST_F(LeafValues, ABareWordIsABindingThenAnAttributeThenItself) {
    note->SetLong("Width", 3);
    matches.Bind("x", "5", T::kNumber);
    struct Case {
        std::string word;
        Node const* context;
        std::string value;
        int type;
    };
    // The word is looked up in the bindings first, then among the note's attributes, and finally
    // stands for itself. A binding needs no note, so "x" still answers 5 with a null context.
    Case const cases[] = {
        {"x", note, "5", T::kNumber},     {"Width", note, "3", T::kNumber},
        {"red", note, "red", T::kString}, {"Width", nullptr, "Width", T::kString},  // attributes need a note
        {"x", nullptr, "5", T::kNumber},
    };
    for (Case const& c : cases) {
        AAStringValue word(c.word);
        EXPECT_EQ(word.Value(c.context, matches), c.value) << c.word;
        EXPECT_EQ(word.ResultType(c.context, matches), c.type) << c.word;
    }
    // The value comes from the binding, the type from the attribute.
    matches.Bind("Width", "wide", T::kString);
    AAStringValue width("Width");
    EXPECT_EQ(width.Value(note, matches), "wide");
    EXPECT_EQ(width.ResultType(note, matches), T::kNumber);
}

TEST_F(LeafValues, QuotedTextNumbersAndTruthWordsAnswerThemselves) {
    // The note has a Width of 3, so the quoted word answering "Width" proves that quoting turns
    // the attribute lookup off.
    note->SetLong("Width", 3);
    AAQuotedStringValue quoted("Width", '\'');
    EXPECT_EQ(quoted.Value(note, matches), "Width");
    EXPECT_EQ(quoted.ResultType(note, matches), T::kString);
    EXPECT_EQ(quoted.GetQuote(), '\'');
    // A bare word has no quote character and reports 0.
    EXPECT_EQ(AAStringValue("Width").GetQuote(), 0);

    struct Case {
        std::string text;
        std::int32_t whole;
    };
    // A leading # marks hexadecimal, so "#10" is 16. Fractions are cut off, so "12.5" gives 12,
    // and an empty text counts as 0.
    for (Case const& c : {Case{"#10", 16}, Case{"12.5", 12}, Case{"-3", -3}, Case{"", 0}}) {
        AANumber number(c.text);
        EXPECT_EQ(number.GetNum(note, matches), c.whole) << c.text;
        // The number is asked for twice because the second answer must agree with the first.
        EXPECT_EQ(number.GetNum(note, matches), c.whole) << c.text;
        EXPECT_EQ(number.ResultType(note, matches), T::kNumber);
    }
    AABoolean no("false");
    EXPECT_EQ(no.Value(note, matches), "false");
    EXPECT_EQ(no.ResultType(note, matches), T::kBoolean);
    EXPECT_EQ(AADefaultValue().Value(note, matches), "");
}

class LiteralDates : public LeafValues {
protected:
    // Five minutes before midnight at +01:00, 5 March 2013.
    static constexpr double kLate = 1362524100;

    void SetUp() override {
        // The zone is set to match kLate, since the day that "today" falls on depends on it.
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
        TimeSettings::PinNow(kLate);
    }
    // The pinned clock belongs to the whole process, so leaving it pinned would affect later
    // tests.
    void TearDown() override { TimeSettings::UnpinNow(); }
};

TEST_F(LiteralDates, ALiteralDateIsReadAtMostOnceInFiveMinutes) {
    AAStringValue today("today");
    STime first = today.GetDate(note, matches);
    EXPECT_EQ(first.Day(), 5);
    TimeSettings::PinNow(kLate + 240);  // past midnight
    EXPECT_EQ(today.GetDate(note, matches).Instant(), first.Instant());
    // At 301 seconds the clock reads 00:00:01 on 6 March and the first reading is more than five
    // minutes old, so the word is read afresh and gives day 6.
    TimeSettings::PinNow(kLate + 301);
    EXPECT_EQ(today.GetDate(note, matches).Day(), 6);

    AAQuotedStringValue quoted("today", '"');
    // A quoted date needs no note. This reading is taken at 301 seconds and repeated 59 seconds
    // later, well within the five minutes, so both give the same instant.
    first = quoted.GetDate(nullptr, matches);
    TimeSettings::PinNow(kLate + 360);
    EXPECT_EQ(quoted.GetDate(nullptr, matches).Instant(), first.Instant());
}

// The clock never moves here, so a kept date would still say the 7th after the attribute changes.
// Only literal dates may be kept.
TEST_F(LiteralDates, AWordNamingADateAttributeReadsTheNoteEveryTime) {
    AAStringValue due("DueDate");
    note->Set("DueDate", "2013-03-07T10:00:00+01:00");
    EXPECT_EQ(due.GetDate(note, matches).Day(), 7);
    note->Set("DueDate", "2013-03-09T10:00:00+01:00");
    EXPECT_EQ(due.GetDate(note, matches).Day(), 9);
}

// The whole match is stored first and its groups after it, so "^(A)r" fills $0 with "Ar" and $1
// with "A". The next test's whole match then lands in $2. A reference to a group that does not
// exist answers its own text.
TEST_F(LeafValues, APatternTestRecordsItsGroupsForLaterReferences) {
    AARegexValue test("Name", "^(A)r", false);
    EXPECT_EQ(test.Value(note, matches), "true");
    EXPECT_EQ(AAMatchValue("$0").Value(note, matches), "Ar");
    EXPECT_EQ(AAMatchValue("$1").Value(note, matches), "A");
    EXPECT_EQ(AAMatchValue("$2").Value(note, matches), "$2");
    // A second test appends its groups after the first one's.
    EXPECT_EQ(AARegexValue("Name", "ch$", false).Value(note, matches), "true");
    EXPECT_EQ(AAMatchValue("$2").Value(note, matches), "ch");
    // Both digits belong to the reference: this is group twelve, not $1 followed by a 2.
    EXPECT_EQ(AAMatchValue("$12").Value(note, matches), "$12");
}

TEST_F(LeafValues, PatternTests) {
    Node* lower = Make("arch");
    lower->Set("Tags", "a;b");
    // The alias has no Tags set on it here, so a true answer for it must come from the original
    // note.
    Node* alias = AliasNode::CreateFor(lower);
    ASSERT_NE(alias, nullptr);
    struct Case {
        std::string word, pattern;
        bool caseSensitive;
        Node const* context;
        bool result;
    };
    Case const cases[] = {
        {"Name", "^A", false, lower, true},    {"Name", "^A", true, lower, false},
        {"Name", "^A", false, nullptr, false}, {"Tags", "a", false, lower, true},
        {"Tags", "a.*", false, lower, false},  // membership, not matching
        {"Tags", "b", false, alias, true},     // an alias answers with its original's value
        {"Color", "x", false, lower, false},
    };
    for (Case const& c : cases) {
        AARegexValue test(c.word, c.pattern, c.caseSensitive);
        // Groups accumulate in the list, so each case gets an empty one.
        MatchList fresh;
        EXPECT_EQ(test.Value(c.context, fresh), c.result ? "true" : "") << c.word << "(" << c.pattern << ")";
        // Validity concerns the pattern and the word, not the outcome: a test that answers false,
        // or has no note, is still valid.
        EXPECT_TRUE(test.IsValid(c.context));
    }
}

TEST_F(LeafValues, AMalformedPatternIsNotValidAndAnswersFalse) {
    AARegexValue test("Name", "(A", false);
    EXPECT_EQ(test.Value(note, matches), "");
    EXPECT_FALSE(test.IsValid(note));
    EXPECT_FALSE(test.Error().empty());
    // A pattern that cannot be compiled must leave no groups behind for later references to pick
    // up.
    EXPECT_TRUE(matches.empty());
}

// The text has no b, so the nested repetitions can share out the 5000 letters in an enormous
// number of ways before failing. When the regex library abandons the search, the result must be an
// empty answer, not an exception.
TEST_F(LeafValues, ASearchTheLibraryGivesUpOnAnswersFalse) {
    note->Set("Text", std::string(5000, 'a'));
    AARegexValue test("Text", "(a*)*(a*)*b", false);
    EXPECT_EQ(test.Value(note, matches), "");
}

// Renders the markup itself, so a test can choose what the exporter gives back.
class EchoExport : public TemplateExport {
public:
    class Echo : public Element {
    public:
        explicit Echo(std::string markup) : markup_(std::move(markup)) {}
        // The markup arrives with its leading caret, which is dropped here; the rest is returned
        // untouched, so any trimming or escaping seen in the test is done by AATemplateValue.
        std::string ExportValue(Node const*) const override { return markup_.substr(1); }

    private:
        std::string markup_;
    };
    std::unique_ptr<Element> Compile(std::string const& markup) const override {
        return std::make_unique<Echo>(markup);
    }
};

TEST_F(LeafValues, AnInlineTemplateGivesItsRenderingWithQuotesEscaped) {
    EXPECT_EQ(AATemplateValue("^say").Value(note, matches), "");  // no exporter installed

    EchoExport exporter;
    TemplateExport::Install(&exporter);
    struct Case {
        std::string markup, forNote, value;
    };
    // "^  plain " is echoed as "  plain " and trimmed to "plain". GetFor wraps that in double
    // quotes and Value gives it bare, both with inner quotes escaped. A rendering of "false" or of
    // blanks alone counts as empty, and GetFor then omits the quotes too.
    Case const cases[] = {
        {"^  plain ", "\"plain\"", "plain"},
        {"^say \"hi\" it's", "\"say \\\"hi\\\" it\\'s\"", "say \\\"hi\\\" it\\'s"},
        {"^false", "", ""},
        {"^   ", "", ""},
    };
    for (Case const& c : cases) {
        AATemplateValue node(c.markup);
        EXPECT_EQ(node.GetFor(note), c.forNote) << c.markup;
        EXPECT_EQ(node.Value(note, matches), c.value) << c.markup;
        EXPECT_EQ(node.Value(nullptr, matches), "") << c.markup;
    }
    // The exporter is a local object, so it must be uninstalled before it goes out of scope.
    TemplateExport::Install(nullptr);
}

}  // namespace
}  // namespace weft
