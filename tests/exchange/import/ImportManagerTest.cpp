// The import manager over a pasteboard of the test's making: which kinds it tries and in what
// order, how it names the first note and makes the others.
#include "exchange/import/ImportManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "exchange/import/ImportLimits.h"
#include "exchange/import/PasteboardKinds.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/import/FakeImportSource.h"
#include "tests/exchange/import/ImportFilesFixture.h"
#include "tests/exchange/import/ImportPictures.h"

namespace weft::test {
namespace {

using Kinds = PasteboardKinds;

// Runs a manager on the fixture's target note and keeps its results for the checks, each import
// replacing those of the one before.
class ImportManagerTest : public ImportFilesTest {
protected:
    ImportManagerTest() { target->SetName("untitled"); }

    // Runs one import of the source into the target under the root.
    bool Import(FakeImportSource& source, bool adornments = false) {
        ImportManager manager(source, target, document->Root());
        // Has to be said before the import, which decides by it whether a picture becomes an
        // adornment or a note.
        manager.AllowAdornments(adornments);
        bool const imported = manager.Import();
        // Copied out because the manager ends with this call.
        targets = manager.Targets();
        dontCreate = manager.DontCreate();
        return imported;
    }
    std::vector<std::string> TargetNames() const {
        std::vector<std::string> names;
        for (Node* note : targets) names.push_back(note->Name());
        return names;
    }

    NodeVector targets;
    bool dontCreate = false;
};

TEST_F(ImportManagerTest, ChoosesANameFromTheStartOfTheText) {
    std::string const hundred(100, 'a');
    // After 99 letters the pair takes units 100 and 101. The cut at 100 would fall inside it, so
    // the whole pair goes and 99 letters are left.
    std::string const emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // The stop stands at index 299 (262 + 1 + 36). The first word break past 255 is the space at
    // 262, so this name is longer than the 100 units at which text without a stop is cut.
    std::string const farStop = std::string(262, 'b') + " " + std::string(36, 'c') + ".";
    struct Case {
        std::string text;
        std::string name;
    } const cases[] = {
        {"Hi there.", "Hi there."},             // 9 units stay whole, untrimmed
        {" Hi there.", "Hi there"},             // 10 units: cut before the stop and trimmed
        {hundred, hundred},                     // no stop, 100 units: whole
        {hundred + "z", hundred},               // 101 units: cut to 100
        {std::string(99, 'a') + emoji + "tail", std::string(99, 'a')},  // the pair is not split
        {"\nFirst line of many", ""},           // a leading break gives an empty name
        {farStop, std::string(262, 'b')},       // a stop past 256: cut at the word break after 255
        {"Question? And more", "Question"},
    };
    // Choosing a name reads only the text it is given, so an empty source will do.
    FakeImportSource source;
    ImportManager const manager(source, target, document->Root());
    for (Case const& c : cases) EXPECT_EQ(manager.ChooseName(c.text), c.name) << c.text;
}

TEST_F(ImportManagerTest, RichAndPlainTextOfOneItemFillOneNoteKeepingTheRichText) {
    std::string const rtf = "{\\rtf1\\ansi {\\b Bold} words}";
    // Both kinds are the same words in one item, so a single target is expected and not one for
    // each kind.
    FakeImportSource source = FakeImportSource::Of({{Kinds::kRTF, rtf}, {Kinds::kPlainText, "Bold words"}});
    EXPECT_TRUE(Import(source));
    EXPECT_EQ(TargetNames(), std::vector<std::string>{"Bold words"});
    // The plain text that came along has not replaced the styled text.
    EXPECT_TRUE(NodeText(target).HasRTF());
    EXPECT_EQ(NodeText(target).GetText(), "Bold words");
    EXPECT_FALSE(dontCreate);
}

TEST_F(ImportManagerTest, RichTextHoldingAnOutlineMakesItsChildrenOnce) {
    std::string const outline = "Fruit\n\tApple\n\tPear\nVegetables\n\tLeek\n";
    // The tabs give the depth, just as the tab characters do in the plain form, so either kind
    // alone would make the same outline.
    std::string const rtf = "{\\rtf1\\ansi Fruit\\par\\tab Apple\\par\\tab Pear\\par Vegetables\\par\\tab Leek\\par}";
    FakeImportSource source = FakeImportSource::Of({{Kinds::kRTF, rtf}, {Kinds::kPlainText, outline}});
    EXPECT_TRUE(Import(source));
    // Exactly two sons: had both kinds been read, Fruit and Vegetables would each stand here
    // twice.
    EXPECT_EQ(Names(target), (std::vector<std::string>{"Fruit", "Vegetables"}));
    EXPECT_EQ(Names(Child(target, 0)), (std::vector<std::string>{"Apple", "Pear"}));
}

TEST_F(ImportManagerTest, DroppedFilesFillTheTargetAndNotesMadeAfterIt) {
    std::vector<PasteboardData> items(3);
    for (int i = 0; i < 3; ++i) {
        std::string const name = "file" + std::to_string(i) + ".txt";
        Write(name, "text " + std::to_string(i));
        // Each file is an item of its own. The first fills the existing target and the other two
        // get new notes after it.
        items[i].Put(Kinds::kFileURL, URI(name));
    }
    FakeImportSource source(items);
    EXPECT_TRUE(Import(source));
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"file0.txt", "file1.txt", "file2.txt"}));
    EXPECT_EQ(NodeText(targets.at(2)).GetText(), "text 2");
    // The root holds these three and nothing more, so the target was used again and no untitled
    // note is left over.
    EXPECT_EQ(Names(document->Root()), (std::vector<std::string>{"file0.txt", "file1.txt", "file2.txt"}));
}

