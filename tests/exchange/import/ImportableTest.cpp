// Importable items on their own: the text sequence, each kind of file, contacts and book records.
#include "exchange/import/Importable.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/import/DeliciousMonsterValet.h"
#include "exchange/import/ImportableFiles.h"
#include "exchange/import/ImportableImageFile.h"
#include "exchange/import/ImportableText.h"
#include "exchange/import/PasteboardKinds.h"
#include "exchange/import/PropertyListRecord.h"
#include "foundation/data/Base64.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/attributes/Colors.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/import/ImportFilesFixture.h"
#include "tests/exchange/import/ImportPictures.h"

namespace weft::test {
namespace {

// Runs single importables on the fixture's target note. A test that imports twice puts a new note
// in target where the first result would blur the second.
class ImportableTest : public ImportFilesTest {
protected:
    // Imports the item into the target without a manager; answers it for its flags.
    std::unique_ptr<Importable> Run(std::unique_ptr<Importable> item) {
        item->Import(target, document->Root(), nullptr);
        return item;
    }
    std::unique_ptr<Importable> RunFile(std::string const& name, std::string const& bytes) {
        // The file is really written, under the name given, because its extension decides which
        // importable is made.
        return Run(Importable::CreateForFile(SFile(Write(name, bytes))));
    }
    std::unique_ptr<Importable> RunText(std::string const& text) {
        return Run(Importable::Create(text, PasteboardKinds::kPlainText));
    }

