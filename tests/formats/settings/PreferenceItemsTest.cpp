/*
 * Exercises preference items, which tie an element name to a variable of the caller through a
 * pointer. ToXML writes the variable's current value as one element, and FromXML parses an
 * element's text back into the same variable. The tests pin the written form of each kind, send
 * values through a real XMLReader, and feed FromXML odd or oversized text to show what is clipped,
 * replaced or ignored.
 */
#include <gtest/gtest.h>

#include "formats/settings/PreferenceItems.h"
#include "formats/settings/PreferenceTemplateItem.h"
#include "foundation/xml/XMLReader.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

// The item's element parsed as a file holds it, and its text handed back to the item.
void ReadBack(PreferenceItem& item) {
    XMLReader reader;
    // A failed assertion leaves only this helper, so the calling test goes on with the item's
    // variable untouched.
    ASSERT_TRUE(reader.Parse("<preferences >\n" + item.ToXML() + "</preferences>\n"))
        << reader.ErrorMessage();
    XMLItem const* element = reader.GetRoot()->Son();
    ASSERT_NE(element, nullptr);
    item.FromXML(std::string(element->Text()));
}

TEST(PreferenceItems, EachKindWritesItsElementForm) {
    std::uint8_t flag = 1;
    PColor color(0, 26112, 52224);
    std::string text = "a<b&c \"d\"";
    std::int16_t number = -2;
    double real = 1.2345678;
    SFile folder = SFile::NoFile();
    Version version(3, 1, 4);
    // The value follows one space after the bracket, so the texts handed to FromXML below begin
    // with a space too.
    EXPECT_EQ(PreferenceBooleanItem(&flag, "ToolbarVisible").ToXML(),
              "<ToolbarVisible > 1</ToolbarVisible>\n");
    EXPECT_EQ(PreferencePColorItem(&color, "TextLinkColor").ToXML(),
              "<TextLinkColor > 0 26112 52224</TextLinkColor>\n");
    // Only the characters that would read as markup are escaped; quotes stay plain inside element
    // text.
    EXPECT_EQ(PreferenceStringItem(&text, "S").ToXML(), "<S > a&lt;b&amp;c \"d\"</S>\n");
    EXPECT_EQ(PreferenceSliderItem(&number, "RightMargin").ToXML(), "<RightMargin > -2</RightMargin>\n");
    // Six significant digits are written, so 1.2345678 loses its tail and would not read back
    // exactly.
    EXPECT_EQ(PreferenceFloatSliderItem(&real, "F").ToXML(), "<F > 1.23457</F>\n");
    // A folder that was never chosen is written as the desktop path, not as an empty element.
    EXPECT_EQ(PreferenceFolderItem(&folder, "ExportFolder").ToXML(),
              "<ExportFolder > ~/Desktop</ExportFolder>\n");
    EXPECT_EQ(PreferenceVersionItem(&version, "LastVersionSeen").ToXML(),
              "<LastVersionSeen > 3 1 4</LastVersionSeen>\n");
    // A button holds no value and so adds nothing to the file.
    EXPECT_EQ(PreferenceButtonItem("PingRestoreDefaults").ToXML(), "");
}

TEST(PreferenceItems, ValuesReadBackUnchanged) {
    std::uint8_t flag = 1;
    PColor color(1, 2, 65535);
    std::int16_t number = -32768;
    double real = 2.25;
    Version version(1, 2, 3);
    PreferenceBooleanItem flagItem(&flag, "B");
    PreferencePColorItem colorItem(&color, "C");
    PreferenceSliderItem numberItem(&number, "N");
    PreferenceFloatSliderItem realItem(&real, "R");
    PreferenceVersionItem versionItem(&version, "V");
    std::string written =
        flagItem.ToXML() + colorItem.ToXML() + numberItem.ToXML() + realItem.ToXML() + versionItem.ToXML();
    // Clearing the variables means that the values checked below can come only from FromXML.
    flag = 0;
    color = PColor();
    number = 0;
    real = 0;
    version = Version();
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<preferences >\n" + written + "</preferences>\n"));
    XMLItem* element = reader.GetRoot()->Son();
    // The items must stand in the order in which they were written, because Brother() steps
    // through the elements in file order.
    for (PreferenceItem* item : std::initializer_list<PreferenceItem*>{&flagItem, &colorItem, &numberItem,
                                                                       &realItem, &versionItem}) {
        item->FromXML(std::string(element->Text()));
        element = element->Brother();
    }
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(color, PColor(1, 2, 65535));
    EXPECT_EQ(number, -32768);
    EXPECT_EQ(real, 2.25);
    EXPECT_EQ(version, Version(1, 2, 3));
}

