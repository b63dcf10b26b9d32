/*
 * Checks the path from a note's text to an HTML fragment. Text goes in plain or as styled runs;
 * the markup object finds lists, headings and paragraphs, adds styles, links and pictures, encodes
 * characters and may cut the result at a limit. Links to notes and pictures need the template
 * passed with the subject, while web links appear without it. The fixture keeps one note whose
 * text and attributes change during a test, so later checks build on settings made earlier in the
 * same test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "export/HTMLMarkup.h"
#include "export/LinkClusters.h"
#include "formats/settings/Prefs.h"
#include "foundation/files/SFile.h"
#include "foundation/richtext/AttributedString.h"
#include "language/Language.h"
#include "model/links/CLink.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportNotes.h"
#include "tests/export/TestExporter.h"

namespace weft::test {
namespace {

using platform::AttributedString;
using platform::TextAttributes;

TextAttributes Style(bool bold, bool italic, double size = 12) {
    TextAttributes style;
    style.bold = bold;
    style.italic = italic;
    style.fontSize = size;
    return style;
}

class StyledTextTest : public ExportNotes {
protected:
    StyledTextTest() : exporter(document.get()), page("^text", &exporter, nullptr) {
        InstallLanguage();
        InstallExport();
        note = Make("Note");
        // Heading levels are measured against this size, so the sizes in the heading tests are
        // read as differences from 12.
        note->SetDouble("TextFontSize", 12);
    }

    // A limit of 0 means the text is not cut. A null template leaves out pictures and links to
    // notes.
    std::string Html(Node const* subject, ExportTemplate* with = nullptr, int32_t limit = 0) {
        return HTMLMarkup(subject, subject, with, limit).ToString();
    }
    std::string Html(std::string const& text) {
        NodeText(note).SetText(text);
        return Html(note);
    }
    // A text link from the note over [start, end).
    Link* TextLink(Node* to, int start, int end) {
        auto* link = new CLink(document.get(), "", "", note, to);  // the document owns it
        link->SetSourceStart(start);
        link->SetSourceLength(end - start);
        return link;
    }

    // Members are constructed in declaration order and destroyed in reverse, so the exporter must
    // stay above the template that receives its address.
    TestExporter exporter;
    ExportTemplate page;
    Node* note = nullptr;
};

TEST_F(StyledTextTest, ParagraphsListsAndLinesOfCode) {
    struct Case {
        std::string text;
        std::string html;
    };
    // A deeper list opens inside the item before it, whose "</li>" waits until the deeper list
    // ends. The first item sets the kind of list, so "# d" after "* a" stays in the "<ul>". Blank
    // lines are copied as they are, and lines holding just a block tag, "^do" or "^title(x)^" get
    // no paragraph, unlike "^ab". Line breaks inside a closed "<pre>" do not split paragraphs. A
    // leading tab gives a blockquote; leading spaces do not.
    std::vector<Case> const cases{
        {"Intro\n* one\n* two\nEnd", "<p>Intro</p>\n<ul><li> one</li>\n<li> two</li></ul>\n<p>End</p>"},
        {"* a\n** b\n* c", "<ul><li> a\n<ul><li> b</li></ul></li>\n<li> c</li></ul>"},
        {"# x\n# y", "<ol><li> x</li>\n<li> y</li></ol>"},
        {"* a\n** b\n*** c\n# d",
         "<ul><li> a\n<ul><li> b\n<ul><li> c</li></ul></li></ul></li>\n<li> d</li></ul>"},
        {"*# x\n# y", "<ul><li> x</li>\n<li>y</li></ul>"},
        {"\xe2\x80\xa2 dot", "<ul><li> dot</li></ul>"},
        {"a\n\n\r\nb", "<p>a</p>\n\n\r\n<p>b</p>"},
        {"<div>\n^do(m,1)\n^title(x)^\n^ab", "<div>\n^do(m,1)\n^title(x)^\n<p>^ab</p>"},
        {"a <pre>x\n\ny</pre> b\nc", "<p>a </p><pre>x\n\ny</pre> <p>b</p>\n<p>c</p>"},
        {"<PRE>x\ny", "<p><PRE>x</p>\n<p>y</p>"},
        {"a\n\tb\n  c", "<p>a</p>\n\t<blockquote>b</blockquote>\n  <p>c</p>"},
        {"", ""},
    };
    for (Case const& c : cases) EXPECT_EQ(Html(c.text), c.html) << c.text;
}

TEST_F(StyledTextTest, AttributesShapeTheMarkup) {
    note->Set("HTMLListItemStart", "");
    note->Set("HTMLListItemEnd", "");
    // Empty item markup switches off list detection, so the star stays as text in an ordinary
    // paragraph.
    EXPECT_EQ(Html("* one\nx"), "<p>* one</p>\n<p>x</p>");
    note->Set("HTMLFirstParagraphStart", "<p class=\"first\">");
    // The "<hr>" line is no paragraph and does not use up the first-paragraph markup, which goes
    // to "x".
    EXPECT_EQ(Html("<hr>\nx\ny"), "<hr>\n<p class=\"first\">x</p>\n<p>y</p>");
    note->Set("HTMLExportBefore", "[");
    note->Set("HTMLExportAfter", "]");
    EXPECT_EQ(Html("x"), "[<p class=\"first\">x</p>]");
    // A note without text gives nothing, not even the pair around it.
    EXPECT_EQ(Html(""), "");
    Prefs::Of(document.get())->SetInteger("HTMLParagraphStyle", 2);
    // Style 2 ends lines with "<br>" and uses no paragraph tags, so the first-paragraph markup set
    // above disappears too.
    EXPECT_EQ(Html("x\ny"), "[x<br>\ny<br>]");
}

TEST_F(StyledTextTest, LimitEndsWithAnEllipsisInsideEveryOpenTag) {
    NodeText(note).SetText("abc def\nghi");
    EXPECT_EQ(Html(note, nullptr, 5), "<p>abc d...</p>");
    // The text is exactly 11 characters long, counting the line break, so nothing is cut and no
    // ellipsis is added.
    EXPECT_EQ(Html(note, nullptr, 11), "<p>abc def</p>\n<p>ghi</p>");
    NodeText(note).SetText("* one\n* two");
    // List markers and line breaks count towards the limit although the marker is not written: "*
    // one", the break and "* t" make 5 + 1 + 3 = 9.
    EXPECT_EQ(Html(note, nullptr, 9), "<ul><li> one</li>\n<li> t...</li></ul>");
}

TEST_F(StyledTextTest, OverlappingStylesNestWithBoldOutside) {
    AttributedString text;
    text.Append("abc", Style(true, false));
    text.Append("def", Style(true, true));
    text.Append("ghi", Style(false, true));
    text.Append("j", Style(false, false));
    NodeText(note).SetRTFD(text);
    // Bold runs over "abcdef" and italic over "defghi". Where they overlap, bold is closed and
    // opened again so that italic can end later without crossing it.
    EXPECT_EQ(Html(note), "<p><b>abc</b><b><i>def</i></b><i>ghi</i>j</p>");
}

TEST_F(StyledTextTest, UnderlineAndStrikeRunsAndEntities) {
    AttributedString text;
    TextAttributes under;
    under.underline = true;
    TextAttributes struck;
    struck.strikethrough = true;
    text.Append("a<", under);
    text.Append("&b", struck);
    text.Append("\xc3\xa9", {});
    NodeText(note).SetRTFD(text);
    // The "<" is left alone because quoting of HTML is not switched on, while the loose ampersand
    // and the accented letter become entities. Without HTMLEntities, checked below, neither is
    // changed.
    EXPECT_EQ(Html(note), "<p><u>a<</u><strike>&amp;b</strike>&#xe9;</p>");
    note->SetBoolean("HTMLEntities", false);
    EXPECT_EQ(Html(note), "<p><u>a<</u><strike>&b</strike>\xc3\xa9</p>");
}

TEST_F(StyledTextTest, HeadingsFollowTheSizeAboveTheNotesTextSize) {
    struct Case {
        double size;
        std::string html;
    };
    // Against the text size of 12, a paragraph 2 or 3 points larger is an h3, 4 or 5 points an h2,
    // and 6 or more an h1. One point more, or a smaller size, leaves it a plain paragraph.
    std::vector<Case> const cases{
        {13, "<p>t</p>"},   {14, "<h3>t</h3>"}, {15, "<h3>t</h3>"}, {16, "<h2>t</h2>"},
        {17, "<h2>t</h2>"}, {18, "<h1>t</h1>"}, {40, "<h1>t</h1>"}, {9, "<p>t</p>"},
    };
    for (Case const& c : cases) {
        NodeText(note).SetRTFD(AttributedString("t", Style(false, false, c.size)));
        EXPECT_EQ(Html(note), c.html) << c.size;
    }
    AttributedString mixed;
    mixed.Append("big", Style(false, false, 20));
    mixed.Append("small", Style(false, false, 12));
    mixed.Append("\n", Style(false, false, 12));
    mixed.Append("Body", Style(false, false, 12));
    NodeText(note).SetRTFD(mixed);
    // "big" alone would be an h1 at 8 points above the text size, but the same paragraph also
    // holds text of size 12, so it stays a paragraph.
    EXPECT_EQ(Html(note), "<p>bigsmall</p>\n<p>Body</p>");
    // A heading is no prose paragraph: the first one after it takes the first-paragraph markup.
    AttributedString titled;
    titled.Append("Title\n", Style(false, false, 20));
    titled.Append("Body\nMore", Style(false, false, 12));
    NodeText(note).SetRTFD(titled);
    note->Set("HTMLFirstParagraphStart", "<p id=\"1\">");
    EXPECT_EQ(Html(note), "<h1>Title</h1>\n<p id=\"1\">Body</p>\n<p>More</p>");
    // Plain text has no fonts, whatever the note's text size.
    note->SetDouble("TextFontSize", 4);
    EXPECT_EQ(Html("plain"), "<p id=\"1\">plain</p>");
}

TEST_F(StyledTextTest, PicturesNeedATemplateAndMoviesBecomeEmbeds) {
    Node* m = Make("m");
    AttributedString text;
    text.Append("ab", {});
    auto movie = std::make_shared<platform::Attachment>();
    movie->fileName = "clip.mov";
    movie->contents = "movie";
    movie->width = 120;
    movie->height = 80;
    text.AppendAttachment(movie, {});
    text.Append("cd", {});
    auto still = std::make_shared<platform::Attachment>();
    still->fileName = "pic.png";
    still->contents = "png";
    still->width = 10.5;
    still->height = 20;
    text.AppendAttachment(still, {});
    NodeText(m).SetRTFD(text);
    EXPECT_EQ(Html(m), "<p>abcd</p>");
    // Files are named after the note, not the attachment: "m" for the first and "m1" for the
    // second. The still becomes a ".jpg" although it came as "pic.png". Sizes are written without
    // trailing zeros, and a whole width has no decimal point.
    EXPECT_EQ(Html(m, &page),
              "<p>ab\r<embed src=\"m.mov\" width=\"120\" height=\"80\" >\rcd"
              "\r<img src=\"m1.jpg\" width=\"10.5\" height=\"20\" alt=\"\" >\r</p>");
}

TEST_F(StyledTextTest, OverlappingLinksShareOneAnchor) {
    Node* a = Make("A");
    Node* b = Make("B");
    NodeText(note).SetText("0123456789ab");
    TextLink(a, 3, 8);
    TextLink(b, 6, 10);
    // The ranges [3,8) and [6,10) overlap and are joined into [3,10). One anchor cannot lead to
    // two notes, so it leads to a page listing both.
    EXPECT_EQ(Html(note, &page), "<p>012<a href=\"Note.html\">3456789</a>ab</p>");
    // The list page is written to the temporary folder while the markup above is built, so this
    // read has to follow that call.
    std::optional<std::string> list =
        SFile((std::filesystem::path(::testing::TempDir()) / "Note.html").string()).ReadData();
    ASSERT_TRUE(list.has_value());
    EXPECT_NE(list->find("<li><a HREF=\"A.html\">A</a></li>"), std::string::npos) << *list;
    EXPECT_NE(list->find("<li><a HREF=\"B.html\">B</a></li>"), std::string::npos) << *list;
}

TEST_F(StyledTextTest, LinksToOneNoteAdjacentLinksAndNotesNotExported) {
    Node* a = Make("A");
    Node* b = Make("B");
    Node* hidden = Make("Hidden");
    hidden->SetBoolean("HTMLDontExport", true);
    NodeText(note).SetText("0123456789ab");
    TextLink(a, 0, 4);
    TextLink(b, 4, 8);
    TextLink(b, 6, 9);
    TextLink(hidden, 10, 12);
    TextLink(note, 9, 10);
    // [0,4) and [4,8) only touch and stay two anchors. [4,8) and [6,9) overlap but lead to the
    // same note, so they become one direct link over [4,9) with no list page. The link to a note
    // left out of the export and the link from the note to itself leave their text plain.
    EXPECT_EQ(Html(note, &page), "<p><a href=\"A.html\">0123</a><a href=\"B.html\">45678</a>9ab</p>");
    // Without a template only web links become anchors.
    EXPECT_EQ(Html(note), "<p>0123456789ab</p>");
}

TEST_F(StyledTextTest, WebLinksCarryFilteredTitleTargetAndClass) {
    Node* a = Make("A");
    NodeText(note).SetText("see here");
    Link* web = TextLink(a, 4, 8);
    web->SetURL("http://x.org/?a=1&b=2");
    web->SetTitle("R\xc3\xa9sum\xc3\xa9 & co");
    web->SetTarget("_blank");
    // The title passes through the entity filter, but the address keeps its bare ampersand.
    EXPECT_EQ(Html(note),
              "<p>see <a href=\"http://x.org/?a=1&b=2\" title=\"R&#xe9;sum&#xe9; &amp; co\" "
              "target=\"_blank\">here</a></p>");
    // An empty title drops the whole attribute instead of writing title="".
    web->SetTitle("");
    web->SetCSSClass("ext");
    EXPECT_EQ(Html(note, &page),
              "<p>see <a href=\"http://x.org/?a=1&b=2\" target=\"_blank\" class=\"ext\">here</a></p>");
}

TEST_F(StyledTextTest, TemplatesTurnTheTextIntoHTMLAndCutBytesAtTheSamePoint) {
    NodeText(note).SetText("\xc3\xa9t\xc3\xa9 ^title\nz");
    EXPECT_EQ(page.DoTextMarkup(note, 0), "<p>&#xe9;t&#xe9; Note</p>\n<p>z</p>");
    // The limit counts bytes of UTF-8 source, not letters: the accented letters take two each, so
    // 2 + 1 + 2 = 5 ends right after the third letter, before the space and "^title".
    EXPECT_EQ(page.DoTextMarkup(note, 5), "<p>&#xe9;t&#xe9;...</p>");
}

}  // namespace
}  // namespace weft::test