    std::string Text() const { return NodeText(target).GetText(); }
};

// A tab-separated table of exactly the UTF-16 length, in the first column's padding.
std::string Table(std::size_t length) {
    std::string const head = "Name\tCount\nA";
    std::string const tail = "\t1\nB\t2\n";
    // The head has 12 units and the tail 7, so a length of 1999 takes 1980 letters of padding. All
    // of it is ASCII, so bytes and UTF-16 units agree. A length below 19 would wrap the unsigned
    // subtraction round.
    return head + std::string(length - head.size() - tail.size(), 'x') + tail;
}

TEST_F(ImportableTest, ARISReferenceTakesTheReferencePrototype) {
    EXPECT_TRUE(RunText("TY  - BOOK\nT1  - Tide Tables\nER  - \n")->IsValid());
    EXPECT_EQ(NodeFacade(target).GetPrototype(), BuiltInPrototypes(document.get()).HasReferencePrototype());
    // The check above would also pass if both sides were null, so this one asks for a real
    // prototype.
    EXPECT_NE(NodeFacade(target).GetPrototype(), nullptr);
}

TEST_F(ImportableTest, ATableShorterThanTwoThousandUnitsIsAlsoTheNotesText) {
    for (std::size_t const length : {std::size_t{1999}, std::size_t{2000}}) {
        // A new note for each length, so the empty text expected at 2000 is not hidden by what the
        // 1999 round left.
        target = Node::Create("Import", document->Root());
        RunText(Table(length));
        EXPECT_EQ(target->Name(), "imported spreadsheet");
        // The two rows A and B become sons, while the heading row makes none.
        EXPECT_EQ(Names(target).size(), 2u);
        // The limit itself is outside: 1999 units are kept as text, 2000 are not.
        EXPECT_EQ(Text().empty(), length == 2000) << length;
        EXPECT_DOUBLE_EQ(target->GetDouble("Width"), 5);
    }
}

TEST_F(ImportableTest, XMLWhoseRootIsNotOPMLIsClaimedWithAComplaint) {
    // Well-formed XML is enough for the outline reader to take the text, so the note gets the
    // complaint and not the markup.
    RunText("<html><body>hello</body></html>");
    EXPECT_EQ(target->Name(), "Imported OPML");
    EXPECT_EQ(Text(),
              "Kelpforge was unable to parse this OPML file. Is it valid OPML? If it is, please contact "
              "Kelpforge Tech Support.");
}

TEST_F(ImportableTest, TextThatNoReaderClaimsIsTheNotesText) {
    EXPECT_TRUE(RunText("Just a thought, nothing more.")->IsValid());
    EXPECT_EQ(Text(), "Just a thought, nothing more.");
    // The name is left alone, as choosing one from the text is the manager's work.
    EXPECT_EQ(target->Name(), "Import");
}

TEST_F(ImportableTest, AnOutlineInATextFileLandsUnderANoteNamedAfterTheFile) {
    EXPECT_TRUE(RunFile("plan.txt", "One\n\tTwo\n\tThree\nFour\n")->IsValid());
    EXPECT_EQ(target->Name(), "plan.txt");
    // Only the first level is listed; Two and Three belong one level lower, under One.
    EXPECT_EQ(Names(target), (std::vector<std::string>{"One", "Four"}));
}

TEST_F(ImportableTest, ExtensionsCompareCaseSensitively) {
    struct Case {
        // All small and all capital letters both count as rtf, a mixture does not.
        char const* name;
        bool rtf;
    } const cases[] = {{"a.rtf", true}, {"a.RTF", true}, {"a.Rtf", false}};
    for (Case const& c : cases) {
        auto item = Importable::CreateForFile(SFile(Write(c.name, "{\\rtf1 x}")));
        EXPECT_EQ(dynamic_cast<ImportableRTFFile*>(item.get()) != nullptr, c.rtf) << c.name;
    }
    auto const capitals = Importable::CreateForFile(SFile(Write("a.TXT", "words")));
    // For txt even the capitals are not recognised, so the same file is taken below as one of no
    // known kind: the note gets its path and its name but not its words.
    EXPECT_EQ(dynamic_cast<ImportableTextFile*>(capitals.get()), nullptr);
    Run(Importable::CreateForFile(SFile(Write("a.TXT", "words"))));
    EXPECT_EQ(target->GetString("File"), (folder / "a.TXT").string());
    EXPECT_EQ(target->Name(), "a.TXT");
}

TEST_F(ImportableTest, AnOPMLFileThatDoesNotParseKeepsTheNoteWithTheReadersMessage) {
    // The outline is never closed, so the parser first finds a mismatch at the closing opml tag on
    // the fourth line, the line the message has to name.
    EXPECT_FALSE(RunFile("broken.opml", "<opml>\n<body>\n<outline text=\"a\">\n</opml>")->IsValid());
    EXPECT_EQ(target->Name(), "broken.opml");
    EXPECT_TRUE(Text().starts_with("Kelpforge was unable to parse this OPML file. Is it valid? If so, please "
                                   "contact Kelpforge Support.\n\nXML error:"))
        << Text();
    EXPECT_NE(Text().find(" at line:4"), std::string::npos) << Text();
}

TEST_F(ImportableTest, APDFGivesItsText) {
    // The page is drawn when the test runs, and its file is complete before the importable opens
    // it.
    WritePDF((folder / "page.pdf").string(), "Harbour lights");
    EXPECT_TRUE(Run(Importable::CreateForFile(SFile((folder / "page.pdf").string())))->IsValid());
    EXPECT_EQ(target->Name(), "page.pdf");
    // Searched for and not compared whole, since text taken from a page may have breaks around it.
    EXPECT_NE(Text().find("Harbour lights"), std::string::npos) << Text();
}

TEST_F(ImportableTest, AWebArchiveGivesItsAddressAndTextWithoutScripts) {
    std::string const html = "<html><head><script>alert(1)</script></head><body><p>Tide notes</p></body></html>";
    std::string const archive =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>WebMainResource</key><dict>"
        "<key>WebResourceURL</key><string>https://example.org/tide</string>"
        "<key>WebResourceTextEncodingName</key><string>UTF-8</string>"
        "<key>WebResourceData</key><data>" +
        Base64::Encode(html) + "</data></dict></dict></plist>";
    EXPECT_TRUE(RunFile("tide.webarchive", archive)->IsValid());
    EXPECT_EQ(target->GetString("URL"), "https://example.org/tide");
    EXPECT_EQ(target->GetString("KeyAttributes"), "URL");
    EXPECT_NE(Text().find("Tide notes"), std::string::npos);
    // The script's content is gone along with its tags.
    EXPECT_EQ(Text().find("alert"), std::string::npos);
    EXPECT_EQ(target->Name(), "tide.webarchive");

    target = Node::Create("Import", document->Root());
    auto const broken = RunFile("broken.webarchive", "not a list");
    EXPECT_FALSE(broken->IsValid());
    // An archive that cannot be read gives nothing to keep, so it is invalid and also asks for no
    // note.
    EXPECT_TRUE(broken->DontCreate());
}

TEST_F(ImportableTest, AnRTFDFolderTakesOnlyTheFilesItHoldsThatItsTextNames) {
    std::filesystem::create_directory(folder / "note.rtfd");
    Write("note.rtfd/TXT.rtf",
          "{\\rtf1\\ansi Map {{\\NeXTGraphic pic.png \\width40 \\height20\n}\\'ac} and "
          "{{\\NeXTGraphic ..\\'2fsecret.png \\width40 \\height20\n}\\'ac}}");
    Write("note.rtfd/pic.png", PNG(4, 2));
    // The file does exist beside the folder, so the empty contents expected below come from where
    // it lies and not from its absence.
    Write("secret.png", "outside the folder");
    EXPECT_TRUE(Run(Importable::CreateForFile(SFile((folder / "note.rtfd").string())))->IsValid());
    EXPECT_EQ(target->Name(), "note.rtfd");
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    ASSERT_EQ(text.Attachments().size(), 2u);
    EXPECT_EQ(text.Attachments()[0]->contents, PNG(4, 2));
    // The attachment keeps its place and its name in the text; only its contents stay empty.
    EXPECT_EQ(text.Attachments()[1]->fileName, "../secret.png");
    EXPECT_EQ(text.Attachments()[1]->contents, "");
}

TEST_F(ImportableTest, OnlyAColourSchemeThatWasReadChangesTheDocument) {
    // The colour itself is complete and only the closing scheme tag is missing. It still does not
    // reach the table, so colours are taken over only after the whole file was read.
    auto const broken = RunFile("broken.klc", "<scheme><color name=\"sea\" color=\"#0080ff\" />");
    EXPECT_FALSE(broken->IsValid());
    // After a failure the note may stay, while a scheme that was read below needs none, as its
    // effect is on the document.
    EXPECT_FALSE(broken->DontCreate());
    EXPECT_FALSE(document->GetColorTable()->Has("sea"));

    auto const read = RunFile("good.klc", "<scheme><color name=\"sea\" color=\"#0080ff\" /></scheme>");
    EXPECT_TRUE(read->IsValid());
    EXPECT_TRUE(read->DontCreate());
    EXPECT_TRUE(document->GetColorTable()->Has("sea"));
}

TEST_F(ImportableTest, TheFirstContactMakesThePersonPrototypeAfterItsOwnKeyAttributes) {
    std::string const card = "BEGIN:VCARD\nVERSION:3.0\nFN:Ula Brenn\nEMAIL:ula@example.org\nEND:VCARD\n";
    // Kept because target is replaced before the second import.
    Node* first = target;
    EXPECT_TRUE(Run(Importable::Create(card, PasteboardKinds::kVCard))->IsValid());
    // Asked for after the import, since it is the first contact that makes the prototype.
    Node* person = BuiltInPrototypes(document.get()).HasPersonPrototype();
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(NodeFacade(first).GetPrototype(), person);
    EXPECT_FALSE(first->GetString("KeyAttributes").empty());

    // The second contact finds the prototype already there and takes it over along with its key
    // attributes.
    target = Node::Create("Import", document->Root());
    Run(Importable::Create(card, PasteboardKinds::kVCard));
    EXPECT_EQ(NodeFacade(target).GetPrototype(), person);
    EXPECT_EQ(target->GetString("KeyAttributes"), person->GetString("KeyAttributes"));
    EXPECT_FALSE(Run(Importable::Create("no card", PasteboardKinds::kVCard))->IsValid());
}

TEST_F(ImportableTest, ABookRecordFillsTheBookAttributesAndEndsTheTextWithItsCover) {
    std::string const record =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>title</key><string>Tide Tables</string>"
        "<key>isbn</key><string>9780000000002</string><key>pages</key><integer>212</integer>"
        "<key>coverImageTinyImageData</key><data>" +
        Base64::Encode(PNG(4, 6)) + "</data></dict></plist>";
    // Text the note had before, which has to stay in front of the cover.
    NodeText(target).SetText("Shelf");
    // Taken before the import to show below that a book record leaves the prototype as it was.
    Node* prototype = NodeFacade(target).GetPrototype();
    std::optional<PropertyListRecord> const read = PropertyListRecord::Read(record);
    // An ASSERT, because the value is dereferenced next.
    ASSERT_TRUE(read);
    EXPECT_TRUE(DeliciousMonsterValet().import(&*read, target));
    EXPECT_EQ(target->Name(), "Tide Tables");
    EXPECT_EQ(target->GetString("BookTitle"), "Tide Tables");
    EXPECT_EQ(target->GetString("Pages"), "212");
    // The record has no publisher, so the attribute stays empty and the import succeeds all the
    // same.
    EXPECT_EQ(target->GetString("Publisher"), "");
    EXPECT_EQ(NodeFacade(target).GetPrototype(), prototype);
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    EXPECT_TRUE(text.Text().starts_with("Shelf"));
    EXPECT_EQ(text.Attachments().size(), 1u);
    // A null record is turned down with false.
    EXPECT_FALSE(DeliciousMonsterValet().import(nullptr, target));
}

TEST(PasteboardKinds, AListOfURIsGivesOneItemPerURIAndOnlyLocalFilesAreFiles) {
    PasteboardData read;
    // Four lines give three items, since a line that starts with # is a comment in this format.
    // The last URI names a host, so it remains an address and does not become a file.
    read.Put("text/uri-list", "file:///tmp/a.txt\r\n# comment\r\nhttps://example.org/\r\nfile://far.example/b.txt\r\n");
    read.Put("text/plain", "words");
    std::vector<PasteboardData> const items = PasteboardKinds::ItemsOf(read);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].StringForType(PasteboardKinds::kFileURL), "file:///tmp/a.txt");
    EXPECT_EQ(items[0].StringForType(PasteboardKinds::kPlainText), "words");
    EXPECT_EQ(items[1].StringForType(PasteboardKinds::kURL), "https://example.org/");
    EXPECT_FALSE(items[2].Has(PasteboardKinds::kFileURL));
    EXPECT_EQ(items[2].StringForType(PasteboardKinds::kURL), "file://far.example/b.txt");
    // The rule about hosts holds here as well: if the host were ignored, the path would be looked
    // up on this machine.
    EXPECT_EQ(Importable::CreateForFileURL("file://far.example/etc/hostname"), nullptr);
}

TEST(PasteboardKinds, ABrowsersLinkGivesItsAddressAndTitle) {
    std::string utf16;
    // This kind is UTF-16, and for ASCII each letter followed by a zero byte is its little-endian
    // form.
    for (char c : std::string("https://a.example/\nHarbour")) utf16 += std::string{c, '\0'};
    PasteboardData read;
    read.Put("text/x-moz-url", utf16);
    std::vector<PasteboardData> const items = PasteboardKinds::ItemsOf(read);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].StringForType(PasteboardKinds::kURL), "https://a.example/");
    // The break parts the two: the address is before it, the title after it.
    EXPECT_EQ(items[0].StringForType(PasteboardKinds::kURLName), "Harbour");
}

}  // namespace
}  // namespace weft::test
