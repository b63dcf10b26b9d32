/*
 * Checks the export of a whole document to a single file as plain text, RTF, an outline or OPML,
 * together with the model and the sheets that hold the user's choices. The panels object stands in
 * for the dialogs: a test puts the chosen model and file into it, and the exporter picks them up
 * during Export. Run does this for one format and reads the file back, so most tests compare
 * content that really went through the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/ExportServices.h"
#include "export/KlxExportModel.h"
#include "export/KlxExportSheet.h"
#include "export/OutlineExporter.h"
#include "export/TextExporter.h"
#include "foundation/richtext/Rtf.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "language/Language.h"
#include "model/collections/SelectionPolicy.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportRun.h"

namespace weft::test {
namespace {

// The root holds A (with A1, which holds A2) and B, whose children are kept back.
class TextExportTest : public ExportRun {
protected:
    // B1 has text but its parent keeps its children back, so "Hidden text" showing up in a text
    // export would reveal a leak. The file chosen is always "out", whatever the format, which lets
    // Run read it back under one name.
    TextExportTest() {
        InstallLanguage();
        InstallExport();
        a = Make("A");
        NodeText(a).SetText("Alpha text");
        a1 = Make("A1", a);
        a2 = Make("A2", a1);
        b = Make("B");
        b->SetBoolean("HTMLExportChildren", false);
        b1 = Make("B1", b);
        NodeText(b1).SetText("Hidden text");
        panels->file = SFile((folder / "out").string());
    }

    // Each call uses a new model and exporter, and the model must be in the panels before Export
    // asks for it. All runs write to the same file, so a result has to be used or copied before
    // the next run.
    template <class Kind = TextExporter>
    std::string Run(std::string const& kind, bool titles = true, int scope = 0) {
        auto model = std::make_shared<KlxExportModel>();
        model->exportKind = kind;
        model->includeTitles = titles;
        model->exportScope = scope;
        panels->options = model;
        auto exporter = std::make_shared<Kind>(document.get());
        exporter->SetPanels(panels);
        exporter->IsExporting(document->Root());
        exporter->Export(true);
        return Page("out");
    }

    Node* a;
    Node* a1;
    Node* a2;
    Node* b;
    Node* b1;
};

// An unknown kind is treated as RTF. Both outline kinds share the extension .opml and have no
// document type.
TEST_F(TextExportTest, TheModelsKindGivesTheExtensionAndHowTheFileIsStored) {
    using Type = KlxExportModel::DocumentType;
    struct Case {
        char const* kind;
        char const* extension;
        Type type;
    } const cases[] = {
        {"RTF", ".rtf", Type::kRTF},         {"doc", ".doc", Type::kWord},         {"text", ".txt", Type::kPlainText},
        {"OPML", ".opml", Type::kNone},      {"Scrivener", ".opml", Type::kNone}, {"other", ".rtf", Type::kRTF},
    };
    for (Case const& c : cases) {
        KlxExportModel model;
        model.exportKind = c.kind;
        EXPECT_EQ(model.extension(), c.extension) << c.kind;
        EXPECT_EQ(model.documentType(), c.type) << c.kind;
    }
    KlxExportModel fresh;
    EXPECT_TRUE(fresh.exportDocument() && fresh.includeTitles && !fresh.outline);
    EXPECT_EQ(fresh.exportKind, "RTF");
    fresh.exportScope = 2;
    // A scope of 2 selects no notes at all.
    EXPECT_TRUE(fresh.exportedNodes(document.get()).empty());
}

// Each level down takes one step off the title size until 12 is reached. From 16 by 2 the fourth
// level would be 10 and from 20 by 4 it would be 8; both stay at 12.
TEST_F(TextExportTest, TitlesShrinkByTheSubsectionStepDownToTwelvePoints) {
    Node* a3 = Make("A3", a2);
    struct Case {
        int title;
        int step;
        std::vector<double> sizes;
    } const cases[] = {{16, 2, {16, 14, 12, 12}}, {20, 4, {20, 16, 12, 12}}};
    for (Case const& c : cases) {
        KlxExportModel model;
        model.titleSize = c.title;
        model.subsectionSize = c.step;
        std::vector<double> sizes;
        for (Node* note : {a, a1, a2, a3}) sizes.push_back(model.titleFontFor(note).fontSize);
        EXPECT_EQ(sizes, c.sizes) << c.title;
        EXPECT_EQ(model.titleFontFor(a).fontFamily, "HelveticaNeue");
    }
}

// A1, A2 and B have no text and add only their title, without an empty line. Without titles just
// the one text is left. The name proposed to the user is the root's name with the extension of the
// format.
TEST_F(TextExportTest, PlainTextWritesTitlesAndTextsEachOnALineLeavingOutKeptBackChildren) {
    EXPECT_EQ(Run("text"), "A\nAlpha text\nA1\nA2\nB\n");
    EXPECT_EQ(Run("text", false), "Alpha text\n");
    EXPECT_EQ(panels->asked.back().proposedName, document->Root()->GetString("Name") + ".txt");
}

// The "doc" output is read with the RTF reader as well, so it has to be RTF inside. Its first
// title has the size 16.
TEST_F(TextExportTest, RichTextWithoutTitlesOrTextsIsAnEmptyDocument) {
    NodeText(a).SetText("");
    auto read = platform::ReadRtf(Run("RTF", false));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), "");
    read = platform::ReadRtf(Run("doc"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), "A\nA1\nA2\nB\n");
    EXPECT_EQ(read->AttributesAt(0).fontSize, 16);
}

// Unlike the text export, the outline includes B1 although B keeps its children back. Plain text
// starts with one tab at the top level and adds one for each level below. Rich text uses paragraph
// indents and no tabs at all: A2, at depth 3, is indented by 108, or 3 times 36.
TEST_F(TextExportTest, AnOutlineIndentsByLevelWithTabsOrParagraphIndents) {
    std::string const plain = Run<OutlineExporter>("text");
    EXPECT_NE(plain.find("\tA\n\t\tA1\n\t\t\tA2\n\tB\n\t\tB1\n"), std::string::npos) << plain;
    EXPECT_TRUE(panels->outlineAsked);

    a2->SetLong("OutlineDepth", 3);
    a2->SetBoolean("NameStrike", true);
    auto read = platform::ReadRtf(Run<OutlineExporter>("RTF"));
    ASSERT_TRUE(read);
    std::size_t const at = read->Text().find("A2");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(read->AttributesAt(at).paragraph.headIndent, 108);
    EXPECT_TRUE(read->AttributesAt(at).strikethrough);
    EXPECT_EQ(read->Text().find('\t'), std::string::npos);
}

TEST_F(TextExportTest, BothOutlineKindsAreOpmlTwoAndNamesReadBackUnchanged) {
    // The line break is the hardest part: an XML reader turns a raw one inside an attribute into a
    // blank, so it has to be written as a character reference to come back unchanged.
    std::string const awkward = "Fish & <Chips> \"fried\"\nto go";
    a1->Set("Name", awkward);
    NodeText(a1).SetText("Salt & vinegar");
    for (char const* kind : {"OPML", "Scrivener"}) {
        XMLReader reader;
        ASSERT_TRUE(reader.Parse(Run(kind))) << kind << "\n" << Page("out");
        XMLItem* opml = reader.GetRoot();
        ASSERT_NE(opml, nullptr);
        EXPECT_TRUE(opml->Is("opml"));
        EXPECT_EQ(opml->Get("version"), "2.0");
        ASSERT_NE(opml->First("head"), nullptr);
        XMLItem* body = opml->First("body");
        ASSERT_NE(body, nullptr);
        XMLItem* first = body->First("outline");
        ASSERT_NE(first, nullptr) << kind << Page("out");
        EXPECT_EQ(first->Get("text"), "A");
        XMLItem* nested = first->First("outline");
        ASSERT_NE(nested, nullptr) << kind;
        EXPECT_EQ(nested->Get("text"), awkward) << kind;
        if (std::string(kind) == "Scrivener") {
            EXPECT_EQ(nested->Get("_note"), "Salt & vinegar");
        }
    }
}

// The note where the export starts is not written itself; its children are. From the root the
// first entry is therefore A, and with A1 selected it is A2.
TEST_F(TextExportTest, OpmlOfTheSelectionStartsAtTheFirstSelectedNoteElseAtTheRoot) {
    XMLReader whole;
    ASSERT_TRUE(whole.Parse(Run("OPML", true, 1)));
    EXPECT_EQ(whole.GetRoot()->First("body")->First("outline")->Get("text"), "A");
    document->Selection()->ClearSelection();
    NodeSelection(a1).Select(true);
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(Run("OPML", true, 1)));
    XMLItem* body = reader.GetRoot()->First("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->First("outline")->Get("text"), "A2");
}

// Without a model the sheet counts as cancelled and the file panel is not shown. The same exporter
// can then be started again, and this time the file panel is asked once but gives no file. In both
// cases the folder stays empty.
TEST_F(TextExportTest, ACancelledSheetOrPanelWritesNothingAndLeavesExportEnabled) {
    panels->options = nullptr;
    auto exporter = std::make_shared<TextExporter>(document.get());
    exporter->SetPanels(panels);
    exporter->Export(true);
    EXPECT_TRUE(panels->asked.empty());
    panels->options = std::make_shared<KlxExportModel>();
    panels->file.reset();
    exporter->Export(true);
    EXPECT_EQ(panels->asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(exporter->HasBeenStopped());
}

TEST_F(TextExportTest, TheSheetShowsTheFormatsControlsAndAnswersOnlyWhenExportIsPressed) {
    struct Case {
        char const* kind;
        bool sizes;
        bool titles;
    } const cases[] = {{"RTF", true, true},   {"doc", true, true},        {"text", false, true},
                       {"OPML", false, false}, {"Scrivener", false, false}};
    int answers = 0;
    // This callback counts only answers that carry a model, while the next one counts every call.
    // An outline sheet that reported its cancellation, even with null, would therefore raise the
    // count.
    KlxExportSheet sheet([&](std::shared_ptr<KlxExportModel> model) { answers += model != nullptr; });
    KlxOutlineSheet outline([&](std::shared_ptr<KlxExportModel>) { ++answers; });
    for (Case const& c : cases) {
        sheet.model().exportKind = c.kind;
        outline.model().exportKind = c.kind;
        EXPECT_EQ(sheet.showsTitleSizes(), c.sizes) << c.kind;
        EXPECT_EQ(sheet.showsIncludeTitles(), c.titles) << c.kind;
        EXPECT_TRUE(outline.showsTitleSizes() && outline.showsIncludeTitles()) << c.kind;
    }
    // Closing after a cancel must not send an answer, and closing the other sheet twice must send
    // just one, so the total is 1.
    outline.cancelOperation();
    outline.closeSheet();
    sheet.closeSheet();
    sheet.closeSheet();
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace weft::test