TEST_F(ImportManagerTest, AURLWithATitleNamesTheNoteByTheTitle) {
    // The plain text repeats the address. If it were taken as ordinary text, the note would be
    // named by the address and not by the title.
    FakeImportSource source = FakeImportSource::Of({{Kinds::kPlainText, "https://example.org/page"},
                                                    {Kinds::kURL, "https://example.org/page"},
                                                    {Kinds::kURLName, "Example page"}});
    EXPECT_TRUE(Import(source));
    EXPECT_EQ(target->Name(), "Example page");
    EXPECT_EQ(target->GetString("URL"), "https://example.org/page");
}

TEST_F(ImportManagerTest, ARecordIdentifierIsEncodedIntoTheAddressNeverEvaluated) {
    std::string const record =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x\")&amp;runCommand(\"touch f</string>"
        "</array></plist>";
    FakeImportSource source = FakeImportSource::Of({{Kinds::kDevonThinkPro2, record}});
    // False here does not mean that nothing was done: the target has its address all the same.
    EXPECT_FALSE(Import(source));
    EXPECT_TRUE(dontCreate);
    // The quotes become %22, the closing bracket %29, the ampersand %26, the opening bracket %28
    // and the space %20, so the whole identifier stays one part of the address.
    EXPECT_EQ(target->GetString("URL"), "x-devonthink-item://x%22%29%26runCommand%28%22touch%20f");
    // The file that the text would leave in the working directory if it were run as a command.
    EXPECT_FALSE(std::filesystem::exists("f"));
}

TEST_F(ImportManagerTest, OnlyKindsAPasteCanImportMakeAPastePossible) {
    struct Case {
        char const* kind;
        bool canPaste;
    } const cases[] = {
        {Kinds::kFileURL, false}, {Kinds::kDevonThink2, false}, {Kinds::kPlainText, true},
        {Kinds::kURL, true},      {Kinds::kCalendar, true},     {Kinds::kImage, true},
    };
    for (Case const& c : cases) {
        // "x" is neither a calendar nor a picture, yet both kinds answer true: the question looks
        // at the kinds present and not at what they hold.
        FakeImportSource source = FakeImportSource::Of({{c.kind, "x"}});
        EXPECT_EQ(ImportManager(source, target, document->Root()).CanPaste(), c.canPaste) << c.kind;
    }
}

TEST_F(ImportManagerTest, EachCalendarEventBecomesANote) {
    std::string const calendar =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Standup\r\nLOCATION:Room 4\\, east\r\n"
        "DTSTART:20240105T090000Z\r\nDTEND:20240105T091500Z\r\nBEGIN:VALARM\r\nSUMMARY:alarm\r\n"
        "END:VALARM\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nSUMMARY:Lunch\r\nLOCATION:Canteen\r\n"
        "DTSTART;VALUE=DATE:20240106\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    FakeImportSource source = FakeImportSource::Of({{Kinds::kCalendar, calendar}});
    EXPECT_TRUE(Import(source));
    ASSERT_EQ(TargetNames(), (std::vector<std::string>{"Standup", "Lunch"}));
    EXPECT_EQ(targets.at(0)->GetString("Subtitle"), "Room 4, east");
    EXPECT_EQ(targets.at(1)->GetString("Subtitle"), "Canteen");
    // 09:00 UTC on 5 January 2024. The end is 900 seconds later, the 15 minutes between DTSTART
    // and DTEND.
    EXPECT_DOUBLE_EQ(targets.at(0)->GetDate("StartDate").SecondsSince1970(), 1704445200.0);
    EXPECT_DOUBLE_EQ(targets.at(0)->GetDate("EndDate").SecondsSince1970(), 1704446100.0);
    // A date without time or zone names no single second, so the test asks only that one was set.
    EXPECT_FALSE(targets.at(1)->GetDate("StartDate").IsNever());
}

