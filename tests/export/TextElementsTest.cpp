/*
 * Checks the elements that write a note's text, random lines, indentation and dates. As a rule a
 * template is run for a note and its output compared, but several tests also call an element
 * directly without a template, where the result can differ: text is not encoded, for instance. The
 * direct calls also reach what output alone cannot show, such as the cut position, the truth value
 * and the numeric value of an element.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "export/MarkupText.h"
#include "export/TemplateRandom.h"
#include "foundation/time/STime.h"
#include "language/Language.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportNotes.h"

namespace weft::test {
namespace {

class TextElementsTest : public ExportNotes {
protected:
    TextElementsTest() {
        InstallLanguage();
        InstallExport();
        note = Make("Note");
        child = Make("Child", note);
    }

    // The template's output for the note, with a template and no exporter.
    std::string Write(std::string const& text, Node const* subject) {
        ExportTemplate page(text, nullptr, nullptr);
        std::ostringstream out;
        page.Export(out, subject, subject, nullptr);
        return out.str();
    }
    std::string Write(std::string const& text) { return Write(text, note); }
    // The element's value without a template.
    static std::string Bare(std::string const& arguments, Node const* subject) {
        return MarkupText("text", arguments).ExportValue(subject, nullptr);
    }

    Node* note = nullptr;
    Node* child = nullptr;
};

// The result is a byte offset. One blank after the last counted word is left out, but a run of
// them is taken in: "abc def" cuts at 3 and "abc  def" at 5. Leading blanks use up a word, so "
// abc def" with count 1 cuts at 2. Paragraphs treat line breaks the same way, which puts the
// second cut at 9, after both breaks. A count of zero or less cuts at 0.
TEST_F(TextElementsTest, FirstWordsCutAfterTheirLastByte) {
    MarkupText words("text", "");
    MarkupFirstParagraphs paragraphs("paragraphs", "");
    struct Case {
        MarkupText const* element;
        std::string text;
        int count;
        std::size_t cut;
    } const cases[] = {
        {&words, "abc def", 1, 3},
        {&words, "abc  def", 1, 5},
        {&words, "  abc def", 1, 2},
        {&words, "abc def", 2, 7},
        {&words, "abc def", 0, 0},
        {&words, "abc def", -2, 0},
        {&words, "", 3, 0},
        {&paragraphs, "a b\nc d\n\ne", 1, 3},
        {&paragraphs, "a b\nc d\n\ne", 2, 9},
        {&paragraphs, "a b\nc d\n\ne", 3, 10},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.element->FindFirstWordsOf(c.text, c.count), c.cut) << c.text << c.count;
}

// For the element a count of 0 means the whole text and a negative one means nothing. Shortened
// HTML ends in "..." inside the last open paragraph, or after the closed ones, while plain output
// gets no dots. Plain output from a template still encodes the ampersand but leaves tags alone.
TEST_F(TextElementsTest, TextAsHTMLPlainOrCounted) {
    NodeText(note).SetText("one two three four five six");
    NodeText(child).SetText("a <b> & c\nd e\n\nf");
    struct Case {
        std::string in;
        std::string out;
    } const cases[] = {
        {"^text", "<p>one two three four five six</p>"},
        {"^text(5)", "<p>one two three four five...</p>"},
        {"^text(child,0,plain)", "a <b> &amp; c\nd e\n\nf"},
        {"^paragraphs(child,2,plain)", "a <b> &amp; c\nd e\n\n"},
        {"^paragraphs(child,2)", "<p>a <b> &amp; c</p>\n<p>d e</p>\n\n..."},
        {"^text(this,-1)", ""},
        {"^text(this,-1,plain)", ""},
        {"^text(child,2)", "<p>a <b>...</p>"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    // Without a template the text is plain, and only a count writes it.
    EXPECT_EQ(Bare("child,0,plain", note), "a <b> & c\nd e\n\nf");
    // No dots are added here, although the text is shortened.
    EXPECT_EQ(Bare("2", note), "one two");
    EXPECT_EQ(Bare("", note), "");
}

// With HTMLMarkupText off the text is written exactly as stored. With it on, an entity already in
// the text is not encoded a second time: "&amp;" stays, and only the bare ampersand changes.
TEST_F(TextElementsTest, UnmarkedAndTemplateNotesKeepTheirAmpersands) {
    NodeText(child).SetText("a &amp; b & <i>");
    child->SetBoolean("HTMLMarkupText", false);
    EXPECT_EQ(Write("^text(child)"), "a &amp; b & <i>");
    child->SetBoolean("HTMLMarkupText", true);
    EXPECT_EQ(Write("^text(child)"), "<p>a &amp; b &amp; <i></p>");
}

// The inner ^text is replaced by a message and the text around it is still written, so the export
// ends instead of recursing. As a condition the element is true when the note has text, and Child
// has none.
TEST_F(TextElementsTest, ATextThatIncludesItselfSaysSo) {
    NodeText(note).SetText("x ^text y");
    EXPECT_EQ(Write("^text"), "<p>x <^text(Note,):: text tries to include itself > y</p>");
    MarkupText text("text", "");
    EXPECT_TRUE(text.Eval(note, nullptr));
    EXPECT_FALSE(text.Eval(child, nullptr));
}

TEST_F(TextElementsTest, RandomLinesComeFromBetweenCarriageReturns) {
    // A fixed seed makes the draws repeatable. With four distinct results, 200 draws are far more
    // than enough to see each of them.
    TemplateRandom::Seed(7);
    NodeText(note).SetText("a\rb\r\rc\r");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Write("^randomline"));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "", "c"}));
    // A line feed does not separate lines here, so the whole text is the only candidate.
    NodeText(note).SetText("one\nline");
    EXPECT_EQ(Write("^randomline"), "one\nline");
    EXPECT_EQ(Write("^randomline(child)"), "");
}

// The default is a tab for each level below the top, so Grandchild, two levels below Note, gets
// two. A count of 100 is still obeyed, but 101 is refused outright and writes nothing, not 100
// dashes. Negative and non-numeric counts also write nothing.
TEST_F(TextElementsTest, IndentFollowsTheDepthExpression) {
    Node* grandchild = Make("Grandchild", child);
    struct Case {
        std::string in;
        Node const* subject;
        std::string out;
    } const cases[] = {
        {"^indent", note, ""},
        {"^indent", grandchild, "\t\t"},
        {"^indent(\"-\",3)", note, "---"},
        {"^indent(-,100)", note, std::string(100, '-')},
        {"^indent(-,101)", note, ""},
        {"^indent(-,-2)", note, ""},
        {"^indent(-,\"abc\")", note, ""},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in, c.subject), c.out) << c.in;
    EXPECT_EQ(MarkupIndent("indent", "").ExportValue(grandchild, nullptr), "");
}

// Without a format, dates use the short form. A designator that leads nowhere falls back to the
// note itself when writing, so "2010" appears, yet the same designator is false as a condition. As
// a number a date is its seconds since 1970, and 0 when there is no note.
TEST_F(TextElementsTest, DatesOfTheNoteItsNeighboursAndToday) {
    note->SetTime("Created", STime(3, 4, 2001));
    child->SetTime("Created", STime(5, 6, 2010));
    EXPECT_EQ(Write("^created(parent)", child), STime(3, 4, 2001).ShortDateString());
    EXPECT_EQ(Write("^created(this,\"y\")", child), "2010");
    EXPECT_EQ(Write("^created(/Nowhere,\"y\")", child), "2010");
    EXPECT_EQ(Write("^modified"), Write("^lastmodified"));
    EXPECT_EQ(Write("^today"), STime::Now().ShortDateString());
    EXPECT_EQ(Write("^today(\"y\")"), std::to_string(STime::Now().Year()));
    MarkupCreated created("created", "parent");
    EXPECT_EQ(created.AsNumber(child, nullptr), static_cast<long long>(STime(3, 4, 2001).SecondsSince1970()));
    EXPECT_EQ(created.AsNumber(nullptr, nullptr), 0);
    EXPECT_TRUE(created.Eval(child, nullptr));
    EXPECT_FALSE(MarkupCreated("created", "/Nowhere").Eval(child, nullptr));
    EXPECT_FALSE(MarkupToday("today", "\"y\"").Eval(child, nullptr));
}

}  // namespace
}  // namespace weft::test
