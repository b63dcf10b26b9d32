/*
 * Checks the export template language by running template text for a note and comparing the string
 * that comes out, blanks included. The fixture builds a note with one child, and its Write helpers
 * serve the cases that need no exporter; tests about addresses, auxiliary pages and the current
 * page use a TestExporter instead. Table rows carry their template into the failure message, so a
 * broken row can be found by its text. A few tests go below the template to single elements, to
 * check argument splitting, neighbour walking and the nesting count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <sstream>
#include <thread>

#include "export/ExportElement.h"
#include "export/ExportFileManager.h"
#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "export/Exporter.h"
#include "export/MarkupExportElement.h"
#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "language/Language.h"
#include "model/document/MacroList.h"
#include "model/errors/ExportEligibility.h"
#include "model/expressions/Action.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportNotes.h"
#include "tests/export/TestExporter.h"

namespace weft::test {
namespace {

class TemplateLanguageTest : public ExportNotes {
protected:
    // The language and export services are installed before the test body runs, because carets and
    // expressions are evaluated through them. GoogleTest builds a new fixture for each test, so a
    // test may rename or flag these two notes freely.
    TemplateLanguageTest() {
        InstallLanguage();
        InstallExport();
        note = Make("Note");
        child = Make("Child", note);
    }

    // The template's output for the note, with a template and no exporter.
    std::string Write(std::string const& text, Node const* for_) {
        ExportTemplate page(text, nullptr, nullptr);
        std::ostringstream out;
        page.Export(out, for_, for_, nullptr);
        return out.str();
    }
    std::string Write(std::string const& text) { return Write(text, note); }

    Node* note = nullptr;
    Node* child = nullptr;
};

// A doubled caret is one literal caret. A caret right after an element closes it and is dropped,
// so ^title(parent)^title ends in the plain word "title". An unknown name such as ^foo keeps its
// caret and gains a blank, while ^9x(y) is left as it was. Text after a second ^else is written
// whichever way the condition went: true gives "A" and " C", false gives " B" and " C". An
// argument list that is not closed, as in ^get(Name, gives nothing.
TEST_F(TemplateLanguageTest, ParsingTable) {
    note->SetBoolean("Checked", true);
    struct Case {
        char const* in;
        char const* out;
    } const cases[] = {
        {"a^^b", "a^b"},
        {"a ^ b", "a b"},
        {"^title rest", "Note rest"},
        {"^TITLE|^title()|^title^|^title^()", "Note|Note|Note|Note"},
        {"^get^(Name)", "Note"},
        {"^foo(x)", "^ foo(x)"},
        {"^9x(y)", "^9x(y)"},
        {"^title-^title", "Note-Note"},
        {"^if(Checked)A^else B^else C^endif", "A C"},
        {"^if(HTMLDontExport)A^else B^else C^endif", " B C"},
        {"^if(Checked)A ^title", "A Note"},
        {"^if(HTMLDontExport)A ^title", ""},
        {"^else^endif x", "endif x"},
        {"^title(parent)^title", "Notetitle"},
        {"^if(Checked)", ""},
        {"^get(Name", ""},
        {"", ""},
        {"^", "^"},
        {"^if(Checked) ^if(HTMLDontExport)x^else y^endif z^endif.", "  y z."},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
}

// Commas inside parentheses or quotes do not split, so "a, (b, c)" is two arguments and "a,b" in
// quotes is one. The blank after a splitting comma is dropped, but the parentheses and quotes stay
// in the argument; whoever uses it has to strip them.
TEST_F(TemplateLanguageTest, ArgumentsSplitAtTopLevelCommas) {
    std::istringstream in("getfor(a, (b, c))");
    // FromStream starts at the element's name, after the caret has been consumed.
    auto element = MarkupExportElement::FromStream(in);
    auto const* markup = dynamic_cast<MarkupExportElement const*>(element.get());
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(markup->GetArgs().size(), 2u);
    EXPECT_EQ(markup->Argument(0), "a");
    EXPECT_EQ(markup->Argument(1), "(b, c)");
    std::istringstream quoted("getfor(\"a,b\")");
    auto one = MarkupExportElement::FromStream(quoted);
    auto const* single = dynamic_cast<MarkupExportElement const*>(one.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetArgs().size(), 1u);
    EXPECT_EQ(single->Argument(0), "\"a,b\"");
}

// A condition may be an attribute, an expression, an element or plain words. Words that are none
// of the first three count as true as long as there are some; an empty condition is false, which
// is why ^not() is true. The blank after ^else belongs to the text, hence " n".
TEST_F(TemplateLanguageTest, LiteralConditions) {
    note->SetBoolean("Checked", true);
    struct Case {
        char const* in;
        char const* out;
    } const cases[] = {
        {"^if(Checked)y^else n^endif", "y"},
        {"^if(Child)y^else n^endif", "y"},
        {"^if(1+1==2)y^else n^endif", "y"},
        {"^if(some text)y^else n^endif", "y"},
        {"^if()y^else n^endif", " n"},
        {"^if(^get(Checked))y^else n^endif", "y"},
        {"^not()", " true "},
        {"^not(Checked)", " false "},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
}

// Most predicates write their answer with a blank on both sides, but ^exists writes a bare "true",
// or nothing when there is no such note. Quotes are treated differently too: ^equal("x",x) holds,
// while ^beginswith("a",a) does not. The second argument of ^contains is a pattern, so "b."
// matches the "bc" in "abc", and a malformed one such as "[" answers false instead of failing. A
// note counts as descended from itself.
TEST_F(TemplateLanguageTest, Predicates) {
    STime yesterday = STime::Now().AddSeconds(-86400 - 60);
    // Writes year, month and day without padding, as in 2024-3-5, so the ^days rows also show that
    // single digits are read. The time of day is lost here.
    auto iso = [](STime const& t) {
        return std::to_string(t.Year()) + "-" + std::to_string(t.Month()) + "-" + std::to_string(t.Day());
    };
    std::string y = iso(yesterday);
    std::string today = iso(STime::Now());
    struct Case {
        std::string in;
        char const* out;
    } const cases[] = {
        {"^equal(\"x\",x)", " true "},
        {"^equal(x)", " false "},
        {"^beginswith(abc,ab)|^beginswith(abc,)|^beginswith(\"a\",a)", " true | true | false "},
        {"^endswith(abc,bc)|^endswith(c,abc)", " true | false "},
        {"^contains(abc,b.)|^contains(a,\"(\")|^contains(a,[)", " true | false | false "},
        {"^exists(child)|^exists(/Nowhere)|^exists(ChildLinks)", "true||true"},
        {"^isdescendedfrom(this)|^isdescendedfrom(/Nowhere)", " true | false "},
        {"^days(" + today + ",1)|^days(" + y + ",1)|^days(" + y + ",2)", " true | false | true "},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    EXPECT_EQ(Write("^isinside(parent)", child), " true ");
}

// A null for_ stands for the fixture's note. HTMLQuoteHTML is what turns the angle brackets of the
// name into entities. A path that leads nowhere is handled in two ways: ^title falls back to the
// note being exported, while ^getfor writes nothing. ^comment keeps its argument as typed, so the
// ^title inside is not evaluated.
TEST_F(TemplateLanguageTest, NoteValues) {
    note->Set("Name", "A & <b>");
    note->SetBoolean("HTMLQuoteHTML", true);
    // A second top-level note must not disturb the section numbers: the first is still 1 and its
    // child 1.1.
    Make("Sibling");
    child->Set("Name", "Caf\xc3\xa9");
    struct Case {
        char const* in;
        Node const* for_;
        char const* out;
    } const cases[] = {
        {"^title", nullptr, "A &amp; &lt;b&gt;"},
        {"^get(Name)", nullptr, "A &amp; &lt;b&gt;"},
        {"^title", child, "Caf&#xe9;"},
        {"^getfor(parent,Name)", child, "A &amp; &lt;b&gt;"},
        {"^getfor(/Nowhere,Name)|", child, "|"},
        {"^value(1+2)", nullptr, "3"},
        {"^value()", nullptr, ""},
        {"^comment(a ^title b)", nullptr, "<!-- a ^title b -->"},
        {"^doctitle", nullptr, ""},
        {"^sectionnumber|^sectionnumber(child)", nullptr, "1|1.1"},
        {"^title(/Nowhere)", child, "Caf&#xe9;"},
        {"^getfor(\"parent\",Name)|^getfor(^get(NoSuch)parent,Name)", child,
         "A &amp; &lt;b&gt;|A &amp; &lt;b&gt;"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in, c.for_ != nullptr ? c.for_ : note), c.out) << c.in;
    // rfind with position 0 can match only at the start, so this asks for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(Write("^value(.size)").rfind("syntax error: ", 0), 0u);
}

// A date without a format is written as "d M y t", and ^getfor takes the format as its third
// argument. ^action writes nothing, so its effect has to be read from the note. A macro's $1 and
// $2 are replaced by the arguments with their quotes removed, and the result is evaluated again,
// which is how the ^title in it becomes "Note".
TEST_F(TemplateLanguageTest, DatesActionsAndMacros) {
    EXPECT_EQ(Write("^get(Created)"), Write("^get(Created,\"d M y t\")"));
    EXPECT_NE(Write("^get(Created,\"y\")"), Write("^get(Created)"));
    EXPECT_EQ(Write("^getfor(child,Created,\"y\")"), Write("^get(Created,\"y\")"));
    EXPECT_EQ(Write("^action($Checked=true)"), "");
    EXPECT_TRUE(note->GetBoolean("Checked"));
    document->GetMacros()->Add("pair", "[$1|$2]^title");
    EXPECT_EQ(Write("^do(pair,\"a\",b)"), "[a|b]Note");
    EXPECT_EQ(Write("^do()"), "");
}

// An attribute's value is itself run as a template, so the ^title(child) in the name becomes
// "Child". Turning HTMLEntities off stops both the encoding of the ampersand and that second
// evaluation.
TEST_F(TemplateLanguageTest, EntitiesFollowTheNoteAndTheTemplate) {
    note->Set("Name", "a&b ^title(child)");
    EXPECT_EQ(Write("^get(Name)"), "a&amp;b Child");
    note->SetBoolean("HTMLEntities", false);
    EXPECT_EQ(Write("^get(Name)"), "a&b ^title(child)");
    note->SetBoolean("HTMLEntities", true);
    // Without a template text is filtered but carets stay unevaluated.
    auto root = ExportElement::FromString("^get(Name) \xc3\xa9");
    EXPECT_EQ(root->ExportValue(note, nullptr), "a&amp;b ^title(child) \xc3\xa9");
}

TEST_F(TemplateLanguageTest, AddressesComeFromTheExporter) {
    Node* other = Make("Other");
    TestExporter exporter(document.get());
    ExportTemplate page("^title", &exporter, nullptr);
    EXPECT_EQ(page.URLFor(other, child), "../Other.html");
    exporter.host_ = "http://";
    EXPECT_EQ(page.URLFor(other, child), "../Other.html");
    exporter.host_ = "http://x.org/";
    EXPECT_EQ(page.URLFor(child, other), "http://x.org/Note/Child.html");
    exporter.RootPath("/site/");
    EXPECT_EQ(page.URLFor(child, other), "/site/Note/Child.html");
}

// Nesting is data: a template nests elements and designators as deep as its text does.
TEST_F(TemplateLanguageTest, ATitleNestedTenThousandDeepIsExportedLikeOneNestedAThousandDeep) {
    // Each level adds seven characters in front and one behind, so depth 10000 with "child" makes
    // a text of 80005 characters. Code that used a stack frame per level could run out at that
    // depth, so parsing, evaluating and destroying the elements must not depend on it.
    auto const nested = [](int depth, std::string const& inner) {
        std::string text;
        for (int level = 0; level < depth; ++level) text += "^title(";
        return text + inner + std::string(depth, ')');
    };
    // No note is named "^title": each level falls back to the note exported.
    EXPECT_EQ(Write(nested(1000, "child")), "Note");
    EXPECT_EQ(Write(nested(10000, "child")), "Note");
}

// Here the note exported (child) differs from the page being written (note): ^title(current)
// follows the page and ^title() the note. Inclusions reported to an inner template are counted in
// the outermost one, so the page sees them. The guard lets a note through while fewer than 90
// inclusions are recorded and stops it at 90.
TEST_F(TemplateLanguageTest, CurrentIsThePageAndTheGuardCountsAtTheTop) {
    TestExporter exporter(document.get());
    exporter.exporting_ = note;
    ExportTemplate page("^title(current)/^title()", &exporter, nullptr);
    std::ostringstream out;
    page.Export(out, child, note, nullptr);
    EXPECT_EQ(out.str(), "Note/Child");
    ExportTemplate inner("x", &exporter, &page);
    for (int i = 0; i < 90; ++i) {
        EXPECT_FALSE(page.AlreadyIncluded(child));
        inner.Including(child);
    }
    EXPECT_TRUE(page.AlreadyIncluded(child));
}

// Each call takes the next number, even for the same note and the same second argument, so an
// earlier page is not overwritten. The pages land in the test's temporary folder because
// TestExporter puts them there. Child has no child of its own, so the title inside the paragraph
// is empty.
TEST_F(TemplateLanguageTest, AuxiliaryPagesAreWrittenBesideTheNotesPage) {
    TestExporter exporter(document.get());
    ExportTemplate page("<p>^title(child)</p>", &exporter, nullptr);
    std::string first = page.ExportAuxFile(child, "links");
    EXPECT_EQ(first, "/Note/Child_1.html");
    EXPECT_EQ(page.ExportAuxFile(child, "links"), "/Note/Child_2.html");
    std::optional<std::string> written =
        SFile((std::filesystem::path(::testing::TempDir()) / "Note/Child_1.html").string()).ReadData();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, "<p></p>");
}

// In outline order the notes are Note, Child, Hidden, Deep, Other, Kept, Last. Next and Previous
// pass over a note that is not exported but still go into its children, so Child is followed by
// Deep. The sibling walks stay on one level: from Other they skip Kept and reach Last, and past
// the end they give null.
TEST_F(TemplateLanguageTest, NeighboursThatCanBeExported) {
    Node* hidden = Make("Hidden", child);
    hidden->SetBoolean("HTMLDontExport", true);
    Node* deep = Make("Deep", hidden);
    Node* other = Make("Other");
    Node* kept = Make("Kept");
    kept->SetBoolean("HTMLDontExport", true);
    Node* last = Make("Last");
    MarkupExportElement probe("probe");
    EXPECT_EQ(probe.Next(child), deep);
    EXPECT_EQ(probe.Next(hidden), deep);
    EXPECT_EQ(probe.Next(deep), other);
    EXPECT_EQ(probe.Previous(other), deep);
    EXPECT_EQ(probe.NextSibling(other), last);
    EXPECT_EQ(probe.PrevSibling(last), other);
    EXPECT_EQ(probe.NextSibling(last), nullptr);
}

// The limit counts bytes but does not split a character: each é takes two bytes, so a limit of 3
// falls inside the second one and only the first is kept. A limit of 0 means the whole text. The
// plain variant leaves carets and accents alone; the other evaluates, encodes and wraps in a
// paragraph.
TEST_F(TemplateLanguageTest, TextCutsAndNotesAsTemplates) {
    NodeText(note).SetText("\xc3\xa9\xc3\xa9 ^title");
    ExportTemplate page("", nullptr, nullptr);
    EXPECT_EQ(page.DoPlainTextMarkup(note, 3), "\xc3\xa9");
    EXPECT_EQ(page.DoPlainTextMarkup(note, 0), "\xc3\xa9\xc3\xa9 ^title");
    EXPECT_EQ(page.DoTextMarkup(note, 0), "<p>&#xe9;&#xe9; Note</p>");
}

TEST_F(TemplateLanguageTest, NestingIsCountedPerThread) {
    MarkupExportElement probe("probe");
    // At 20 nested evaluations the argument comes back unevaluated, and at 19 one more is still
    // allowed. The count must be put back to 0 afterwards, or later evaluations on this thread
    // would be refused too.
    ExportElement::EvaluationNesting = 20;
    EXPECT_EQ(probe.EvaluateArgument("^title", note, nullptr), "^title");
    ExportElement::EvaluationNesting = 0;
    // Two threads, each 19 evaluations deep at the same moment, both evaluate fully.
    std::latch deep(2);
    std::string results[2];
    auto run = [&](int i) {
        ExportElement::EvaluationNesting += 19;
        // Waiting here makes sure both threads have raised their counts before either evaluates.
        // With one shared count they would stand at 38 and both results would be "^title".
        deep.arrive_and_wait();
        results[i] = probe.EvaluateArgument("^title", note, nullptr);
        ExportElement::EvaluationNesting -= 19;
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(results[0], "Note");
    EXPECT_EQ(results[1], "Note");
}

TEST_F(TemplateLanguageTest, InstalledForExpressionsAndChecks) {
    EXPECT_EQ(Action::Evaluate(note, "^title"), "Note");
    EXPECT_TRUE(ExportEligibility::Installed().WillBeExported(child));
    EXPECT_EQ(child->GetString("HTMLExportPath"), "/Note/Child.html");
    // Export paths pass over notes that get no page.
    Node* separator = Make("", note);
    // The separator is Child's only following sibling. As it gets no page, nextSibling finds
    // nothing and ^title falls back to Child itself.
    separator->SetBoolean("Separator", true);
    EXPECT_EQ(Write("^title(nextSibling)", child), "Child");
}

}  // namespace
}  // namespace weft::test
