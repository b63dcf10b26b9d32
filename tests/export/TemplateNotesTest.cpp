/*
 * Checks the template notes that live inside a document: how the built-in ones are created, how
 * they are listed and looked up, and how a note is exported through one. BuiltInTemplates makes
 * the notes, KlxTemplateNotes finds them, and NoteExporter or HTMLExporter then uses them. The
 * last test joins these parts by writing a small site to disk and letting the external tidy
 * program judge each page.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "export/BuiltInTemplates.h"
#include "export/ExportServices.h"
#include "export/HTMLExporter.h"
#include "export/KlxTemplateNotes.h"
#include "foundation/richtext/AttributedString.h"
#include "language/Language.h"
#include "language/services/NoteExporter.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/ActionContext.h"
#include "model/links/CLink.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"
#include "tests/export/ExportRun.h"

namespace weft::test {
namespace {

class TemplateNotesTest : public ExportRun {
protected:
    TemplateNotesTest() {
        InstallLanguage();
        InstallExport();
    }

    // Reads the document's default for the attribute, not the value of any one note, since that
    // default is what creating the page template may set.
    std::string DefaultTemplate() const {
        return AttributeInfo(document.get()).GetDefaultValueOf("HTMLExportTemplate");
    }
};

TEST_F(TemplateNotesTest, ThePageTemplatesAreMadeOnceAndBecomeTheDefaultOnlyWhenNoneIsSet) {
    BuiltInTemplates templates(document.get());
    Node* page = templates.ForPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(NodeFacade(page).GetString("Path"), "/Templates/HTML page");
    EXPECT_NE(NodeText(page).GetText().find("<!DOCTYPE html>"), std::string::npos);
    EXPECT_NE(HTPath::Get(page, "/Templates/HTML page/HTML item"), nullptr);
    EXPECT_EQ(DefaultTemplate(), "/Templates/HTML page");
    NodeText(page).SetText("mine");
    // Counted after the first ForPage, so the later comparison covers only the second ForPage and
    // ForOPML. The difference of 2 means the repeated call adds no note, while the OPML template
    // brings itself and one more. The text "mine" shows that a template already there is not
    // rewritten.
    int const notes = HypertextFacade(document.get()).CellCount();

    EXPECT_EQ(templates.ForPage(), page);
    Node* opml = templates.ForOPML();
    EXPECT_EQ(opml, HTPath::Get(page, "/Templates/OPML"));
    EXPECT_EQ(HypertextFacade(document.get()).CellCount(), notes + 2);
    EXPECT_EQ(NodeText(page).GetText(), "mine");
    EXPECT_EQ(DefaultTemplate(), "/Templates/HTML page");
}

// The container is found by its name anywhere in the outline, so with a Templates note under
// Project no second one is made at the top.
TEST_F(TemplateNotesTest, ANoteNamedTemplatesBelowTheTopIsTheContainer) {
    Node* deep = Make("Templates", Make("Project"));
    Node* made = BuiltInTemplates(document.get()).ForScrivener();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(NodeFacade(made).Father(), deep);
    EXPECT_EQ(HTPath::Get(document->Root(), "/Templates"), nullptr);
}

// A note flagged as both template and prototype is left out of the list. TemplateNoteExists needs
// more than a valid path: /Plain is a real note but not a template, so the answer is false.
TEST_F(TemplateNotesTest, TheListedTemplatesLeaveOutPrototypesAndOnlyTemplatesExist) {
    Node* page = BuiltInTemplates(document.get()).ForPage();
    Node* prototype = Make("Proto");
    prototype->SetBoolean("IsTemplate", true);
    prototype->SetBoolean("IsPrototype", true);
    Make("Plain");
    KlxTemplateNotes const notes(document.get());
    NodeVector const listed = notes.Get();
    EXPECT_TRUE(listed.Has(page));
    EXPECT_FALSE(listed.Has(prototype));
    EXPECT_TRUE(notes.TemplateNoteExists("/Templates/HTML page/HTML item"));
    EXPECT_FALSE(notes.TemplateNoteExists("/Plain"));
    EXPECT_FALSE(notes.TemplateNoteExists("/Nowhere"));
    // The cast gives the null pointer the type Hypertext*, so the constructor taking a document is
    // meant. Without a document the lookup answers false.
    EXPECT_FALSE(KlxTemplateNotes(static_cast<Hypertext*>(nullptr)).TemplateNoteExists("/Plain"));
}

// Inside the template, current is the note being exported, so the expression gives "A" just as
// ^title does. Without a template note the result is empty. When the export is over, the context's
// export note is back to null, as it was before.
TEST_F(TemplateNotesTest, ANoteExportedThroughATemplateNoteIsItsPageAndTheExportNoteIsKept) {
    Node* page = Make("page", Make("Templates"));
    NodeText(page).SetText("<b>^title</b> ^value($Name(current))");
    Node* a = Make("A");
    EXPECT_EQ(NoteExporter::Installed().Export(a, page), "<b>A</b> A");
    EXPECT_EQ(NoteExporter::Installed().Export(a, nullptr), "");
    EXPECT_EQ(HypertextFacade(document.get()).CurrentContext()->CurrentExport(), nullptr);
}

// Every page of a small site made through the built-in templates is clean HTML5.
TEST_F(TemplateNotesTest, APageSiteThroughTheBuiltInTemplatesPassesTidy) {
    // A non-zero status here means tidy could not be run, and the test is skipped instead of
    // failing on machines without it.
    if (std::system("tidy -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
    BuiltInTemplates(document.get()).ForPage();
    Node* a = Make("Fish & Chips");
    // The text mixes what is hard to write as HTML: a two-byte and a four-byte character, a bare
    // ampersand, a starred list and inline markup. The fish must come out as the single reference
    // &#x1f41f;, not as one for each byte.
    NodeText(a).SetText("Caf\xc3\xa9 \xf0\x9f\x90\x9f & more\n* one\n* two\n\nLast <b>word</b>");
    Node* b = Make("Second");
    platform::AttributedString picture("See ");
    auto attachment = std::make_shared<platform::Attachment>();
    attachment->fileName = "dot.png";
    attachment->contents = std::string("\x89PNG\r\n\x1a\n", 8);
    picture.AppendAttachment(attachment, {});
    NodeText(b).SetRTFD(picture);
    Node* child = Make("Child", b);
    NodeText(child).SetText("Back to the top.");
    new CLink(document.get(), "", "", child, a);
    new CLink(document.get(), "", "", b, a);

    auto exporter = std::make_shared<HTMLExporter>(document.get());
    exporter->SetPanels(panels);
    exporter->Export(true);

    int pages = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The complaints in tidy.txt are written into the same folder that is being walked, and
        // the extension check keeps them out of the count.
        if (entry.path().extension() != ".html") continue;
        ++pages;
        std::string const command = "tidy -q -e '" + entry.path().string() + "' > /dev/null 2>" +
                                    (folder / "tidy.txt").string();
        // Tidy returns 0 only when it has neither errors nor warnings, so a mere warning fails the
        // page too. The page and tidy's complaints are added to the failure message.
        EXPECT_EQ(std::system(command.c_str()), 0)
            << entry.path() << "\n" << SFile(entry.path().string()).Read() << "\n"
            << SFile((folder / "tidy.txt").string()).Read();
    }
    // The three pages are the two top-level notes and Child; the template notes, although part of
    // the same document, get none.
    EXPECT_EQ(pages, 3);
    std::string const written = Page("Fish_Chips.html") + Page("Second.html");
    for (char const* part : {"<title>Fish &amp; Chips</title>", "<li> one</li>", "&#x1f41f;", "<img src=",
                             "<a href=\"Second/Child.html\">Child</a>"})
        EXPECT_NE(written.find(part), std::string::npos) << part << "\n" << written;
}

}  // namespace
}  // namespace weft::test