TEST_F(ImportManagerTest, APastedPictureBecomesAnAdornmentThatSurvivesSaving) {
    std::string const png = PNG(200, 100);
    FakeImportSource source = FakeImportSource::Of({{Kinds::kImage, png}});
    EXPECT_TRUE(Import(source, true));
    ASSERT_EQ(targets.size(), 1);
    Node* adornment = targets.at(0);
    ASSERT_TRUE(adornment->IsAdornment());
    // The adornment stands in for the target, which is hidden and not filled.
    EXPECT_TRUE(target->IsHidden());
    // 200 by 100 pixels become 10 by 5 map units, that is 20 pixels to a unit.
    EXPECT_DOUBLE_EQ(adornment->GetDouble("Height"), 5);
    EXPECT_DOUBLE_EQ(adornment->GetDouble("Width"), 10);
    EXPECT_EQ(dynamic_cast<Adornment*>(adornment)->GetPicture(), png);

    // Writes the document and reads it into a new one, so the picture found below can only have
    // come from the saved text.
    std::ostringstream saved;
    VeskaWriter(document.get()).Write(saved);
    Veska reopened(std::make_shared<FakeKeyring>());
    ASSERT_TRUE(VeskaReader(reopened.Root(), nullptr, true).Parse(saved.str()));
    Node* found = nullptr;
    // Goes through every note from the root on. The import made one adornment, so keeping the last
    // one found is enough.
    for (Node* note = reopened.Root()->Next(); note != nullptr; note = note->Next())
        if (note->IsAdornment()) found = note;
    ASSERT_NE(found, nullptr);
    // The bytes are compared whole: the picture is stored as it was pasted and not encoded anew.
    EXPECT_EQ(dynamic_cast<Adornment*>(found)->GetPicture(), png);
}

TEST_F(ImportManagerTest, WithoutAdornmentsAPastedPictureIsANoteHoldingItAsTIFF) {
    FakeImportSource source = FakeImportSource::Of({{Kinds::kImage, PNG(20, 10)}});
    EXPECT_TRUE(Import(source, false));
    EXPECT_EQ(TargetNames(), std::vector<std::string>{"pasted image"});
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    ASSERT_EQ(text.Attachments().size(), 1u);
    EXPECT_EQ(text.Attachments()[0]->fileName, "theImage.tiff");
    // A TIFF begins with its byte order, II for little-endian and MM for big-endian, and either
    // will do.
    std::string const tiff = text.Attachments()[0]->contents.substr(0, 2);
    EXPECT_TRUE(tiff == "II" || tiff == "MM") << tiff;
}

TEST_F(ImportManagerTest, APictureLargerThanTheLimitIsNotImported) {
    ImportLimits const kept = ImportLimits::Current();
    // The limit becomes 19900 pixels and the picture has 20000, so it is refused for being just
    // one column too wide.
    ImportLimits::Current().pixels = 199 * 100;
    FakeImportSource source = FakeImportSource::Of({{Kinds::kImage, PNG(200, 100)}});
    EXPECT_FALSE(Import(source, true));
    // The limits are shared by the whole program, so they are put back before the last checks. The
    // check above is an EXPECT because an ASSERT would leave the test with the low limit still
    // set.
    ImportLimits::Current() = kept;
    EXPECT_TRUE(dontCreate);
    // The target is not hidden when no adornment came to take its place.
    EXPECT_FALSE(target->IsHidden());
}

TEST_F(ImportManagerTest, NothingImportableMakesNoNote) {
    FakeImportSource source = FakeImportSource::Of({{"application/x-unknown", "?"}});
    EXPECT_FALSE(Import(source));
    EXPECT_TRUE(dontCreate);
}

}  // namespace
}  // namespace weft::test
