/*
 * Builds small project packages on disk and checks what ScrivReader makes of them in a document. A
 * test writes per-item files with Write, joins binder items from Item into one project file with
 * Project, then hands the folder to a reader and inspects the nodes under the document's root. An
 * item's ID ties the parts together: it names the files under Files/Docs and is what links, index
 * cards and the template setting refer to. The last three tests need no package and feed parsed
 * XML straight to ScrivLabels and ScrivKeywords.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "exchange/readers/ScrivLabels.h"
#include "exchange/readers/ScrivReader.h"
#include "foundation/xml/XMLReader.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/readers/ImportFixture.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

namespace fs = std::filesystem;

// A project package written by the test: the project file and per-item files.
class Scrivener : public ImportTest {
protected:
    // The path is relative to the package, and missing folders are made first because an ofstream
    // does not create them. Binary mode keeps the bytes as given, and the temporary stream is
    // closed by the end of the statement, so a reader can open the file at once.
    void Write(std::string const& path, std::string const& text) {
        fs::path const file = package / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Both arguments are raw XML. Settings become siblings placed before the Binder element, which
    // is where label, keyword and template settings go in these tests.
    void Project(std::string const& binder, std::string const& settings = "") {
        Write("Book.scrivx",
              "<ScrivenerProject>" + settings + "<Binder>" + binder + "</Binder></ScrivenerProject>");
    }
    // Nothing is escaped here, so title and inner must already be valid XML. Inner follows the
    // title and carries children, metadata or corkboard settings.
    static std::string Item(std::string const& id, std::string const& type, std::string const& title,
                            std::string const& inner = "") {
        return "<BinderItem ID=\"" + id + "\" Type=\"" + type + "\"><Title>" + title + "</Title>" + inner +
               "</BinderItem>";
    }

    fs::path package = TemporaryFolder() / "Book.scriv";
};

TEST_F(Scrivener, TheBinderBecomesAnOutlineInOrder) {
    std::string texts;
    for (char const* id : {"1", "2", "3"}) texts += Item(id, "Text", std::string("T") + id);
    // Children are nested inside their folder's own element, so the outline's depth comes from the
    // XML nesting and its order from the order of the elements.
    Project(Item("10", "Folder", "Draft", "<Children>" + texts + "</Children>") +
            Item("20", "Folder", "Notes", "<Children>" + Item("4", "Text", "N") + "</Children>"));
    ScrivReader reader(package);
    ASSERT_TRUE(reader.ImportTo(document.get()));
    // The root already holds a node named Import, at index 0. Imported items are added after it,
    // which is why the tests look for the first one at index 1.
    EXPECT_EQ(Names(document->Root()), std::vector<std::string>({"Import", "Draft", "Notes"}));
    EXPECT_EQ(Names(Child(document->Root(), 1)), std::vector<std::string>({"T1", "T2", "T3"}));
    EXPECT_EQ(Child(document->Root(), 1)->GetString("ScrivenerType"), "Folder");
}

TEST_F(Scrivener, ItemsTakeTheirFilesPlacesFlagsAndKeywords) {
    Write("Files/Docs/1.rtf", "{\\rtf1\\ansi Hello world, this text is long}");
    Write("Files/Docs/1_synopsis.txt", "In short");
    // Item 2 is a Folder, so its synopsis must not reach Subtitle, while the one for item 1, a
    // Text, does.
    Write("Files/Docs/2_synopsis.txt", "never read for a folder");
    Write("Files/Docs/1.links",
          "<Links><ScrivenerLinks><TextLinks><LinkID "
          "Range=\"10,5\">3</LinkID></TextLinks></ScrivenerLinks></Links>");
    // LabelID and the KeywordIDs are numbers resolved through the settings given to Project: label
    // 3 becomes Urgent, keywords 1 and 2 become "Plot;Ideas". Of the two references, the one with
    // a BinderID becomes a link to that item and the one with an empty BinderID supplies the URL.
    std::string const meta =
        "<MetaData><LabelID>3</LabelID><PageBreakBefore>No</PageBreakBefore>"
        "<IncludeInCompile>Yes</IncludeInCompile></MetaData><Keywords><KeywordID>1</KeywordID>"
        "<KeywordID>2</KeywordID></Keywords><References><Reference BinderID=\"3\" "
        "Destination=\"[Internal Link]\"/><Reference BinderID=\"\" "
        "Destination=\"http://x.org\"/></References>";
    // The card's position sits on the folder but places the child it names. The expected
    // coordinates are ten times the stored ones: "12.5,3" gives Xpos 125 and Ypos 30.
    std::string const board =
        "<CorkboardAndOutliner><CorkboardSettings><FreeformMode>Yes</"
        "FreeformMode><FreeformCorkboardDocuments>"
        "<IndexCardBinderID Position=\"12.5,3\">1</IndexCardBinderID></FreeformCorkboardDocuments>"
        "</CorkboardSettings></CorkboardAndOutliner>";
    Project(Item("2", "Folder", "Folder",
                 board + "<Children>" + Item("1", "Text", "One", meta) + Item("3", "Text", "Three") +
                     "</Children>"),
            "<LabelSettings><Labels><Label ID=\"3\" Color=\"0 1 0\">Urgent</Label></Labels></LabelSettings>"
            "<Keywords><Keyword ID=\"1\"><Title>Plot</Title></Keyword><Keyword ID=\"2\"><Title>Ideas</Title>"
            "</Keyword></Keywords>");
    ScrivReader reader(package);
    ASSERT_TRUE(reader.ImportTo(document.get()));
    Node* folder = Child(document->Root(), 1);
    Node* one = folder->Son();
    Node* three = one->Brother();
    EXPECT_EQ(folder->GetString("Subtitle"), "");
    EXPECT_EQ(one->GetString("Subtitle"), "In short");
    EXPECT_EQ(NodeText(one).GetText(), "Hello world, this text is long");
    EXPECT_DOUBLE_EQ(one->GetDouble("Xpos"), 125);
    EXPECT_DOUBLE_EQ(one->GetDouble("Ypos"), 30);
    // The package states no width, height or line spacing for this item, so these are values it
    // has without being told.
    EXPECT_DOUBLE_EQ(one->GetDouble("Width"), 10);
    EXPECT_DOUBLE_EQ(one->GetDouble("Height"), 6);
    EXPECT_DOUBLE_EQ(one->GetDouble("LineSpacing"), 120);
    EXPECT_EQ(one->GetString("ScrivenerLabel"), "Urgent");
    EXPECT_EQ(one->GetString("Color"), "#00ff00");
    EXPECT_FALSE(one->GetBoolean("ScrivenerPageBreakBefore"));
    EXPECT_TRUE(one->GetBoolean("ScrivenerIncludeInCompile"));
    EXPECT_TRUE(folder->GetBoolean("ScrivenerFreeformFlag"));
    EXPECT_EQ(one->GetString("ScrivenerKeywords"), "Plot;Ideas");
    EXPECT_EQ(one->GetString("URL"), "http://x.org");
    int textLinks = 0;
    int internal = 0;
    // The link from the .links file and the one from the internal reference both lead to item 3.
    // They are told apart by the anchor, start 10 and length 5, and by the name "*untitled".
    for (Link* link : NodeLinks(one).OutboundLinks()) {
        EXPECT_EQ(link->DestNode(), three);
        if (link->GetSourceStart() == 10 && link->GetSourceLength() == 5) ++textLinks;
        if (link->Name() == "*untitled") ++internal;
    }
    EXPECT_EQ(textLinks, 1);
    EXPECT_EQ(internal, 1);
}

TEST_F(Scrivener, IdentifiersNeverLeaveThePackage) {
    // A readable x.rtf stands in Files/Docs from the start, so the final check can show that the
    // plain name does work.
    Write("Files/Docs/x.rtf", "{\\rtf1 inside}");
    fs::create_directories(package.parent_path() / "Files/Docs");
    std::ofstream(package.parent_path() / "x.rtf") << "{\\rtf1 outside}";
    // This file exists inside the package, so an empty text for the item "a/x" shows that a
    // separator in an identifier is refused even when the path would stay inside.
    Write("Files/Docs/a/x.rtf", "{\\rtf1 nested}");
    Project(Item("../x", "Text", "Escape") + Item("/../../x", "Text", "Rooted") +
            Item("a/x", "Text", "Nested"));
    ScrivReader reader(package);
    ASSERT_TRUE(reader.ImportTo(document.get()));
    // The items are still imported as nodes; they just have no text. Index 0 is the Import node.
    for (std::size_t item : {1, 2, 3})
        EXPECT_EQ(NodeText(Child(document->Root(), item)).GetText(), "") << item;
    // The link's target is an ordinary file in the same folder, yet reading through the link gives
    // nothing. Reading the target directly then gives text, so the empty result comes from the
    // link and not from a missing file.
    fs::create_symlink(package / "Files/Docs/x.rtf", package / "Files/Docs/link.rtf");
    EXPECT_EQ(reader.FileDataFor("/Files/Docs/link.rtf"), "");
    EXPECT_NE(reader.FileDataFor("/Files/Docs/x.rtf"), "");
}

TEST_F(Scrivener, ARangeOutsideTheTextAnchorsNothing) {
    Write("Files/Docs/1.rtf", "{\\rtf1\\ansi Short}");
    // The text "Short" has five characters. Range 3,9 would end at 12, past the end; "x" is no
    // pair of numbers; the third start is too large for a 64-bit integer; 1,2 fits.
    Write("Files/Docs/1.links",
          "<Links><ScrivenerLinks><TextLinks><LinkID Range=\"3,9\">2</LinkID><LinkID Range=\"x\">2</LinkID>"
          "<LinkID Range=\"99999999999999999999,1\">2</LinkID>"
          "<LinkID Range=\"1,2\">2</LinkID></TextLinks></ScrivenerLinks></Links>");
    Project(Item("1", "Text", "One") + Item("2", "Text", "Two"));
    ScrivReader reader(package);
    ASSERT_TRUE(reader.ImportTo(document.get()));
    std::vector<std::pair<int, int>> anchors;
    for (Link* link : NodeLinks(Child(document->Root(), 1)).OutboundLinks())
        anchors.emplace_back(link->GetSourceStart(), link->GetSourceLength());
    // Sorting makes the comparison independent of the order of the links. A range that cannot be
    // used still yields its link, with start -1 and length 0, so four entries are expected.
    std::sort(anchors.begin(), anchors.end());
    EXPECT_EQ(anchors, (std::vector<std::pair<int, int>>{{-1, 0}, {-1, 0}, {-1, 0}, {1, 2}}));
}

TEST_F(Scrivener, TheTemplateFolderAndCustomMetadataAreMarked) {
    // Mood is declared as a field in the settings below and Rule is not. Mood is stored under its
    // own name, while Rule reads back empty.
    std::string const custom =
        "<MetaData><CustomMetaData><MetaDataItem><FieldID>Mood</FieldID><Value>calm</Value></MetaDataItem>"
        "<MetaDataItem><FieldID>Rule</FieldID><Value>$Color=\"red\"</Value></MetaDataItem></CustomMetaData>"
        "</MetaData>";
    // TemplateFolderID names an item by its binder ID, so folder 7 gets the flag and item 8 does
    // not.
    Project(Item("7", "Folder", "Templates") + Item("8", "Text", "Scene", custom),
            "<TemplateFolderID>7</TemplateFolderID><CustomMetaDataSettings><MetaDataField ID=\"Mood\"/>"
            "</CustomMetaDataSettings>");
    ScrivReader reader(package);
    ASSERT_TRUE(reader.ImportTo(document.get()));
    EXPECT_TRUE(Child(document->Root(), 1)->GetBoolean("ScrivenerTemplateFolder"));
    Node* scene = Child(document->Root(), 2);
    EXPECT_FALSE(scene->GetBoolean("ScrivenerTemplateFolder"));
    EXPECT_EQ(scene->GetString("Mood"), "calm");
    EXPECT_EQ(scene->GetString("Rule"), "");
}

TEST_F(Scrivener, APackageThatCannotBeReadFailsWithItsReason) {
    // Three ways to fail, in turn: a folder with no project file, XML that ends before its
    // elements close, and well-formed XML without a Binder.
    fs::create_directories(package);
    EXPECT_FALSE(ScrivReader(package).ImportTo(document.get()));
    Write("Book.scrivx", "<ScrivenerProject><Binder>");
    ScrivReader broken(package);
    EXPECT_FALSE(broken.ImportTo(document.get()));
    // Searching with rfind from position 0 can match only at the start, so this tests the prefix
    // and leaves the parser's own wording free.
    EXPECT_EQ(broken.Problem().rfind("XML error:", 0), 0u);
    Write("Book.scrivx", "<ScrivenerProject/>");
    EXPECT_FALSE(ScrivReader(package).ImportTo(document.get()));
    // After the three failed imports the root still holds just its original child.
    EXPECT_EQ(Names(document->Root()), std::vector<std::string>({"Import"}));
}

TEST_F(Scrivener, LabelsAndKeywordsAreFoundByNumber) {
    XMLReader reader;
    // Label 3 occurs twice, the default label is not a number, and keyword 3 lies two levels below
    // keyword 1.
    ASSERT_TRUE(reader.Parse(
        "<S><LabelSettings><Title>L</Title><DefaultLabelID>x</DefaultLabelID><Labels>"
        "<Label ID=\"3\" Color=\"1 0 0\">Urgent</Label><Label ID=\"3\" Color=\"0 0 1\">Later</Label></Labels>"
        "</LabelSettings><Keywords><Keyword ID=\"1\"><Title>A</Title><Children><Keyword ID=\"2\"><Title>B"
        "</Title><Children><Keyword ID=\"3\"><Title>C</Title></Keyword></Children></Keyword></Children>"
        "</Keyword></Keywords></S>"));
    ScrivLabels labels;
    labels.FromXML(reader.GetRoot()->First("LabelSettings"));
    EXPECT_EQ(labels.Title(), "L");
    // A default label that is not a number reads as 0.
    EXPECT_EQ(labels.DefaultLabelID(), 0);
    EXPECT_EQ(labels.Get(3).title, "Later");
    EXPECT_EQ(labels.Get(3).color.AsString(), "#0000ff");
    EXPECT_EQ(labels.Get(9).title, "");
    EXPECT_EQ(labels.GetCount(), 2u);
    ScrivKeywords keywords;
    keywords.FromXML(reader.GetRoot()->First("Keywords"));
    // Nested keywords are found by number from the top, whatever their depth. ChildCount takes in
    // direct children alone: keyword 1 counts 2, not 3.
    EXPECT_EQ(keywords.Get(3).title, "C");
    EXPECT_EQ(keywords.Get(1).ChildCount(), 1u);
    // An unknown number gives an empty title and black instead of failing.
    EXPECT_EQ(labels.Get(9).color.AsString(), "#000000");
}

TEST_F(Scrivener, LabelColoursAreRedGreenBlue) {
    struct Case {
        char const* color;
        char const* expected;
    } const cases[] = {
        {"1 0 0", "#ff0000"}, {"0 1 0", "#00ff00"}, {"0 0 1", "#0000ff"},
        {"", "#000000"},      {"x 1 y", "#00ff00"},
    };
    for (auto const& c : cases) {
        XMLReader reader;
        ASSERT_TRUE(reader.Parse(std::string("<Labels><Label ID=\"1\" Color=\"") + c.color +
                                 "\">L</Label></Labels>"));
        ScrivLabels labels;
        // ImportLabels takes the Labels element itself, whereas FromXML above is given the
        // LabelSettings element around it.
        labels.ImportLabels(reader.GetRoot());
        EXPECT_EQ(labels.Get(1).color.AsString(), c.expected) << c.color;
    }
}

TEST_F(Scrivener, ARepeatedKeywordKeepsTheLaterOne) {
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse("<K><Keyword ID=\"4\"><Title>Old</Title></Keyword><Keyword ID=\"4\"><Title>New</Title>"
                     "</Keyword></K>"));
    ScrivKeywords keywords;
    keywords.FromXML(reader.GetRoot());
    // The later entry replaces the earlier one under the same number, so one keyword remains.
    EXPECT_EQ(keywords.GetCount(), 1u);
    EXPECT_EQ(keywords.Get(4).title, "New");
}

}  // namespace
}  // namespace weft::test