TEST(PreferenceItems, TextsRoundTripOrDropOnlyWhatXmlCannotHold) {
    struct Case {
        std::string held;
        std::string readBack;
    } const cases[] = {
        {"<&", "<&"},
        {"tab\tand\r\nbreaks", "tab\tand\r\nbreaks"},
        {"bell\a and nul", "bell and nul"},
        {std::string("nul\0inside", 10), "nulinside"},
        {"caf\xc3\xa9 \xe2\x84\xa2", "caf\xc3\xa9 \xe2\x84\xa2"},
        {"broken \xff byte", "broken \xef\xbf\xbd byte"},
    };
    // The nul case gives its length, 10, because a plain literal would end at the nul. A byte that
    // is not valid UTF-8 comes back as the replacement character, EF BF BD.
    for (Case const& c : cases) {
        std::string text = c.held;
        PreferenceStringItem item(&text, "S");
        ReadBack(item);
        EXPECT_EQ(text, c.readBack);
    }
}

TEST(PreferenceItems, ReadingKeepsEachKindsLimits) {
    std::string line = "old";
    PreferenceEditStringItem edit(&line, "E");
    // An edit line holds a single line: the leading space is dropped and the text ends at the
    // first line break.
    edit.FromXML(" first\nsecond");
    EXPECT_EQ(line, "first");
    // Longer text is clipped to 1021 characters, while an empty text is ignored and leaves the old
    // value standing.
    edit.FromXML(" " + std::string(2000, 'x'));
    EXPECT_EQ(line, std::string(1021, 'x'));
    edit.FromXML("");
    EXPECT_EQ(line, std::string(1021, 'x'));

    Version version;
    PreferenceVersionItem versionItem(&version, "V");
    // The first part of a version is limited, so 20 becomes 5; the other two parts pass through.
    versionItem.FromXML(" 20 1 2");
    EXPECT_EQ(version, Version(5, 1, 2));

    std::uint8_t flag = 1;
    PreferenceBooleanItem flagItem(&flag, "B");
    // 256 does not fit in the byte; its low eight bits are 0, so the flag ends up off.
    flagItem.FromXML(" 256");
    EXPECT_EQ(flag, 0);
    flagItem.FromXML(" yes");
    EXPECT_EQ(flag, 0);

    PColor color;
    PreferencePColorItem colorItem(&color, "C");
    // Each colour part loses its fraction and is held within 0 to 65535: 12.9 gives 12, -4 gives 0
    // and 70000 gives 65535.
    colorItem.FromXML(" 12.9 -4 70000");
    EXPECT_EQ(color, PColor(12, 0, 65535));
}

TEST(PreferenceItems, TemplateNamesSurviveRepeatedSaves) {
    std::string name = "bl\xc3\xa5";
    PreferenceTemplateItem item(&name, "ExportTemplatePath");
    // Repeating the round trip would expose an encoding added on each save but not undone on
    // reading, since the two-byte letter would grow every time.
    for (int save = 0; save < 3; ++save) ReadBack(item);
    EXPECT_EQ(name, "bl\xc3\xa5");
    // The attribute depends on the item's class, not on the element name passed in.
    EXPECT_EQ(item.GetAttribute(), "HTMLExportTemplate");
    EXPECT_EQ(PreferenceTextTemplateItem(&name, "T").GetAttribute(), "TextExportTemplate");

    // A name of 16384 bytes is written as an empty value instead of being cut short.
    std::string huge(16384, 'n');
    PreferenceTemplateItem hugeItem(&huge, "ExportTemplatePath");
    EXPECT_EQ(hugeItem.ToXML(), "<ExportTemplatePath > </ExportTemplatePath>\n");
    // Reading has a limit as well: 16383 characters after the space are refused and the earlier
    // name stays.
    item.FromXML(" " + std::string(16383, 'm'));
    EXPECT_EQ(name, "bl\xc3\xa5");
}

TEST(PreferenceItems, ATemplateNoteExistsOnlyWhereThePathNamesATemplate) {
    DocumentServices::Install(std::make_shared<DocumentServices>());
    Hypertext document;
    Node* page = Node::Create("page", document.Root());
    document.Root()->AddYoungestSon(page);
    std::string name;
    PreferenceTemplateItem item(&name, "ExportTemplatePath");
    // That the path leads to a note is not enough; the note must also be marked as a template.
    EXPECT_FALSE(item.TemplateNoteExists(&document, "/page"));
    page->SetBoolean("IsTemplate", true);
    EXPECT_TRUE(item.TemplateNoteExists(&document, "/page"));
    EXPECT_FALSE(item.TemplateNoteExists(&document, "/nowhere"));
    EXPECT_FALSE(item.TemplateNoteExists(nullptr, "/page"));
    DocumentServices::Install(nullptr);
}

TEST(PreferenceItems, AFolderReadsBackAsItsPath) {
    SFile folder("/tmp/exports");
    PreferenceFolderItem item(&folder, "ExportFolder");
    EXPECT_EQ(item.ToXML(), "<ExportFolder > /tmp/exports</ExportFolder>\n");
    // The leading space is not part of the path.
    item.FromXML(" /home/someone/out");
    EXPECT_EQ(folder.UnixPath(), "/home/someone/out");
}

}  // namespace
}  // namespace weft
