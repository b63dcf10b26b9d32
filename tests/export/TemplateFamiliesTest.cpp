/*
 * Renders template text and compares the output for the families of template elements: encoders,
 * word filters, inclusion, child lists, page addresses, navigation lists, link lists and group
 * functions. A test first shapes the fixture's small tree; Write then binds the text to a fresh
 * exporter and renders it for one page. Alone renders a single text with no template, where the
 * elements that need an exporter give empty text. As Write makes a new exporter on each call, a
 * root set in one call does not carry into the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "export/ExportElement.h"
#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "export/TemplateRandom.h"
#include "language/Language.h"
#include "model/changes/StChanges.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportNotes.h"
#include "tests/export/TestExporter.h"

namespace weft::test {
namespace {

// A page "Note" with children "First", "Middle" and "Last", and template notes that write a
// note as "[name]" or "(name)".
class TemplateFamiliesTest : public ExportNotes {
protected:
    // The "Templates" branch is kept out of the export, yet its notes can still be named as
    // templates by path. The page note gets no HTMLExportTemplate of its own; its three children
    // do.
    TemplateFamiliesTest() {
        InstallLanguage();
        InstallExport();
        note = Make("Note");
        first = Make("First", note);
        middle = Make("Middle", note);
        last = Make("Last", note);
        templates = Make("Templates");
        templates->SetBoolean("HTMLDontExport", true);
        for (auto [name, text] : {std::pair{"Item", "[^title]"}, std::pair{"Other", "(^title)"}}) {
            Node* item = Make(name, templates);
            item->SetBoolean("IsTemplate", true);
            NodeText(item).SetText(text);
        }
        for (Node* n : {first, middle, last}) n->Set("HTMLExportTemplate", "/Templates/Item");
    }

    // The page's output for the note, through an exporter made for the document as it is now.
    std::string Write(std::string const& text, Node const* page) {
        TestExporter exporter(document.get());
        exporter.exporting_ = page;
        ExportTemplate pageTemplate(text, &exporter, nullptr);
        pageTemplate.SetName("Page");
        std::ostringstream out;
        pageTemplate.Export(out, page, page, nullptr);
        return out.str();
    }
    std::string Write(std::string const& text) { return Write(text, note); }
    // The value without any template, as the action language may ask for it.
    std::string Alone(std::string const& text, Node const* for_) {
        return ExportElement::FromString(text)->ExportValue(for_, nullptr);
    }

    // The type is stored as the link's name and is what the link lists filter on. Left out, it is
    // empty.
    Link* MakeLink(Node* from, Node* to, std::string const& type = {}) {
        LinkRecord record(from, to);
        record.name = type;
        return document->CreateLink(record);
    }

    Node* note = nullptr;
    Node* first = nullptr;
    Node* middle = nullptr;
    Node* templates = nullptr;
    Node* last = nullptr;
};

// Many inputs join several elements with "|", so an element that gives nothing still shows as an
// empty place between the bars.
struct Case {
    char const* in;
    char const* out;
};

TEST_F(TemplateFamiliesTest, EncodersWorkOnTheWholeUnquotedArgument) {
    first->Set("Name", "say \"a'b\\c\" one two ");
    // Outer quotes are removed and escapes read, so "\t" becomes a tab and then "%09". "encode"
    // ends up escaped twice: "<" turns into "&lt;", whose ampersand then becomes "&amp;", giving
    // "&amp;lt;". "idencode" puts an underscore before a leading digit and turns a run of unusable
    // characters into one underscore, as with the comma and space in "Hello, world!". Bytes that
    // are not valid UTF-8 give "encoding error", which "urlencode" encodes in turn.
    Case const cases[] = {
        {"^urlencode(\" \")|^urlencode(\"\\t\")|^urlencode(=)|^urlencode(/?:)", "%20|%09|%3d|/?:"},
        {"^urlencode(\xc3\xa9*+-.@_)", "%c3%a9*+-.@_"},
        {"^encode(<)|^encode(^getfor(child,Name))", "&amp;lt;|say &amp;quot;a'b\\c&amp;quot; one two "},
        {"^encode(\xc3\xa9 &)", "&amp;#xe9; &amp;amp;"},
        {"^idencode(_a)|^idencode(-a)|^idencode(5)|^idencode(5a b)", "_a|_a|_5|_5a_b"},
        {"^idencode(Hello, world!)|^idencode(--)", "Hello_world_|_"},
        {"^backslashencode(^getfor(child,Name))", "say \\\"a\\'b\\\\c\\\" one two "},
        {"^opmlencode(\"a\\nb\\rc\")|^opmlencode(<&'>)", "a&#10;b&#10;c|&lt;&amp;&apos;&gt;"},
        {"^encode(\"x, y\")|^encode('z')|^encode()", "x, y|z|"},
        {"^backslashencode(\xff)|^urlencode(\xc3)", "encoding error|encoding%20error"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    // A template that writes no entities leaves "encode" with the evaluated text.
    ExportTemplate plain("^encode(<^title>)", nullptr, nullptr);
    // With entities off, the "<" comes out bare, where the same element on an ordinary page gives
    // "&amp;lt;".
    plain.UseEntities(false);
    std::ostringstream out;
    plain.Export(out, note, note, nullptr);
    EXPECT_EQ(out.str(), "<Note>");
}

TEST_F(TemplateFamiliesTest, FiltersTakeTheFirstArgumentAndKeepQuotes) {
    note->Set("Subtitle", "  one two ");
    // A second argument is ignored, so "a,b" gives "A", and quotes are kept as part of the text,
    // unlike in the encoders. Capitalizing also reduces a run of spaces to one. The word of an
    // attribute that does not exist is empty and makes the condition false.
    Case const cases[] = {
        {"^capitalize(ab   cd)|^capitalize()", "Ab Cd|"},
        {"^uppercase(a,b)|^uppercase(\"ab\")|^uppercase(\xc3\xa9)", "A|\"AB\"|\xc3\x89"},
        {"^lowercase(AB ^title(/Note/Middle))", "ab middle"},
        {"^firstword(^get(Subtitle))|^lastword(^get(Subtitle))", "one|two"},
        {"^if(^firstword(^get(NoSuch)))y^else n^endif|^if(^lastword(x))y^else n^endif", " n|y"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
}

TEST_F(TemplateFamiliesTest, IncludeWritesEachDesignatedNoteThroughItsTemplate) {
    Node* hidden = Make("Hidden", note);
    hidden->Set("HTMLExportTemplate", "/Templates/Item");
    hidden->Hide();
    Make("Bare");
    // Notes are separated by semicolons and a blank entry is passed over. An unknown or hidden
    // note gives nothing, whereas a note without a usable template gives the message: "Bare" names
    // none, and "/Note" is not marked as a template.
    Case const cases[] = {
        {"^include(/Note/Middle;/Note/Last)", "[Middle][Last]"},
        {"^include(\"/Note/Middle; ;child\")|^include(/Note/Middle,/Templates/Other)",
         "[Middle][First]|(Middle)"},
        {"^include(/Nowhere)|^include(/Note/Hidden)|", "||"},
        {"^include(/Bare)", "^include(/Bare,)::<template not found, or template includes itself>"},
        {"^include(/Note/Middle,/Note)",
         "^include(/Note/Middle,/Note)::<template not found, or template includes itself>"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
}

TEST_F(TemplateFamiliesTest, ASelfIncludingTemplateEndsInTheCircularIncludeMessage) {
    Node* loop = Make("Loop", templates);
    loop->SetBoolean("IsTemplate", true);
    NodeText(loop).SetText("x^include(this)");
    middle->Set("HTMLExportTemplate", "/Templates/Loop");
    std::string page = Write("^include(/Note/Middle)");
    // Each inclusion writes one "x" before it includes itself again, so the 90 letters count the
    // inclusions made before the message ends the chain.
    EXPECT_EQ(page, std::string(90, 'x') + "<^include(this,Loop):: circular include>");
    // Two inclusions per level still stop after 90 inclusions of the note in all.
    NodeText(loop).SetText("^include(this)^include(this)");
    // A limit on depth alone would let the inclusions double at each level, up to 2 to the power
    // of 90. Counting them in total leaves about 91 messages of 40 characters, well below the
    // bound.
    EXPECT_LT(Write("^include(/Note/Middle)").size(), 10000u);
}

TEST_F(TemplateFamiliesTest, ChildrenAndDescendantsWalkTheOriginalsTree) {
    Node* deep = Make("Deep", first);
    deep->Set("HTMLExportTemplate", "/Templates/Item");
    Node* kept = Make("Kept", note);
    // Left out of every list below although it has a template, because it is not exported.
    kept->SetBoolean("HTMLDontExport", true);
    kept->Set("HTMLExportTemplate", "/Templates/Item");
    // Without a template of its own this note is passed over silently, and it appears once the
    // element names a template.
    Make("NoTemplate", note);
    // The second argument limits how many notes are written. A limit of 0 still writes one, and
    // one that is not a number sets no limit. Descendants come depth first, so "Deep" follows its
    // parent "First" and precedes "Middle".
    Case const cases[] = {
        {"^children", "[First][Middle][Last]"},
        {"^justchildren(/Templates/Other)", "(First)(Middle)(Last)(NoTemplate)"},
        {"^children(,2)|^children(,0)|^children(,x)", "[First][Middle]|[First]|[First][Middle][Last]"},
        {"^descendants|^descendents(,2)", "[First][Deep][Middle][Last]|[First][Deep]"},
        {"^if(^children)y^else n^endif", "y"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    Node* alias = NodeMaker(document.get()).MakeAlias(note);
    // The children belong to the original, not the alias, so the walk has to go through the
    // original to find them.
    EXPECT_EQ(Write("^children", alias), "[First][Middle][Last]");
    EXPECT_EQ(Write("^children|^if(^children)y^else n^endif", last), "| n");
    EXPECT_EQ(Alone("^children", note), "");
}

TEST_F(TemplateFamiliesTest, RandomChildOfChoosesAmongTheChildrenOrTheNoteItself) {
    Node* leaf = Make("Leaf");
    leaf->Set("HTMLExportTemplate", "/Templates/Item");
    // A note without children stands in for its own child, while an unknown note gives nothing.
    EXPECT_EQ(Write("^randomchildof(Leaf)"), "[Leaf]");
    EXPECT_EQ(Write("^randomchildof(Nowhere)"), "");
    // A fixed seed makes the draws the same on each run, so whether 60 of them reach all three
    // children does not depend on luck.
    TemplateRandom::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(Write("^randomchildof(Note)"));
    EXPECT_EQ(seen, (std::set<std::string>{"[First]", "[Middle]", "[Last]"}));
}

// A note kept from a page of its own through its prototype is included without being changed,
// and counts as exported while it is written.
TEST_F(TemplateFamiliesTest, ANoteWithoutAPageIsIncludedWithoutChangingIt) {
    Node* prototype = Make("Prototype");
    prototype->SetBoolean("HTMLDontExport", true);
    middle->SetPrototype(prototype);
    Node* nav = Make("Nav", templates);
    nav->SetBoolean("IsTemplate", true);
    NodeText(nav).SetText("{^siblings(,<i>,</i>,)}");
    middle->Set("HTMLExportTemplate", "/Templates/Nav");
    // The value comes from the prototype, since the note has none of its own. The checks after the
    // export rely on this starting state.
    ASSERT_TRUE(middle->GetBoolean("HTMLDontExport"));
    // Within a batch a change to the note would stay pending.
    StChanges batch(document.get());
    middle->SetBoolean("Checked", true);
    // Shows first that a change does stay pending in this batch. Taking the changes then clears
    // the record, so the zero checked after the export speaks for the export alone.
    ASSERT_NE(document->PendingChanges(middle), 0u);
    document->TakeChanges();
    // While it is being written the note appears in its own list of siblings, as plain text
    // because it is the current one.
    EXPECT_EQ(Write("^include(/Note/Middle)"),
              "{<i><a href=\"First.html\">First</a></i><i>Middle</i><i><a href=\"Last.html\">Last</a></i>}");
    // Null means that the note still has no value of its own, so the true read next is again the
    // prototype's.
    EXPECT_EQ(middle->DoGetImmediate(middle->GetAttribute("HTMLDontExport")), nullptr);
    EXPECT_TRUE(middle->GetBoolean("HTMLDontExport"));
    EXPECT_EQ(document->PendingChanges(middle), 0u);
    // Outside the inclusion it is left out again.
    EXPECT_EQ(Write("^siblings(,<i>,</i>,)", first), "<i>First</i><i><a href=\"Last.html\">Last</a></i>");
}

TEST_F(TemplateFamiliesTest, AddressesOfPagesFromThePageBeingWritten) {
    Node* grandchild = Make("Grand", middle);
    // A page lies in folders named after its ancestors, so "Middle" is "Note/Middle.html" seen
    // from the top-level page. "^root" has one "../" for each folder above the page: one for
    // "Middle", two for "Grand". A note that has no page, or is not found, gives "#". "^setroot"
    // writes nothing itself but changes each "^root" after it in the same text. The label of
    // "^linkto" is evaluated for the page, hence "Go Note".
    Case const cases[] = {
        {"^file(/Note/Middle)|^path(/Note/Middle)|^directory(/Note/Middle)|^directory",
         "/Note/Middle.html|Note/Middle.html|Note/|"},
        {"^url(/Note/Middle)|^url(/Nowhere)|^childurl|^nextsibling", "Note/Middle.html|#|Note/First.html|#"},
        {"^root|^root(/Note/Middle)|^root(/Note/Middle/Grand)|^setroot(/site/)|^root", "|../|../../||/site/"},
        {"^linkto(/Note/Middle)|^linkto(/Note/Middle,)",
         "<a href=\"Note/Middle.html\">Middle</a>|<a href=\"Note/Middle.html\">Middle</a>"},
        {"^linkto(/Note/Middle,Go ^title,\"x y\")", "<a href=\"Note/Middle.html\" class=\"x y\">Go Note</a>"},
        {"^linkto()|^host|^if(^host)y^else n^endif", "|| n"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    EXPECT_EQ(Write("^parenturl|^url(parent)|^root", grandchild), "../Middle.html|../Middle.html|../../");
    EXPECT_EQ(Write("^previoussibling|^lastsibling(ignored)", middle), "First.html|Last.html");
    last->Set("Name", "a<b");
    note->SetBoolean("HTMLQuoteHTML", true);
    // The file name and the label treat "<" differently: the name replaces it with an underscore,
    // and the label escapes it because the page has HTMLQuoteHTML set.
    EXPECT_EQ(Write("^linkto(lastChild)"), "<a href=\"Note/a_b.html\">a&lt;b</a>");
    EXPECT_EQ(Alone("^url(/Note/Middle)|^path|^root|^linkto(/Note/Middle)|^setroot(x)", note), "||||");
}

TEST_F(TemplateFamiliesTest, AncestorsSiblingsAndChildLinks) {
    Node* grandchild = Make("Grand", middle);
    // A top-level note has no ancestors, yet the outer markup is still written although the
    // condition is false. The page is its own single sibling, since the "Templates" note beside it
    // is not exported, and it is written without a link.
    Case const cases[] = {
        {"^ancestors(<p>,<b>,</b>,</p>)|^if(^ancestors)y^else n^endif", "<p></p>| n"},
        {"^childlinks(<ul>,<li>,</li>,</ul>)",
         "<ul><li><a href=\"Note/First.html\">First</a></li><li><a href=\"Note/Middle.html\">Middle</a></li>"
         "<li><a href=\"Note/Last.html\">Last</a></li></ul>"},
        {"^siblings", "<ul><li>Note</li></ul>"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    // Ancestors run from the outermost inwards. From two folders down, the top-level page needs
    // "../../" and the parent "../".
    EXPECT_EQ(
        Write("^ancestors(<p>,<b>,</b>,</p>)", grandchild),
        "<p><b><a href=\"../../Note.html\">Note</a></b><b><a href=\"../Middle.html\">Middle</a></b></p>");
    // Item texts of siblings are evaluated for each sibling, the list's own for the note.
    EXPECT_EQ(
        Write("^siblings([^title],^title:,;,])", middle),
        "[Middle]First:<a href=\"First.html\">First</a>;Middle:Middle;Last:<a href=\"Last.html\">Last</a>;]");
    EXPECT_EQ(Write("^ancestors(<p>,,,</p>)", middle), "<p><a href=\"../Note.html\">Note</a></p>");
    EXPECT_EQ(Write("^siblings(<o>,,,</o>)", grandchild), "<o>Grand</o>");
    // With no children the whole list disappears, outer markup included, unlike the list of
    // ancestors.
    EXPECT_EQ(Write("^childlinks|^if(^childlinks)y^else n^endif", last), "| n");
    EXPECT_EQ(Alone("^siblings|^childlinks", middle), "|");
}

TEST_F(TemplateFamiliesTest, LinkListsByKindAndType) {
    Node* other = Make("Other");
    MakeLink(note, first, "agree");
    MakeLink(note, middle, "disagree");
    Link* styled = MakeLink(note, last);
    styled->SetCSSClass("c");
    styled->SetTitle("t");
    styled->SetTarget("_top");
    // A web link needs a target note in its record as well, so the root is used. No name or title
    // is given, which is why its anchor has no text.
    LinkRecord web(note, document->Root());
    web.url = "https://example.org/";
    document->CreateLink(web);
    MakeLink(other, note);
    // A second link between the same two notes shows the difference between the lists: the basic
    // one names "Other" once, the full one names it for each link.
    MakeLink(other, note, "again");
    MakeLink(first, note);
    // The fifth argument is searched for anywhere in the link's type: "agree" also finds
    // "disagree", while "dis" finds only the latter. A lone "(" filters nothing out. Web links
    // stay out of the basic and outbound lists. Inside a list, "source" and "destination" mean the
    // ends of the current link; outside it, "source" falls back to the page note.
    Case const cases[] = {
        {"^basiclinks(,,|,,agree)",
         "<a href=\"Note/First.html\">First</a>|<a href=\"Note/Middle.html\">Middle</a>|"},
        {"^outboundlinks(,,,,dis)|^basiclinks(,,,,\"(\")",
         "<a href=\"Note/Middle.html\">Middle</a>|<a href=\"Note/First.html\">First</a><a "
         "href=\"Note/Middle.html\">Middle</a><a href=\"Note/Last.html\" class=\"c\"  title=\"t\" "
         "target=\"_top\">Last</a>"},
        {"^outboundweblinks(<u>,,,</u>)", "<u><a href=\"https://example.org/\"></a></u>"},
        {"^inboundbasiclinks(,,;,)",
         "<a href=\"Other.html\">Other</a>;<a href=\"Note/First.html\">First</a>;"},
        {"^inboundlinks(,^title(source)>^title(destination) ,;,)|^title(source)",
         "Other>Note<a href=\"Other.html\">Other</a>;Other>Note<a href=\"Other.html\">Other</a>;First>Note"
         "<a href=\"Note/First.html\">First</a>;|Note"},
        {"^inboundtextlinks|^outboundtextlinks|^if(^inboundtextlinks)y^else n^endif", "|| n"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    // An alias without links of its own lists its original's.
    Node* alias = NodeMaker(document.get()).MakeAlias(first);
    EXPECT_EQ(Write("^inboundbasiclinks(,,,)", alias), "<a href=\"../Note.html\">Note</a>");
    EXPECT_EQ(Alone("^basiclinks", note), "");
}

TEST_F(TemplateFamiliesTest, GroupsTestAndAggregateTheirNotes) {
    first->SetDouble("Width", 2);
    middle->SetDouble("Width", 4);
    last->SetDouble("Width", 9);
    // Differs from the children's widths, so a result of 5 can only come from the note itself.
    note->SetDouble("Width", 5);
    middle->Set("DueDate", "2020-01-02");
    last->Set("DueDate", "2021-03-04");
    for (Node* n : {first, middle, last}) n->Set("Subtitle", "s");
    // The last argument is the number of decimals, two if left out; it may be an expression, a
    // negative one counts as zero and a huge one is held to a bound. Over an empty group "sum"
    // uses the page note, giving 5.00, while "count" stays at zero. "every" and "any" fall back to
    // the note too, so they are false while it is unchecked. Quotes around a value to compare are
    // part of it, so "\"s\"" does not match.
    Case const cases[] = {
        {"^count(children,x)|^count(children,x,0)|^count(/Nowhere,x,1)", "3.00|3|0.0"},
        {"^sum(children,Width)|^min(children,Width,1)|^max(children,Width,0)|^mean(children,Width,3)",
         "15.00|2.0|9|5.000"},
        {"^sum(/Nowhere,Width)|^max(descendants,Width,0)", "5.00|9"},
        {"^count(children,x,999999999)", "3.000000000000000000000000000000"},
        {"^count(children,x,-4)|^count(children,x,^value(1+0))", "3|3.0"},
        {"^every(children,Subtitle,s)|^every(children,Subtitle,\"s\")|^any(children,Subtitle,s)",
         " true | false | true "},
        {"^every(children,Checked)|^any(/Nowhere,Checked)|^if(^every(/Nowhere,Checked))y^else n^endif",
         " false | false | n"},
        {"^if(^count(/Nowhere,x))y^else n^endif|^if(^count(children,x))y^else n^endif", " n|y"},
    };
    for (Case const& c : cases) EXPECT_EQ(Write(c.in), c.out) << c.in;
    // "First" has no due date ("never"), which the smallest date passes over.
    EXPECT_EQ(Write("^min(children,DueDate,0)"),
              std::to_string(static_cast<long long>(middle->GetDate("DueDate").SecondsSince1970())));
    // A note without children sums, and averages, itself.
    EXPECT_EQ(Write("^sum(children,Width)|^mean(children,Width,0)|^count(children,x)", last), "9.00|9|0.00");
    note->SetBoolean("Checked", true);
    // The same empty groups gave false above. Checking the page note flips both answers, which
    // shows that the note is the one being tested.
    EXPECT_EQ(Write("^any(/Nowhere,Checked)|^every(/Nowhere,Checked)"), " true | true ");
    // A precision that is not a number leaves the one read before.
    auto count = ExportElement::FromString("^count(children,x,^get(Subtitle))");
    EXPECT_EQ(count->ExportValue(note, nullptr), "3.00");
    note->Set("Subtitle", "0");
    EXPECT_EQ(count->ExportValue(note, nullptr), "3");
    note->Set("Subtitle", "x");
    EXPECT_EQ(count->ExportValue(note, nullptr), "3");
}

}  // namespace
}  // namespace weft::test
