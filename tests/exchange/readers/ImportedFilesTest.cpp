// Small files of the shapes other programs write: several records to a file, byte-order marks,
// keywords in any case, CR LF, bytes in other encodings and bytes that are no UTF-8 at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/readers/Ref.h"
#include "exchange/readers/Spreadsheet.h"
#include "exchange/readers/TabbedTextReader.h"
#include "exchange/readers/VCard.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "foundation/files/SFile.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/readers/ImportFixture.h"

namespace weft::test {
namespace {

// U+FFFD, the Unicode replacement character, in UTF-8. The tests expect it where bytes could not
// be decoded.
std::string const kReplacement = "\xEF\xBF\xBD";

// A file that cannot be read becomes the empty text, so it shows up as a failed expectation in the
// test that asked for it.
std::string Fixture(std::string const& name) {
    return SFile(std::string(WEFT_TESTDATA_DIR) + "/import/" + name).ReadData().value_or("");
}

class ImportedFiles : public ImportTest {
protected:
    // The notes of the document once it is saved and opened again, in outline order: each
    // with its name, text and the values given.
    std::vector<std::string> Reopened(std::vector<std::string> const& values) {
        // The round trip stays in memory: the writer fills a string, and a second document,
        // independent of the fixture's, is parsed from it.
        std::ostringstream saved;
        VeskaWriter(document.get()).Write(saved);
        auto reopened = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        VeskaReader reader(reopened->Root(), nullptr, true);
        EXPECT_TRUE(reader.Parse(saved.str())) << reader.ErrorMessage();
        return Notes(reopened.get(), values);
    }
    static std::vector<std::string> Notes(Hypertext* of, std::vector<std::string> const& values) {
        std::vector<std::string> notes;
        // Starts at the node after the root, so the root itself is not described.
        for (Node* note = of->Root()->Next(); note != nullptr; note = note->Next()) {
            // One string per note, such as "Kelp|text|brown", lets a single vector comparison
            // cover number, order, names, texts and attributes.
            std::string described = note->Name() + "|" + NodeText(note).GetText();
            for (std::string const& value : values) described += "|" + note->GetString(value);
            notes.push_back(described);
        }
        return notes;
    }
};

TEST_F(ImportedFiles, EveryCardOfAFileBecomesANoteWhateverCaseItsKeywordsAreIn) {
    NodeVector const notes = VCard::ImportAll(Fixture("contacts.vcf"), target);
    // An assertion, not an expectation, because the lines below index the notes.
    ASSERT_EQ(notes.size(), 3u);
    // The first card fills the note that was passed in, and the others get notes of their own. The
    // root therefore ends up with three children, not four.
    EXPECT_EQ(notes.First(), target);
    EXPECT_EQ(Names(document->Root()),
              (std::vector<std::string>{"Brenn, Ula", "Oskar Tide", "Zo\xC3\xAB Marr"}));
    // A folded line is joined; a structured value keeps its parts.
    EXPECT_EQ(notes[0]->GetString("Email"), "ula@example.org");
    EXPECT_EQ(notes[1]->GetString("Email"), "oskar@example.org");
    EXPECT_EQ(notes[2]->GetString("Organization"), "Marr, Sons;Shipping");
    // Each note holds its own card, the byte-order mark left out.
    EXPECT_EQ(notes[1]->GetString("RawData").rfind("begin:vcard\r\n", 0), 0u);
    // The raw text of the second card must not carry over anything from the first.
    EXPECT_EQ(notes[1]->GetString("RawData").find("Brenn"), std::string::npos);
    // A text without a card gives an empty result.
    EXPECT_TRUE(VCard::ImportAll("no card here", target).empty());
}

TEST_F(ImportedFiles, ACardIsReadInTheCharsetItNamesElseAsItsBytesTell) {
    // Expected values are written in UTF-8 whatever the file's own encoding, and an empty
    // organization means the card should yield none.
    struct Case {
        char const* file;
        std::string name;
        std::string organization;
    } const cases[] = {
        {"latin.vcf", "Jos\xC3\xA9 M\xC3\xBCller", ""},
        {"broken.vcf", "Zo\xC3\xAB " + kReplacement + "( " + kReplacement,
         "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
    };
    for (Case const& c : cases) {
        VCard const card(Fixture(c.file));
        EXPECT_EQ(card.FullName(), c.name) << c.file;
        EXPECT_EQ(card.FirstContaining("ORG"), c.organization) << c.file;
    }
}

TEST_F(ImportedFiles, EveryReferenceOfAFileBecomesANoteAfterAPreambleAndBlankLines) {
    NodeVector const notes = Ref::ImportAll(Fixture("references.ris"), target);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->GetString("RefType"), "BOOK");
    EXPECT_EQ(notes[0]->GetString("ReferenceTitle"), "Tides");
    EXPECT_EQ(notes[0]->GetString("Authors"), "Brenn, Ula");
    EXPECT_EQ(notes[1]->GetString("RefType"), "JOUR");
    EXPECT_EQ(notes[1]->GetString("ReferenceTitle"), "Caf\xC3\xA9 " + kReplacement + " " + kReplacement);
    // The search is anchored at position 0, so the stored reference must begin with its own TY
    // line and not with the preamble or the reference before it.
    EXPECT_EQ(notes[1]->GetString("ReferenceRIS").rfind("TY  - JOUR", 0), 0u);
    // A text that is no reference stays one.
    EXPECT_FALSE(Ref("Exported from a reference manager\n\nnothing else\n").IsValid());
}

TEST_F(ImportedFiles, ATabbedOutlineAndATableWithCarriageReturnsAreReadLineByLine) {
    TabbedTextReader outline(target);
    // CanRead judges the text first; Parse then builds the notes under the target given to the
    // constructor.
    ASSERT_TRUE(outline.CanRead(Fixture("outline.txt")));
    outline.Parse(Fixture("outline.txt"));
    // Has to hold before target->Son() is used below, which would otherwise be null.
    ASSERT_EQ(Names(target), std::vector<std::string>{"Caf\xC3\xA9"});
    EXPECT_EQ(Names(target->Son()),
              (std::vector<std::string>{"Kelp " + kReplacement + kReplacement, "Wrack"}));
    // Index 1 is "Wrack", so the third level must hang under the second child and not under
    // "Kelp".
    EXPECT_EQ(Names(Child(target->Son(), 1)), std::vector<std::string>{"Foam " + kReplacement + "("});

    // The table gets a holder beside target, away from the outline's notes.
    Node* holder = Node::Create("Table", document->Root(), nullptr, 0, 0);
    Spreadsheet table(Fixture("table.tsv"));
    ASSERT_TRUE(table.IsValid());
    table.For(holder);
    EXPECT_EQ(table.at(0, 0), "Name");
    // The header row makes no note; each later row is named by its first cell.
    EXPECT_EQ(Names(holder), (std::vector<std::string>{"Kelp", "Wrack"}));
    EXPECT_EQ(holder->Son()->GetString("Colour"), "brown " + kReplacement);
    EXPECT_EQ(holder->Son()->Brother()->GetString("Colour"), "gr\xC3\xBCn");
    EXPECT_EQ(holder->Son()->GetDouble("Depth"), 12);
}

// Whatever bytes came in, each reader's notes save and open again just as they were.
TEST_F(ImportedFiles, WhatEachReaderMakesOfBytesThatAreNoUTF8SavesAndOpensAgain) {
    // Gives each reader the same call shape, with the attributes worth comparing. The outline
    // lists none, since its content lies in names and texts, which Notes always includes.
    struct Case {
        char const* file;
        std::function<void(std::string const&, Node*)> read;
        std::vector<std::string> values;
    } const cases[] = {
        {"broken.vcf",
         [](std::string const& text, Node* into) { VCard::ImportAll(text, into); },
         {"FullName", "Organization", "RawData"}},
        {"references.ris",
         [](std::string const& text, Node* into) { Ref::ImportAll(text, into); },
         {"ReferenceTitle", "ReferenceRIS"}},
        {"outline.txt", [](std::string const& text, Node* into) { TabbedTextReader(into).Parse(text); }, {}},
        {"table.tsv", [](std::string const& text, Node* into) { Spreadsheet(text).For(into); }, {"Colour"}},
    };
    for (Case const& c : cases) {
        // The loop below empties the document, so each case sees only the notes of its own reader.
        SCOPED_TRACE(c.file);
        while (Node* note = document->Root()->Son()) NodeDeleter(note).Delete();
        // The loop has deleted the old target along with the other notes, so the pointer must be
        // set anew before a reader uses it.
        target = Node::Create("Import", document->Root(), nullptr, 0, 0);
        c.read(Fixture(c.file), target);
        std::vector<std::string> const read = Notes(document.get(), c.values);
        // Two empty lists would be equal, so the comparison below proves something only when notes
        // exist.
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(Reopened(c.values), read);
    }
}

}  // namespace
}  // namespace weft::test
